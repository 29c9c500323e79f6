#pragma once
// The progress window: the player's games as the journal keeps them, drawn and listed. Games over
// time (moves lost per game and the share of best moves), the games by their start's distance
// (games, solved unaided, average lost), the journal's totals, and the puzzle's own histogram of
// positions per distance from the table. Every plot has its figures beside it in a table, and a
// screen reader is given them as text.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "journal/JournalProgress.h"

class QLabel;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace kvorlan {

class TJournal;
class TProgressPlot;

class TProgressWindow final : public QWidget {
public:
    // A window of its own (deleted on close only when the caller asks) showing the games of
    // `journal` and `levels`, the table's positions per distance from 0 on (empty when no sound
    // table is loaded).
    TProgressWindow(TJournal& journal, std::vector<std::uint64_t> levels, QWidget* parent = nullptr);
    // The same for games already read from a journal.
    TProgressWindow(const std::vector<TJournalGame>& games, std::vector<std::uint64_t> levels,
                    QWidget* parent = nullptr);

    // Reads the journal again, for a window kept open while games are played.
    void Reload(TJournal& journal);
    void Show(const std::vector<TJournalGame>& games);

    const TProgress& Figures() const { return progress_; }
    const std::vector<std::uint64_t>& Levels() const { return levels_; }

    // The parts, for the tests and the documentation's pictures.
    TProgressPlot& GamesPlot() const { return *gamesPlot_; }
    TProgressPlot& DistancesPlot() const { return *distancesPlot_; }
    TProgressPlot& HistogramPlot() const { return *histogramPlot_; }
    QTableView& GamesTable() const { return *gamesTable_; }
    QTableView& DistancesTable() const { return *distancesTable_; }
    QTableView& HistogramTable() const { return *histogramTable_; }
    QTabWidget& Tabs() const { return *tabs_; }
    // The totals' values, by label, as shown.
    QString TotalText(const QString& label) const;
    // True while the journal holds no game and the window says so.
    bool ShowsNoGames() const;

private:
    explicit TProgressWindow(std::vector<std::uint64_t> levels, QWidget* parent);
    void Build();
    QWidget* MakeTotals();
    QWidget* MakeGamesPage();
    QWidget* MakeDistancesPage();
    QWidget* MakePuzzlePage();
    void FillTotals();
    void FillGames();
    void FillDistances();
    void FillHistogram();

    TProgress progress_;
    std::vector<std::uint64_t> levels_;
    QTabWidget* tabs_ = nullptr;
    QStackedWidget* totalsStack_ = nullptr;
    QStackedWidget* gamesStack_ = nullptr;
    QStackedWidget* distancesStack_ = nullptr;
    QStackedWidget* puzzleStack_ = nullptr;
    QWidget* totalsForm_ = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> totals_;
    TProgressPlot* gamesPlot_ = nullptr;
    TProgressPlot* distancesPlot_ = nullptr;
    TProgressPlot* histogramPlot_ = nullptr;
    QTableView* gamesTable_ = nullptr;
    QTableView* distancesTable_ = nullptr;
    QTableView* histogramTable_ = nullptr;
};

}  // namespace kvorlan
