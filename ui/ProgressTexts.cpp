/*
 * Supplies the progress window's words, and writes its percentages, decimals and times. Each fixed
 * text is looked up in the installed translations at every call, under one context, so a caller
 * that keeps a string must ask again after the language changes. Percentages go through the same
 * lookup, while decimals and times choose their format by WindowLanguage.
 */
#include "ProgressTexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "Language.h"
#include "Translations.h"

namespace kvorlan {

// The context and the Russian text together are the lookup key. After a change of either, the
// Russian text itself is returned until the translations are changed to match. Both are written
// out in every call because Qt's extraction tool reads only literals.
QString ProgressTitleText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Успехи"); }
QString NoGamesText() {
    return QCoreApplication::translate("kvorlan::ProgressTexts", "Игр пока нет. Сыграйте партию из начальной позиции, и здесь появятся её итоги.");
}
QString NoTableText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Таблица расстояний не загружена: распределение позиций неизвестно."); }

QString GamesTabText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Игры"); }
QString DistancesTabText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "По расстоянию"); }
QString PuzzleTabText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Головоломка"); }
QString TotalsHeadingText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Итоги дневника"); }

QString GamesPlotName() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Игры по порядку: потерянные ходы и доля лучших ходов"); }
// The series names are in lower case to stand after a figure, which is where
// TProgressPlot::Description puts the name of the bars: "3 потеряно ходов".
QString LostSeriesText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "потеряно ходов"); }
QString BestShareSeriesText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "доля лучших ходов"); }
QString DistancesPlotName() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Игры по расстоянию начальной позиции"); }
QString HistogramPlotName() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Позиций на каждом расстоянии от цели"); }
QString PositionsSeriesText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "позиций"); }
QString GamesSeriesText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "игр"); }
QString UnaidedSeriesText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "решено без помощи"); }

QString GameNumberHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "№"); }
QString StartedHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Начата"); }
QString DistanceHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Расстояние"); }
QString MadeHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Ходов"); }
QString LostHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Потеряно"); }
QString BestShareHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Лучших ходов"); }
QString OutcomeHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Итог"); }
// This differs from GamesSeriesText only by its capital and from TotalGamesLabel only by the
// colon. The lookup is exact, so each of the three needs its own translation; the texts for games
// solved without help are in the same position.
QString GamesHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Игр"); }
QString UnaidedHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Решено без помощи"); }
QString AverageLostHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Потеряно в среднем"); }
QString PositionsHeading() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Позиций"); }

// The three outcomes speak of a single game, hence the feminine "решена"; the totals and headings
// that count games say "решено".
QString SolvedUnaidedText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "решена без помощи"); }
QString SolvedWithHelpText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "решена с помощью"); }
QString NotSolvedText() { return QCoreApplication::translate("kvorlan::ProgressTexts", "не решена"); }

// The colon belongs to the text of each total's label, so code that shows one must not add
// another.
QString TotalGamesLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Игр:"); }
QString TotalSolvedLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Решено:"); }
QString TotalUnaidedLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Решено без помощи:"); }
QString TotalPerfectLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Решено безупречно:"); }
QString TotalMadeLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Ходов сделано:"); }
QString TotalLostLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Ходов потеряно:"); }
QString TotalBestShareLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Доля лучших ходов:"); }
QString TotalTakenBackLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Ходов взято назад:"); }
QString TotalHintsLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Подсказок:"); }
QString TotalShownLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Ходов показано:"); }
QString FirstGameLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Первая игра:"); }
QString LastGameLabel() { return QCoreApplication::translate("kvorlan::ProgressTexts", "Последняя игра:"); }

QString PercentText(double share) {
    // The share is rounded to a whole percent, halves away from zero: 0.666 gives 67, and 0.996
    // already reads 100. NoShare would come out as -100, so a caller must sort it out first. The
    // percent sign at the end has no digit after it, so arg() leaves it alone.
    return QCoreApplication::translate("kvorlan::ProgressTexts", "%1 %").arg(static_cast<long long>(std::lround(share * 100.0)));
}

QString OneDecimalText(double value) {
    // QString::number writes a point whatever the locale, so only that one character has to
    // change: 2.5 stays "2.5" in English and becomes "2,5" otherwise. Thousands are not grouped.
    const QString text = QString::number(value, 'f', 1);
    return WindowLanguage() == TLanguage::English ? text : QString(text).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString JournalTimeText(std::int64_t at) {
    // The locale follows the window's language, not the system's, so that dates match the words
    // around them.
    const QLocale locale(WindowLanguage() == TLanguage::English ? QLocale::English : QLocale::Russian);
    // The time is in milliseconds since the Unix epoch and is shown in the computer's local time
    // zone.
    return locale.toString(QDateTime::fromMSecsSinceEpoch(at), QLocale::ShortFormat);
}

QString BarDescriptionText(const QString& category, const QString& value) {
    // Both parts go in with one arg() call, so a percent sign inside the category is not taken for
    // a marker. Category "7" with value "3 игр" gives "7: 3 игр".
    return QCoreApplication::translate("kvorlan::ProgressTexts", "%1: %2").arg(category, value);
}

}  // namespace kvorlan
