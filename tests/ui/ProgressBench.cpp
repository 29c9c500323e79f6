// Measures the progress window (not a test): opening it on a journal of GAMES games, from reading
// the journal to the first paint of its games plot, its first steps timed apart; and counting the
// packed store's positions per distance, which the window is given.
//   ui_progress_bench [GAMES]

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "journal/Journal.h"
#include "journal/JournalProgress.h"
#include "table/LevelCounts.h"
#include "ProgressWindow.h"
#include "SampleGames.h"
#include "TableLevels.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

double Ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplication();
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10'000;

    TScratchDir dir;
    TJournalOpen opened = OpenJournal(dir / "journal.sqlite");
    if (!opened.Journal) return 1;
    const std::vector<TJournalGame> games = SampleGames(count, 1);
    opened.Journal->Import({games, {}});
    std::size_t events = 0;
    for (const TJournalGame& g : games) events += g.Events.size();
    opened.Journal.reset();
    std::printf("journal of %d games, %zu events\n", count, events);

    std::vector<double> read, compute, whole;
    for (int k = 0; k < 7; ++k) {
        // The window as the main window would open it: the journal opened and read anew, the
        // figures computed, the window laid out, shown and its games plot painted.
        QElapsedTimer clock;
        clock.start();
        TJournalOpen journal = OpenJournal(dir / "journal.sqlite");
        if (!journal.Journal) return 1;
        TProgressWindow window(*journal.Journal, TableLevels);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) return 1;
        window.GamesPlot().repaint();
        whole.push_back(Ms(clock));
        if (window.Figures().Games.size() != static_cast<std::size_t>(count)) return 1;
        // Its first two steps apart.
        clock.restart();
        const std::vector<TJournalGame> kept = journal.Journal->Games();
        read.push_back(Ms(clock));
        clock.restart();
        const TProgress figures = ComputeProgress(kept);
        compute.push_back(Ms(clock));
    }
    std::printf("the window opened, from opening the journal to its games plot painted: %.1f ms (median of %zu)\n",
                Median(whole), whole.size());
    std::printf("  of which reading the journal's games: %.1f ms, their figures: %.1f ms\n", Median(read),
                Median(compute));
    // The histogram the main window hands the progress window: the loaded store counted.
    const THuf store;
    std::vector<double> levels;
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer clock;
        clock.start();
        const TLevelCounts counts = CountLevels(store);
        levels.push_back(Ms(clock));
        if (counts.Levels.empty()) return 1;
    }
    std::printf("counting the store's positions per distance: %.1f ms (median of %zu)\n", Median(levels), levels.size());
    return 0;
}
