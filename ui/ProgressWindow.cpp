/*
 * Draws the games of a journal and the table's positions per distance as plots with tables below
 * them, beside a column of totals. Both public constructors go through the private one, which
 * builds the widgets and fills the histogram from levels_; then Show computes progress_ and
 * refills what depends on the games. The tables' cell functions read progress_ and levels_ through
 * the window rather than holding copies, so after a change of either member the matching Fill
 * method has to run again. Each stack swaps its figures for a note when there is nothing to show.
 */
#include "ProgressWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "FigureTable.h"
#include "journal/Journal.h"
#include "ProgressPlot.h"
#include "ProgressTexts.h"
#include "Texts.h"

namespace kvorlan {

namespace {

// The pages of a stack: the figures, or the note that there are none.
constexpr int FiguresPage = 0;
// Both indexes have to match the order in which Stack adds its pages.
constexpr int NotePage = 1;

QString Count(std::uint64_t n) { return GroupedCount(n); }

// A stack of `figures` and a note saying `note`.
QStackedWidget* Stack(QWidget* figures, const QString& note, QWidget* parent) {
    auto* stack = new QStackedWidget(parent);
    // The stack takes ownership here, so a caller may pass figures without a parent. Added first,
    // they get index 0 and stay in view until a Fill or Show call picks a page.
    stack->addWidget(figures);
    auto* label = new QLabel(note, stack);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    stack->addWidget(label);
    return stack;
}

// A plot above its table of figures.
QWidget* PlotWithTable(TProgressPlot* plot, QTableView* table, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    // Plot and table arrive without a parent; from here on the page owns them and deletes them
    // with itself.
    plot->setParent(page);
    table->setParent(page);
    // Stretch 3 to 2: of 500 pixels of height the plot gets about 300 and the table 200, as far as
    // their size limits allow.
    layout->addWidget(plot, 3);
    layout->addWidget(table, 2);
    return page;
}

// Unaided is tested first, so Solved only decides between the two remaining outcomes.
QString Outcome(const TGamePoint& game) {
    if (game.Unaided) return SolvedUnaidedText();
    return game.Solved ? SolvedWithHelpText() : NotSolvedText();
}

}  // namespace

TProgressWindow::TProgressWindow(std::vector<std::uint64_t> levels, QWidget* parent)
    : QWidget(parent, Qt::Window), levels_(std::move(levels)) {
    setWindowTitle(ProgressTitleText());
    // Build has to come first: FillHistogram uses the stack, plot and table it creates.
    Build();
    FillHistogram();
}

TProgressWindow::TProgressWindow(TJournal& journal, std::vector<std::uint64_t> levels, QWidget* parent)
    : TProgressWindow(std::move(levels), parent) {
    Reload(journal);
}

TProgressWindow::TProgressWindow(const std::vector<TJournalGame>& games, std::vector<std::uint64_t> levels,
                                 QWidget* parent)
    : TProgressWindow(std::move(levels), parent) {
    Show(games);
}

// The journal is used for this call only; the window keeps no reference to it.
void TProgressWindow::Reload(TJournal& journal) { Show(journal.Games()); }

void TProgressWindow::Show(const std::vector<TJournalGame>& games) {
    // Replaced before anything else, since the page choice and the three fills below all read it.
    progress_ = ComputeProgress(games);
    // One choice serves the three stacks that depend on games. The puzzle's stack is left alone,
    // as it depends on levels_.
    const int page = progress_.Games.empty() ? NotePage : FiguresPage;
    totalsStack_->setCurrentIndex(page);
    gamesStack_->setCurrentIndex(page);
    distancesStack_->setCurrentIndex(page);
    // The fills run without games too, so that figures from an earlier call do not linger behind
    // the note.
    FillTotals();
    FillGames();
    FillDistances();
}

// Show switches three stacks together, so asking one of them is enough.
bool TProgressWindow::ShowsNoGames() const { return gamesStack_->currentIndex() == NotePage; }

// Finds the row by its exact label text, so `label` has to be in the window's language. An unknown
// label gives an empty string, as do the first and last game's rows while there are no games.
QString TProgressWindow::TotalText(const QString& label) const {
    for (const auto& [name, value] : totals_)
        if (name->text() == label) return value->text();
    return {};
}

void TProgressWindow::Build() {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(MakeTotals());
    tabs_ = new QTabWidget(this);
    tabs_->addTab(MakeGamesPage(), GamesTabText());
    tabs_->addTab(MakeDistancesPage(), DistancesTabText());
    tabs_->addTab(MakePuzzlePage(), PuzzleTabText());
    // Only the tabs have a stretch factor, so extra width goes to them and not to the totals.
    layout->addWidget(tabs_, 1);
    resize(900, 560);
}

QWidget* TProgressWindow::MakeTotals() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    auto* heading = new QLabel(TotalsHeadingText(), box);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    totalsForm_ = new QWidget(box);
    auto* form = new QFormLayout(totalsForm_);
    form->setContentsMargins(0, 0, 0, 0);
    // The order of these labels is the order of the values in FillTotals, which pairs them by
    // index: TotalBestShareLabel is at index 6, and so is the best share there. A new row has to
    // go into both lists at the same place.
    for (const QString& label :
         {TotalGamesLabel(), TotalSolvedLabel(), TotalUnaidedLabel(), TotalPerfectLabel(), TotalMadeLabel(),
          TotalLostLabel(), TotalBestShareLabel(), TotalTakenBackLabel(), TotalHintsLabel(), TotalShownLabel(),
          FirstGameLabel(), LastGameLabel()}) {
        auto* name = new QLabel(label, totalsForm_);
        auto* value = new QLabel(totalsForm_);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Ties name and value together for assistive tools; addRow does this itself only when the
        // label is passed as a string.
        name->setBuddy(value);
        form->addRow(name, value);
        totals_.emplace_back(name, value);
    }
    totalsStack_ = Stack(totalsForm_, NoGamesText(), box);
    column->addWidget(totalsStack_);
    column->addStretch(1);
    box->setMaximumWidth(320);
    return box;
}

QWidget* TProgressWindow::MakeGamesPage() {
    gamesPlot_ = new TProgressPlot(GamesPlotName());
    // The headings' order has to match the column numbers in FillGames: the distance is column 2,
    // and the outcome, column 6, is its default case.
    gamesTable_ = MakeFigureTable(GamesPlotName(), {GameNumberHeading(), StartedHeading(), DistanceHeading(),
                                                    MadeHeading(), LostHeading(), BestShareHeading(), OutcomeHeading()},
                                  nullptr);
    gamesStack_ = Stack(PlotWithTable(gamesPlot_, gamesTable_, nullptr), NoGamesText(), this);
    return gamesStack_;
}

QWidget* TProgressWindow::MakeDistancesPage() {
    distancesPlot_ = new TProgressPlot(DistancesPlotName());
    // Same order as the columns in FillDistances, whose default case is the average lost.
    distancesTable_ = MakeFigureTable(DistancesPlotName(),
                                      {DistanceHeading(), GamesHeading(), UnaidedHeading(), AverageLostHeading()}, nullptr);
    distancesStack_ = Stack(PlotWithTable(distancesPlot_, distancesTable_, nullptr), NoGamesText(), this);
    return distancesStack_;
}

QWidget* TProgressWindow::MakePuzzlePage() {
    histogramPlot_ = new TProgressPlot(HistogramPlotName());
    histogramTable_ = MakeFigureTable(HistogramPlotName(), {DistanceHeading(), PositionsHeading()}, nullptr);
    // The note here is about the table, not the games, because this page is filled from levels_.
    puzzleStack_ = Stack(PlotWithTable(histogramPlot_, histogramTable_, nullptr), NoTableText(), this);
    return puzzleStack_;
}

void TProgressWindow::FillTotals() {
    const TJournalTotals& t = progress_.Totals;
    // Without games there is no first or last time, so those two values stay empty instead of
    // being written as dates.
    const bool any = t.Games > 0;
    const QString values[] = {Count(t.Games), Count(t.Solved), Count(t.Unaided), Count(t.Perfect), Count(t.Made),
                              Count(t.Lost), PercentText(t.BestShare()), Count(t.TakenBack), Count(t.Hints),
                              Count(t.Shown), any ? JournalTimeText(t.First) : QString(),
                              any ? JournalTimeText(t.Last) : QString()};
    // Runs over the rows made by MakeTotals, so `values` needs at least that many entries.
    for (std::size_t k = 0; k < totals_.size(); ++k) {
        totals_[k].second->setText(values[k]);
        // Joins label and value, so that a screen reader landing on the value alone also tells
        // what it is.
        totals_[k].second->setAccessibleName(totals_[k].first->text() + QLatin1Char(' ') + values[k]);
    }
}

void TProgressWindow::FillGames() {
    const std::vector<TGamePoint>& games = progress_.Games;
    TPlotData data;
    data.BarsName = LostSeriesText();
    data.SharesName = BestShareSeriesText();
    int most = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        data.Categories << Count(i + 1);
        data.Bars.push_back(games[i].Lost);
        // A game without a played move has no share of best moves: the plot gets NoShare and the
        // table below an empty cell, not a zero.
        data.Shares.push_back(games[i].Played > 0 ? games[i].BestShare() : NoShare);
        most = std::max(most, games[i].Lost);
    }
    // The average in the summary is lost moves over games: 30 lost in 12 games give 2.5, and no
    // games give 0 instead of a division by zero.
    const TJournalTotals& t = progress_.Totals;
    // Ten thousand games are too many to read one by one: the reader is told their sum and sent
    // to the table, which lists every one.
    data.Summary = BarDescriptionText(GamesHeading(), Count(t.Games)) + QStringLiteral("; ") +
                   BarDescriptionText(LostSeriesText(), Count(t.Lost)) + QStringLiteral("; ") +
                   BarDescriptionText(AverageLostHeading(), OneDecimalText(t.Games ? double(t.Lost) / t.Games : 0)) +
                   QStringLiteral("; ") + BarDescriptionText(BestShareSeriesText(), PercentText(t.BestShare()));
    gamesPlot_->SetData(std::move(data));
    // `row` counts from 0 and indexes progress_.Games directly, so the row count given here has to
    // agree with that vector.
    FigureModel(*gamesTable_).Reset(static_cast<int>(games.size()), [this](int row, int column) {
        const TGamePoint& g = progress_.Games[static_cast<std::size_t>(row)];
        switch (column) {
            case 0: return Count(static_cast<std::uint64_t>(row) + 1);
            case 1: return JournalTimeText(g.Started);
            case 2: return Count(static_cast<std::uint64_t>(g.Optimal));
            case 3: return Count(static_cast<std::uint64_t>(g.Made));
            case 4: return Count(static_cast<std::uint64_t>(g.Lost));
            case 5: return g.Played > 0 ? PercentText(g.BestShare()) : QString();
            default: return Outcome(g);
        }
    });
}

void TProgressWindow::FillDistances() {
    const std::vector<TDistanceRow>& rows = progress_.Distances;
    TPlotData data;
    data.BarsName = GamesSeriesText();
    data.SharesName = UnaidedSeriesText();
    for (const TDistanceRow& row : rows) {
        data.Categories << Count(static_cast<std::uint64_t>(row.Distance));
        data.Bars.push_back(row.Games);
        data.BarTexts << Count(static_cast<std::uint64_t>(row.Games));
        // A fraction from 0 to 1: 2 unaided out of 8 games give 0.25. The guard avoids dividing by
        // zero.
        const double unaided = row.Games > 0 ? double(row.Unaided) / row.Games : 0;
        data.Shares.push_back(unaided);
        // The average lost has no series in this plot, so it travels in the share's text; its
        // heading is lowered to fit mid-phrase.
        data.ShareTexts << PercentText(unaided) + QStringLiteral(", ") + AverageLostHeading().toLower() +
                               QLatin1Char(' ') + OneDecimalText(row.AverageLost());
    }
    distancesPlot_->SetData(std::move(data));
    FigureModel(*distancesTable_).Reset(static_cast<int>(rows.size()), [this](int r, int column) {
        const TDistanceRow& row = progress_.Distances[static_cast<std::size_t>(r)];
        switch (column) {
            case 0: return Count(static_cast<std::uint64_t>(row.Distance));
            case 1: return Count(static_cast<std::uint64_t>(row.Games));
            // The table gives the number of unaided games, where the plot gives their share.
            case 2: return Count(static_cast<std::uint64_t>(row.Unaided));
            default: return OneDecimalText(row.AverageLost());
        }
    });
}

void TProgressWindow::FillHistogram() {
    // levels_ is set only at construction, so this page is chosen once and Show never changes it.
    puzzleStack_->setCurrentIndex(levels_.empty() ? NotePage : FiguresPage);
    TPlotData data;
    data.BarsName = PositionsSeriesText();
    // The index is the distance itself, starting at 0: if levels_[3] is 395, category 3 gets a bar
    // of 395.
    for (std::size_t d = 0; d < levels_.size(); ++d) {
        data.Categories << Count(d);
        data.Bars.push_back(double(levels_[d]));
        // The text is made from the integer, so it stays exact even where a double would round,
        // above 2^53.
        data.BarTexts << Count(levels_[d]);
    }
    histogramPlot_->SetData(std::move(data));
    FigureModel(*histogramTable_).Reset(static_cast<int>(levels_.size()), [this](int row, int column) {
        const auto d = static_cast<std::size_t>(row);
        return column == 0 ? Count(d) : Count(levels_[d]);
    });
}

}  // namespace kvorlan
