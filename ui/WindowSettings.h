#pragma once
// What the window keeps between starts, in ~/.config/kvorlan/kvorlan.conf (the QSettings of the
// user, under $XDG_CONFIG_HOME when it is set): its place, the mode, the practice distance, the
// advice hidden or shown and the language chosen in the window. A first start finds nothing and
// keeps the window's own defaults; a value that cannot be read is passed over the same way.

#include <QRect>
#include <optional>

#include "Language.h"

namespace kvorlan {

struct TWindowSettings {
    std::optional<QRect> Place;  // the frame's place and size on the screen
    std::optional<bool> PlayMode;
    std::optional<int> PracticeDistance;  // 1..15
    std::optional<bool> AdviceHidden;
    std::optional<TLanguage> Language;  // chosen in the window; --lang still overrides it

    // The settings kept, each one absent that was never kept or cannot be read.
    static TWindowSettings Load();
    // Keeps every value that is set; the others stay as they were kept.
    void Save() const;
};

// `place` moved onto `screen` (the screen's available area) so that the whole frame is there, or
// its top left corner when the frame is larger than the screen. Its size stays.
QRect ClampToScreen(const QRect& place, const QRect& screen);

}  // namespace kvorlan
