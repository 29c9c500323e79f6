// The progress window: its figures against the journal's own rows, read straight from the SQLite
// file and summed here; the puzzle's histogram against the table's known level counts; the "no
// games yet" state; both languages; and the plots drawn at the screen's full resolution (the
// program runs once at scale 1 and once at scale 2).

#include <QAccessible>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <random>

#include "FigureTable.h"
#include "journal/Journal.h"
#include "ProgressPlot.h"
#include "ProgressTexts.h"
#include "ProgressWindow.h"
#include "SampleGames.h"
#include "TableLevels.h"
#include "Translations.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// One game's figures as summed here from its rows.
struct TExpectedGame {
    std::int64_t Started = 0;
    int Optimal = 0, Made = 0, Lost = 0, Played = 0, Best = 0, Hints = 0, Shown = 0, TakenBack = 0;
    bool Solved = false, Perfect = false;
    bool Unaided() const { return Solved && Hints == 0 && Shown == 0; }
};

// Every game of the journal file at `path`, read with SQLite's own C library, oldest first.
std::vector<TExpectedGame> ReadRows(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return {};
    std::vector<TExpectedGame> games;
    std::vector<std::int64_t> ids;
    sqlite3_stmt* g = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, optimal, started, solved FROM games ORDER BY started, id", -1, &g, nullptr);
    while (sqlite3_step(g) == SQLITE_ROW) {
        ids.push_back(sqlite3_column_int64(g, 0));
        TExpectedGame game;
        game.Optimal = sqlite3_column_int(g, 1);
        game.Started = sqlite3_column_int64(g, 2);
        game.Solved = sqlite3_column_int(g, 3) != 0;
        games.push_back(game);
    }
    sqlite3_finalize(g);
    sqlite3_stmt* e = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind, before, after FROM events WHERE game = ? ORDER BY seq", -1, &e, nullptr);
    for (std::size_t k = 0; k < games.size(); ++k) {
        TExpectedGame& game = games[k];
        std::vector<int> line;  // what each move of the line as it stands lost
        bool lostAny = false;
        sqlite3_bind_int64(e, 1, ids[k]);
        while (sqlite3_step(e) == SQLITE_ROW) {
            const int kind = sqlite3_column_int(e, 0), before = sqlite3_column_int(e, 1), after = sqlite3_column_int(e, 2);
            const int lost = after - before + 1;
            if (kind == 0) {
                ++game.Played;
                game.Best += after < before ? 1 : 0;
                lostAny = lostAny || lost > 0;
            }
            if (kind == 0 || kind == 3) line.push_back(lost);
            if (kind == 1) {
                ++game.TakenBack;
                if (!line.empty()) line.pop_back();
            }
            game.Hints += kind == 2 ? 1 : 0;
            game.Shown += kind == 3 ? 1 : 0;
        }
        sqlite3_reset(e);
        game.Made = static_cast<int>(line.size());
        for (const int lost : line) game.Lost += lost;
        game.Perfect = game.Solved && !lostAny && game.TakenBack == 0 && game.Hints == 0 && game.Shown == 0;
    }
    sqlite3_finalize(e);
    sqlite3_close(db);
    return games;
}

// Writes `count` games of every kind into `journal` move by move, as the window journals them,
// in an order of their own, so that some are begun before those written earlier; then a game the
// player did not move in, its one move shown.
void WriteGames(TJournal& journal, int count, unsigned seed) {
    std::vector<TJournalGame> games = SampleGames(count, seed);
    std::shuffle(games.begin(), games.end(), std::mt19937(seed));
    for (const TJournalGame& g : games) {
        const std::int64_t game = journal.StartGame(g.Start, g.Optimal, g.Origin, g.Started);
        for (const TJournalEvent& event : g.Events) journal.AddEvent(game, event);
        journal.EndGame(game, *g.Ended);
    }
    const std::int64_t base = games.front().Started;
    const std::int64_t shown = journal.StartGame(5, 1, TGameOrigin::Practice, base - 1'800'000);
    journal.AddEvent(shown, {TEventKind::Shown, {8, 9}, 5, 1, 0, base - 1'700'000});
}

// The number a cell or a label writes, its digit grouping left out.
long long Number(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    return digits.toLongLong();
}

QString Cell(QTableView& view, int row, int column) {
    return view.model()->index(row, column).data().toString();
}

QString Percent(int part, int whole) { return PercentText(whole > 0 ? double(part) / whole : 0); }

}  // namespace

class ProgressWindowTest : public QObject {
    Q_OBJECT

private:
    TPrivateDataHome home_;
    std::filesystem::path path_;
    std::unique_ptr<TJournal> journal_;
    std::vector<TExpectedGame> rows_;

private slots:
    void initTestCase() {
        path_ = home_.DataDir() / "progress.sqlite";
        TJournalOpen opened = OpenJournal(path_);
        QVERIFY(opened.Journal);
        journal_ = std::move(opened.Journal);
        WriteGames(*journal_, 120, 5);
        rows_ = ReadRows(path_);
        QCOMPARE(rows_.size(), std::size_t{121});
    }

    // Each game in the order begun: its distance, moves, moves lost, share of best moves and
    // outcome, in the table and in the plot.
    void theGamesAreTheJournalsRows() {
        TProgressWindow window(*journal_, TableLevels);
        QVERIFY(!window.ShowsNoGames());
        QTableView& table = window.GamesTable();
        QCOMPARE(table.model()->rowCount(), static_cast<int>(rows_.size()));
        const TPlotData& plot = window.GamesPlot().Data();
        QCOMPARE(plot.Bars.size(), rows_.size());
        int solved = 0, unaided = 0, played = 0, withoutMoves = 0;
        for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
            const TExpectedGame& g = rows_[static_cast<std::size_t>(i)];
            QCOMPARE(Number(Cell(table, i, 0)), i + 1);
            QCOMPARE(Cell(table, i, 1), JournalTimeText(g.Started));
            QCOMPARE(Number(Cell(table, i, 2)), g.Optimal);
            QCOMPARE(Number(Cell(table, i, 3)), g.Made);
            QCOMPARE(Number(Cell(table, i, 4)), g.Lost);
            QCOMPARE(Cell(table, i, 5), g.Played > 0 ? Percent(g.Best, g.Played) : QString());
            QCOMPARE(Cell(table, i, 6), g.Unaided() ? SolvedUnaidedText() : g.Solved ? SolvedWithHelpText() : NotSolvedText());
            QCOMPARE(plot.Bars[static_cast<std::size_t>(i)], double(g.Lost));
            QCOMPARE(plot.Shares[static_cast<std::size_t>(i)], g.Played > 0 ? double(g.Best) / g.Played : NoShare);
            solved += g.Solved;
            unaided += g.Unaided();
            played += g.Played;
            withoutMoves += g.Played == 0;
        }
        // The games are of every kind.
        QVERIFY(solved > 0 && solved < static_cast<int>(rows_.size()));
        QVERIFY(unaided > 0 && unaided < solved);
        QVERIFY(played > 100);
        QVERIFY(withoutMoves > 0);
    }

    // A long journal's last figures, the widest, fit their columns, though the view measures only
    // some of its rows.
    void theLastGamesFitTheirColumns() {
        TProgressWindow window(SampleGames(3000, 2), TableLevels);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTableView& table = window.GamesTable();
        const int last = table.model()->rowCount() - 1;
        QCOMPARE(last, 2999);
        for (int column = 0; column < table.model()->columnCount(); ++column)
            QVERIFY2(table.columnWidth(column) > table.fontMetrics().horizontalAdvance(Cell(table, last, column)),
                     qPrintable(Cell(table, last, column)));
    }

    // Games, solved unaided and the average lost, for each start distance played.
    void theDistancesAreTheJournalsRowsGrouped() {
        struct TSum { int Games = 0, Unaided = 0, Lost = 0; };
        std::map<int, TSum> sums;
        for (const TExpectedGame& g : rows_) {
            TSum& s = sums[g.Optimal];
            ++s.Games;
            s.Unaided += g.Unaided();
            s.Lost += g.Lost;
        }
        TProgressWindow window(*journal_, TableLevels);
        QTableView& table = window.DistancesTable();
        QCOMPARE(table.model()->rowCount(), static_cast<int>(sums.size()));
        const TPlotData& plot = window.DistancesPlot().Data();
        int row = 0;
        for (const auto& [distance, s] : sums) {
            QCOMPARE(Number(Cell(table, row, 0)), distance);
            QCOMPARE(Number(Cell(table, row, 1)), s.Games);
            QCOMPARE(Number(Cell(table, row, 2)), s.Unaided);
            QCOMPARE(Cell(table, row, 3), OneDecimalText(double(s.Lost) / s.Games));
            QCOMPARE(plot.Bars[static_cast<std::size_t>(row)], double(s.Games));
            QCOMPARE(plot.Shares[static_cast<std::size_t>(row)], double(s.Unaided) / s.Games);
            // A screen reader hears the same figures.
            QVERIFY2(window.DistancesPlot().accessibleDescription().contains(
                         BarDescriptionText(Cell(table, row, 0), Cell(table, row, 1) + QLatin1Char(' ') + GamesSeriesText())),
                     qPrintable(window.DistancesPlot().accessibleDescription()));
            ++row;
        }
    }

    // The totals of the whole journal.
    void theTotalsAreTheJournalsSums() {
        TExpectedGame sum;
        int solved = 0, unaided = 0, perfect = 0;
        for (const TExpectedGame& g : rows_) {
            sum.Made += g.Made;
            sum.Lost += g.Lost;
            sum.Played += g.Played;
            sum.Best += g.Best;
            sum.Hints += g.Hints;
            sum.Shown += g.Shown;
            sum.TakenBack += g.TakenBack;
            solved += g.Solved;
            unaided += g.Unaided();
            perfect += g.Perfect;
        }
        QVERIFY(perfect > 0 && sum.Hints > 0 && sum.Shown > 0 && sum.TakenBack > 0);
        TProgressWindow window(*journal_, TableLevels);
        const std::pair<QString, long long> counts[] = {
            {TotalGamesLabel(), static_cast<long long>(rows_.size())}, {TotalSolvedLabel(), solved},
            {TotalUnaidedLabel(), unaided}, {TotalPerfectLabel(), perfect}, {TotalMadeLabel(), sum.Made},
            {TotalLostLabel(), sum.Lost}, {TotalTakenBackLabel(), sum.TakenBack}, {TotalHintsLabel(), sum.Hints},
            {TotalShownLabel(), sum.Shown}};
        for (const auto& [label, value] : counts) QCOMPARE(Number(window.TotalText(label)), value);
        QCOMPARE(window.TotalText(TotalBestShareLabel()), Percent(sum.Best, sum.Played));
        const auto [first, last] = std::minmax_element(rows_.begin(), rows_.end(), [](const auto& a, const auto& b) {
            return a.Started < b.Started;
        });
        QCOMPARE(window.TotalText(FirstGameLabel()), JournalTimeText(first->Started));
        QCOMPARE(window.TotalText(LastGameLabel()), JournalTimeText(last->Started));
    }

    // A game played while the window is open shows once it reads the journal again.
    void aReloadShowsTheNewGame() {
        TProgressWindow window(*journal_, TableLevels);
        const int before = window.GamesTable().model()->rowCount();
        const std::int64_t game = journal_->StartGame(3, 1, TGameOrigin::Practice, 1'900'000'000'000);
        journal_->AddEvent(game, {TEventKind::Move, {8, 9}, 3, 1, 0, 1'900'000'001'000});
        window.Reload(*journal_);
        QCOMPARE(window.GamesTable().model()->rowCount(), before + 1);
        QCOMPARE(Cell(window.GamesTable(), before, 6), SolvedUnaidedText());
        QCOMPARE(Number(window.TotalText(TotalGamesLabel())), before + 1);
        rows_ = ReadRows(path_);
    }

    // The puzzle's own histogram: one bar and one row per distance, each the table's count.
    void theHistogramIsTheTablesLevelCounts() {
        TProgressWindow window(std::vector<TJournalGame>{}, TableLevels);
        QTableView& table = window.HistogramTable();
        QCOMPARE(table.model()->rowCount(), 16);
        const TPlotData& plot = window.HistogramPlot().Data();
        std::uint64_t total = 0;
        for (int d = 0; d < 16; ++d) {
            QCOMPARE(Number(Cell(table, d, 0)), d);
            QCOMPARE(static_cast<std::uint64_t>(Number(Cell(table, d, 1))), TableLevels[static_cast<std::size_t>(d)]);
            QCOMPARE(plot.Bars[static_cast<std::size_t>(d)], double(TableLevels[static_cast<std::size_t>(d)]));
            total += static_cast<std::uint64_t>(Number(Cell(table, d, 1)));
        }
        QCOMPARE(total, std::uint64_t{94'143'280});
        // A screen reader is told the plot's name and every bar's figure.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&window.HistogramPlot());
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::Chart);
        QCOMPARE(reader->text(QAccessible::Name), HistogramPlotName());
        QCOMPARE(reader->text(QAccessible::Description), window.HistogramPlot().accessibleDescription());
        QVERIFY(window.HistogramPlot().accessibleDescription().contains(
            BarDescriptionText(QStringLiteral("15"), QStringLiteral("350 ") + PositionsSeriesText())));
        QVERIFY(window.HistogramPlot().accessibleDescription().contains(
            BarDescriptionText(QStringLiteral("10"), GroupedCount(25'503'725) + QLatin1Char(' ') + PositionsSeriesText())));
    }

    // An empty journal says so in place of the figures; without a table the histogram says so.
    void anEmptyJournalSaysNoGamesYet() {
        TProgressWindow window(std::vector<TJournalGame>{}, {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.ShowsNoGames());
        for (int tab = 0; tab < 3; ++tab) {
            window.Tabs().setCurrentIndex(tab);
            auto* stack = qobject_cast<QStackedWidget*>(window.Tabs().currentWidget());
            QVERIFY(stack);
            auto* note = qobject_cast<QLabel*>(stack->currentWidget());
            QVERIFY2(note, "the page shows its figures");
            QCOMPARE(note->text(), tab < 2 ? NoGamesText() : NoTableText());
            QVERIFY(note->isVisible());
        }
        QCOMPARE(window.GamesTable().model()->rowCount(), 0);
    }

    // In English every text is English, the figures written as English writes them.
    void theWindowSpeaksEnglish() {
        QVERIFY(UseLanguage(TLanguage::English, {QStringLiteral(KVORLAN_QM_DIR)}));
        {
            TProgressWindow window(*journal_, TableLevels);
            QCOMPARE(window.windowTitle(), QStringLiteral("Progress"));
            QCOMPARE(window.Tabs().tabText(2), QStringLiteral("Puzzle"));
            QCOMPARE(Cell(window.HistogramTable(), 10, 1), QStringLiteral("25,503,725"));
            QCOMPARE(OneDecimalText(2.25), QStringLiteral("2.3"));
            QCOMPARE(PercentText(0.5), QStringLiteral("50%"));
            QCOMPARE(window.GamesTable().model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Lost"));
        }
        UseLanguage(TLanguage::Russian);
        QCOMPARE(OneDecimalText(2.25), QStringLiteral("2,3"));
        QCOMPARE(PercentText(0.5), QStringLiteral("50 %"));
    }

    // The plots are drawn at the screen's resolution: at ratio 2 the picture has twice the pixels
    // each way and its lines and letters use them (a ratio-1 picture doubled would not).
    void thePlotsAreDrawnAtTheScreensResolution() {
        TProgressWindow window(*journal_, TableLevels);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int tab = 0; tab < 3; ++tab) {
            window.Tabs().setCurrentIndex(tab);
            TProgressPlot& plot = tab == 0 ? window.GamesPlot() : tab == 1 ? window.DistancesPlot() : window.HistogramPlot();
            const QImage image = plot.grab().toImage();
            const qreal ratio = qApp->devicePixelRatio();
            QCOMPARE(image.devicePixelRatio(), ratio);
            QCOMPARE(image.size(), plot.size() * ratio);
            if (ratio < 2) continue;
            int mixed = 0;
            for (int y = 0; y + 1 < image.height(); y += 2)
                for (int x = 0; x + 1 < image.width(); x += 2) {
                    const QRgb c = image.pixel(x, y);
                    mixed += image.pixel(x + 1, y) != c || image.pixel(x, y + 1) != c || image.pixel(x + 1, y + 1) != c;
                }
            QVERIFY2(mixed > 100, qPrintable(QString::number(mixed)));
        }
    }
};

KVORLAN_UI_TEST_MAIN(ProgressWindowTest)

#include "ProgressWindowTest.moc"
