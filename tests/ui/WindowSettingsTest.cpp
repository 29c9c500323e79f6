// The settings the window keeps, in a configuration folder of the test's own: nothing on a first
// start, every value read back by a second process, values that cannot be read passed over, and a
// place clamped onto the screen.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>

#include "WindowSettings.h"

using namespace kvorlan;

namespace {

// What a second process finds, one line: place, mode, distance, advice, language ("-" for none).
QString Describe(const TWindowSettings& s) {
    const auto flag = [](const std::optional<bool>& b) { return b ? QString::number(*b) : QStringLiteral("-"); };
    const QString place = s.Place ? QStringLiteral("%1,%2 %3x%4")
                                        .arg(s.Place->x())
                                        .arg(s.Place->y())
                                        .arg(s.Place->width())
                                        .arg(s.Place->height())
                                  : QStringLiteral("-");
    return QStringList{
        place, flag(s.PlayMode), s.PracticeDistance ? QString::number(*s.PracticeDistance) : QStringLiteral("-"),
        flag(s.AdviceHidden), s.Language ? QString::fromLatin1(LanguageCode(*s.Language)) : QStringLiteral("-")}
        .join(QLatin1Char(' '));
}

QString SecondProcess() {
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-settings")});
    if (!probe.waitForFinished(30000)) return QStringLiteral("no answer");
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

QString ConfigFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kvorlan/kvorlan.conf"); }

}  // namespace

class WindowSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QFile::remove(ConfigFile()); }

    void aFirstStartFindsNothing() {
        QCOMPARE(Describe(TWindowSettings::Load()), QStringLiteral("- - - - -"));
        QCOMPARE(SecondProcess(), QStringLiteral("- - - - -"));
    }

    void aSecondProcessFindsWhatWasKept() {
        TWindowSettings kept;
        kept.Place = QRect(100, 50, 407, 312);
        kept.PlayMode = true;
        kept.PracticeDistance = 12;
        kept.AdviceHidden = true;
        kept.Language = TLanguage::English;
        kept.Save();
        QVERIFY(QFile::exists(ConfigFile()));
        QCOMPARE(SecondProcess(), QStringLiteral("100,50 407x312 1 12 1 en"));
        // A value left unset keeps what was kept before.
        TWindowSettings mode;
        mode.PlayMode = false;
        mode.Save();
        QCOMPARE(SecondProcess(), QStringLiteral("100,50 407x312 0 12 1 en"));
    }

    void valuesThatCannotBeReadArePassedOver() {
        QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kvorlan"));
        QFile file(ConfigFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[game]\nplay=maybe\npracticeDistance=16\nadviceHidden=1x\n[window]\nlanguage=de\nplace=nowhere\n");
        file.close();
        QCOMPARE(SecondProcess(), QStringLiteral("- - - - -"));
    }

    void aPlaceIsClampedOntoTheScreen() {
        const QRect screen(0, 0, 1024, 768);
        struct Case {
            QRect place, expected;
        };
        const Case cases[] = {
            {{503, 225, 407, 312}, {503, 225, 407, 312}},    // on the screen: unchanged
            {{900, 700, 407, 312}, {617, 456, 407, 312}},    // past the right and bottom edges
            {{-300, -40, 407, 312}, {0, 0, 407, 312}},       // past the left and top edges
            {{3000, 2000, 407, 312}, {617, 456, 407, 312}},  // on a screen no longer there
            {{500, 500, 1200, 900}, {0, 0, 1200, 900}},      // larger than the screen: its corner on it
        };
        for (const Case& c : cases) QCOMPARE(ClampToScreen(c.place, screen), c.expected);
        // A screen that does not start at the origin.
        QCOMPARE(ClampToScreen({0, 0, 407, 312}, QRect(1024, 24, 1920, 1056)), QRect(1024, 24, 407, 312));
    }
};

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--print-settings") == 0) {
        QCoreApplication app(argc, argv);
        std::printf("%s\n", Describe(TWindowSettings::Load()).toUtf8().constData());
        return 0;
    }
    // A configuration folder of the test's own, before Qt reads where the user's is.
    QTemporaryDir config;
    if (!config.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    WindowSettingsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowSettingsTest.moc"
