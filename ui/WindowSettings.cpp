/*
 * Loads and saves the window's settings, and moves a frame onto the screen. Load turns each stored
 * value into an optional, empty when the value fails its check, so one bad entry does not cost the
 * others. Save writes back just the values that are set. Both open their own QSettings on the same
 * store, so no state is shared between calls.
 */
#include "WindowSettings.h"

#include <QSettings>
#include <algorithm>
#include <memory>

namespace kvorlan {

namespace {

// Named here rather than through the application's organisation name, which would also move the
// folders Qt derives from it.
std::unique_ptr<QSettings> Store() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kvorlan"),
                                       QStringLiteral("kvorlan"));
}

// Both ends are allowed. The range is checked on loading; Save writes the distance as it is.
constexpr int LowestPracticeDistance = 1, HighestPracticeDistance = 15;

// Exactly the lowercase words count: "1" or "True" reads as absent, not as false.
std::optional<bool> ReadBool(const QSettings& s, const QString& key) {
    const QVariant value = s.value(key);
    if (!value.isValid()) return std::nullopt;
    const QString text = value.toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

// A missing key needs no test of its own: it yields an empty string, which toInt rejects.
std::optional<int> ReadInt(const QSettings& s, const QString& key, int lowest, int highest) {
    bool ok = false;
    const int value = s.value(key).toString().toInt(&ok);
    if (!ok || value < lowest || value > highest) return std::nullopt;
    return value;
}

std::optional<QRect> ReadPlace(const QSettings& s) {
    const QVariant value = s.value(QStringLiteral("window/place"));
    if (!value.canConvert<QRect>()) return std::nullopt;
    const QRect place = value.toRect();
    // A rectangle with no width or no height is not valid, so a restored frame measures at least
    // one pixel each way.
    if (!place.isValid()) return std::nullopt;
    return place;
}

}  // namespace

TWindowSettings TWindowSettings::Load() {
    const auto store = Store();
    const QSettings& s = *store;
    TWindowSettings kept;
    kept.Place = ReadPlace(s);
    kept.PlayMode = ReadBool(s, QStringLiteral("game/play"));
    kept.PracticeDistance =
        ReadInt(s, QStringLiteral("game/practiceDistance"), LowestPracticeDistance, HighestPracticeDistance);
    kept.AdviceHidden = ReadBool(s, QStringLiteral("game/adviceHidden"));
    kept.Language = LanguageOfCode(s.value(QStringLiteral("window/language")).toString().toStdString());
    return kept;
}

// An empty optional leaves its key untouched, so a stored value cannot be erased this way.
void TWindowSettings::Save() const {
    const auto store = Store();
    QSettings& s = *store;
    if (Place) s.setValue(QStringLiteral("window/place"), *Place);
    if (PlayMode) s.setValue(QStringLiteral("game/play"), *PlayMode);
    if (PracticeDistance) s.setValue(QStringLiteral("game/practiceDistance"), *PracticeDistance);
    if (AdviceHidden) s.setValue(QStringLiteral("game/adviceHidden"), *AdviceHidden);
    if (Language) s.setValue(QStringLiteral("window/language"), QString::fromLatin1(LanguageCode(*Language)));
    s.sync();
}

// QRect::right() is left + width - 1, hence the + 1. On a screen from 0 to 1919, a frame 400 wide
// at 1800 moves to 1520; one 2000 wide would get -80, which the outer max lifts to 0.
QRect ClampToScreen(const QRect& place, const QRect& screen) {
    // The far edge first, then the near one, so that a frame larger than the screen keeps its top
    // left corner (and its title bar) on it.
    const int left = std::max(screen.left(), std::min(place.left(), screen.right() + 1 - place.width()));
    const int top = std::max(screen.top(), std::min(place.top(), screen.bottom() + 1 - place.height()));
    return QRect(left, top, place.width(), place.height());
}

}  // namespace kvorlan
