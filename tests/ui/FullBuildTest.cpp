// The window with the real builder: the whole build shown in the window, then advice from the
// database it wrote; and a build stopped by closing the window.

#include <QRegularExpression>
#include <QTimer>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Passes every report on to the window and records what it saw.
class TWatchedReports final : public TBuildReports {
public:
    explicit TWatchedReports(TBuildReports& window) : window_(window) {}
    void OnBuildStart() override { window_.SendStart(); }
    void OnBuildProgress(const std::string& text) override {
        window_.SendProgress(Status());
        Texts.push_back(text);
        TicksAtReport.push_back(Ticks);
    }
    void OnLevelDone(const std::string& level, const std::string& count) override {
        window_.SendLevelDone(Status());
        Levels.emplace_back(level, count);
    }
    bool Cancelled() override { return window_.Cancelled(); }

    std::vector<std::string> Texts;                            // progress texts, in order
    std::vector<int> TicksAtReport;                            // timer ticks seen by each report
    std::vector<std::pair<std::string, std::string>> Levels;  // level reports, in order
    int Ticks = 0;                                             // ticks of the test's timer

private:
    TBuildReports& window_;
};

}  // namespace

class FullBuildTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeBuildIsShownThenItsDatabaseAdvises() {
        TWorkingDir dir;
        const TBuildRoutine standard = StandardBuild();
        auto routine = [&](const std::filesystem::path& d, TBoard& board, TBuildReports& window) {
            TWatchedReports reports(window);
            // A timer of the window's thread, to see the event loop run while the build works.
            QTimer ticker;
            QObject::connect(&ticker, &QTimer::timeout, [&] { ++reports.Ticks; });
            ticker.start(0);
            standard(d, board, reports);
            records_ = {reports.Texts, reports.TicksAtReport, reports.Levels};
        };
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(routine, dialogs);
        dialogs->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form));
        form->FormActivate();
        QVERIFY2(dialogs->Errors.isEmpty(), qPrintable(dialogs->Errors.join(QLatin1Char('\n'))));

        // The file, complete.
        QCOMPARE(std::filesystem::file_size(dir.BaseFile()), std::uintmax_t(PositionCount));
        // One report per 131,072 labels, 718 in all, the window's caption showing the last: the
        // 94,109,696th label, reached on level 14.
        const auto& [texts, ticks, levels] = records_;
        QCOMPARE(texts.size(), std::size_t(718));
        QCOMPARE(form->Caption(), QString::fromStdString(texts.back()));
        const QRegularExpression last(QString::fromUtf8("^Создание базы \\(14\\): 99[.,]96%   \\d.+$"));
        QVERIFY2(last.match(form->Caption()).hasMatch(), qPrintable(form->Caption()));
        // The window handled its events during the build, not only at its end.
        QVERIFY(ticks.back() > ticks.front());
        // One row per level with the level's count; the first two as known, the last one empty.
        QVERIFY(levels.size() > 10);
        QCOMPARE(levels[0], std::make_pair(std::string("1"), std::string("27")));
        QCOMPARE(levels[1], std::make_pair(std::string("2"), std::string("395")));
        QCOMPARE(levels.back().second, std::string("0"));
        std::int64_t reached = 0;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            QCOMPARE(form->StringGrid1->Cell(1, int(k)), QString::fromStdString(levels[k].first));
            QCOMPARE(form->StringGrid1->Cell(0, int(k)), QString::fromStdString(levels[k].second));
            reached += std::stoll(levels[k].second);
        }
        QVERIFY(reached <= PositionCount);
        QCOMPARE(form->StringGrid1->ColWidth(0), 68);
        QCOMPARE(form->StringGrid1->ColWidth(1), 18);
        // The board holds a real position from the farthest level, and the window shows it.
        QCOMPARE(CountPieces(form->Board), PieceCount);
        QVERIFY(ShowsPieces(form->Image(), form->Board));

        // Advice from the loaded database: the goal corner scores 2 everywhere.
        QVERIFY(form->Base);
        PressTo(*form, GoalBoard());
        QCOMPARE(form->Caption(), QStringLiteral("0"));
        for (int row = 0; row < form->StringGrid1->RowCount(); ++row)
            QCOMPARE(form->StringGrid1->Cell(1, row), QStringLiteral("2"));
        // Elsewhere the best move is one shorter than the position's distance, and no move changes
        // the distance by more than one.
        PressTo(*form, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5", "e5"}));
        const int distance = form->Caption().toInt();
        QVERIFY(distance > 1);
        QCOMPARE(form->StringGrid1->Cell(1, 0).toInt(), distance);
        for (int row = 0; row < form->StringGrid1->RowCount(); ++row) {
            const int score = form->StringGrid1->Cell(1, row).toInt();
            QVERIFY(score >= distance && score <= distance + 2);
        }
    }

    void closingTheWindowStopsTheRealBuildAndWritesNoFile() {
        TWorkingDir dir;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(StandardBuild(), dialogs);
        dialogs->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form));
        QTimer::singleShot(0, form.get(), [&] { form->close(); });
        form->FormActivate();
        QVERIFY(dialogs->Errors.isEmpty());
        QVERIFY(!form->Base);
        QVERIFY(std::filesystem::is_empty(dir.Path()));
        QTRY_VERIFY(!form->isVisible());
    }

private:
    std::tuple<std::vector<std::string>, std::vector<int>, std::vector<std::pair<std::string, std::string>>> records_;
};

KVORLAN_UI_TEST_MAIN(FullBuildTest)
#include "FullBuildTest.moc"
