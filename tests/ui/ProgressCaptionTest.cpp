// The build's progress caption, worded by the window from the builder's numbers: the level, the
// percent with two decimals and the user's decimal separator, the elapsed time as a duration
// (hours:minutes:seconds) whatever the locale, three blanks after the percent sign.

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

class ProgressCaptionTest : public QObject {
    Q_OBJECT

private slots:
    void captionShowsLevelPercentAndTimeInTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("level");
        QTest::addColumn<qint64>("labelled");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<QString>("expected");
        const QLocale c = QLocale::c();
        QTest::newRow("level 12 at 180 intervals") << c << 12 << qint64(23'592'960) << 2.0
                                                   << QString::fromUtf8("Создание базы (12): 25.06%   00:00:02");
        QTest::newRow("first report") << c << 1 << qint64(131'072) << 0.0
                                      << QString::fromUtf8("Создание базы (1): 0.14%   00:00:00");
        // Parts of a second are dropped, not rounded up.
        QTest::newRow("part of a second") << c << 5 << qint64(262'144) << 59.99
                                          << QString::fromUtf8("Создание базы (5): 0.28%   00:00:59");
        QTest::newRow("all labelled, over an hour") << c << 30 << qint64(94'143'280) << 3725.5
                                                    << QString::fromUtf8("Создание базы (30): 100.00%   01:02:05");
        // A span past a whole day keeps counting hours: it is a duration, not a time of day.
        QTest::newRow("past a day") << c << 7 << qint64(47'071'640) << 90'061.0
                                    << QString::fromUtf8("Создание базы (7): 50.00%   25:01:01");
        // Where the user's decimal separator is a comma, the percent uses it.
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << 12 << qint64(23'592'960) << 2.0
                                 << QString::fromUtf8("Создание базы (12): 25,06%   00:00:02");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 14 << qint64(94'109'696) << 4000.0
                                << QString::fromUtf8("Создание базы (14): 99,96%   01:06:40");
        // A twelve-hour locale reads a duration too, with no half of the day: three seconds are
        // 00:00:03, not "12:00:03 AM", and thirteen hours 13:04:05, not "1:04:05 PM".
        QTest::newRow("United States, seconds") << QLocale(QLocale::English, QLocale::UnitedStates) << 3
                                                << qint64(393'216) << 3.0
                                                << QString::fromUtf8("Создание базы (3): 0.42%   00:00:03");
        QTest::newRow("United States, hours") << QLocale(QLocale::English, QLocale::UnitedStates) << 3
                                              << qint64(393'216) << 13.0 * 3600 + 4 * 60 + 5
                                              << QString::fromUtf8("Создание базы (3): 0.42%   13:04:05");
    }
    void captionShowsLevelPercentAndTimeInTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(int, level);
        QFETCH(qint64, labelled);
        QFETCH(double, elapsed);
        QFETCH(QString, expected);
        QCOMPARE(BuildProgressCaption(ProgressAt(level, labelled, elapsed), locale), expected);
    }

};

KVORLAN_UI_TEST_MAIN(ProgressCaptionTest)
#include "ProgressCaptionTest.moc"
