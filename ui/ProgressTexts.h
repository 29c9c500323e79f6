#pragma once
// The progress window's texts, in Russian unless English is chosen, and its figures as the window's
// language writes them.

#include <QString>
#include <cstdint>

namespace kvorlan {

QString ProgressTitleText();
// Shown in place of the figures while the journal holds no game.
QString NoGamesText();
// Shown in place of the histogram while no sound table is loaded.
QString NoTableText();

QString GamesTabText();
QString DistancesTabText();
QString PuzzleTabText();
QString TotalsHeadingText();

// The plots' names and their series.
QString GamesPlotName();
QString LostSeriesText();
QString BestShareSeriesText();
QString DistancesPlotName();
QString HistogramPlotName();
QString PositionsSeriesText();
QString GamesSeriesText();
QString UnaidedSeriesText();

// The tables' column headings.
QString GameNumberHeading();
QString StartedHeading();
QString DistanceHeading();
QString MadeHeading();
QString LostHeading();
QString BestShareHeading();
QString OutcomeHeading();
QString GamesHeading();
QString UnaidedHeading();
QString AverageLostHeading();
QString PositionsHeading();

// A game's outcome.
QString SolvedUnaidedText();
QString SolvedWithHelpText();
QString NotSolvedText();

// The totals' labels.
QString TotalGamesLabel();
QString TotalSolvedLabel();
QString TotalUnaidedLabel();
QString TotalPerfectLabel();
QString TotalMadeLabel();
QString TotalLostLabel();
QString TotalBestShareLabel();
QString TotalTakenBackLabel();
QString TotalHintsLabel();
QString TotalShownLabel();
QString FirstGameLabel();
QString LastGameLabel();

// A share 0..1 as a whole percent: "75 %" in Russian, "75%" in English.
QString PercentText(double share);
// A figure with one decimal, with the window language's decimal separator.
QString OneDecimalText(double value);
// A journal time (milliseconds since the epoch) as a local date and time.
QString JournalTimeText(std::int64_t at);

// What a screen reader is told of one bar of a plot: "distance 3: 395 positions".
QString BarDescriptionText(const QString& category, const QString& value);

}  // namespace kvorlan
