// The window with the real builder: the whole build shown in the window, then advice from the
// database it wrote; and a build stopped by closing the window.

#include <QRegularExpression>
#include <QTimer>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// What the test saw of the build.
struct TWatchRecord {
    std::vector<std::string> Texts;                            // the window's caption after each progress report
    std::vector<int> TicksAtReport;                            // timer ticks seen by each report
    std::vector<std::pair<std::string, std::string>> Levels;  // level reports, in order
    int Ticks = 0;                                             // ticks of the test's timer
};

// Passes every report on to the window and records what it saw. The reports come on the build's
// thread; what the window shows is read on the window's, in a call queued after the report's own.
class TWatchedReports final : public TBuildReports {
public:
    TWatchedReports(TBuildReports& window, QObject& context, TWatchRecord& record)
        : window_(window), context_(context), record_(record) {}
    void OnBuildStart() override { window_.SendStart(); }
    void OnBuildProgress(const TBuildStatus& status) override {
        window_.SendProgress(status);
        TWatchRecord* record = &record_;
        QMetaObject::invokeMethod(&context_, [record] {
            record->Texts.push_back(Form1->Caption().toStdString());
            record->TicksAtReport.push_back(record->Ticks);
        }, Qt::QueuedConnection);
    }
    void OnLevelDone(const TBuildStatus& status) override {
        window_.SendLevelDone(status);
        // Read once the build has ended.
        record_.Levels.emplace_back(std::to_string(status.Level), std::to_string(status.LevelCount));
    }
    bool Cancelled() override { return window_.Cancelled(); }

private:
    TBuildReports& window_;
    QObject& context_;
    TWatchRecord& record_;
};

}  // namespace

class FullBuildTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeBuildIsShownThenItsDatabaseAdvises() {
        // The window and its folder outlive the case: the next one plays on the database built here.
        dir_ = std::make_unique<TWorkingDir>();
        TWorkingDir& dir = *dir_;
        const TBuildRoutine standard = StandardBuild();
        // Lives on the window's thread; the build's thread only passes reports through it.
        QObject context;
        TWatchRecord watched;
        auto routine = [&](const std::filesystem::path& d, TBoard& board, TBuildReports& window) {
            TWatchedReports reports(window, context, watched);
            standard(d, board, reports);
        };
        // A timer of the window's thread, to see the event loop run while the build works.
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++watched.Ticks; });
        ticker.start(0);
        TScriptedDialogs* dialogs = nullptr;
        form_ = MakeForm(routine, dialogs);
        std::unique_ptr<TForm1>& form = form_;
        dialogs->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form));
        QVERIFY(StartUp(*form));
        ticker.stop();
        records_ = {watched.Texts, watched.TicksAtReport, watched.Levels};
        QVERIFY2(dialogs->Errors.isEmpty(), qPrintable(dialogs->Errors.join(QLatin1Char('\n'))));
        // The real build is the one correct table: its checksum is the one the window trusts.
        QCOMPARE(dialogs->Questions.size(), 1);
        QVERIFY(form->Database().Kind == TDatabaseState::TKind::Sound);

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

    // From the lower left corner, twelve moves from the goal as the tool's query says, the
    // best-move key B walks an optimal line: each press plays one move and brings the distance
    // down by one, in the window and in the database, until the goal; there B plays nothing and
    // says so. Ctrl+Z takes the whole line back.
    void theBestMoveKeyWalksFromTheLowerLeftCornerToTheGoal() {
        if (!form_ || !form_->Base) QSKIP("needs the window and the database of the case before");
        TForm1& form = *form_;
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const TBoard corner = LowerLeft();
        PressTo(form, corner);
        QCOMPARE(form.Caption(), QStringLiteral("12"));
        int presses = 0;
        for (int distance = 12; distance > 0; --distance) {
            QTest::keyClick(&form, Qt::Key_B);
            ++presses;
            QCOMPARE(CountPieces(form.Board), PieceCount);
            QCOMPARE(int(HufGet(*form.Base, PosToIndex(form.Board))), distance - 1);
            QCOMPARE(form.Caption(), QString::number(distance - 1));
        }
        QCOMPARE(presses, 12);
        QVERIFY(form.Board == GoalBoard());
        const QImage goal = form.grab().toImage();
        QTest::keyClick(&form, Qt::Key_B);
        QVERIFY(form.Board == GoalBoard());
        QCOMPARE(form.Caption(), QStringLiteral("0"));
        QCOMPARE(form.LastSaid(), QString::fromUtf8("Фишки уже в целевом углу f6–h8: ход не нужен"));
        QVERIFY(form.grab().toImage() == goal);
        for (int k = 0; k < 12; ++k) QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(form.Board == corner);
        QCOMPARE(form.Caption(), QStringLiteral("12"));
    }

    void closingTheWindowStopsTheRealBuildAndWritesNoFile() {
        TWorkingDir dir;
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(StandardBuild(), dialogs);
        dialogs->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form));
        QTimer::singleShot(0, form.get(), [&] { form->close(); });
        QVERIFY(StartUp(*form));
        QVERIFY(dialogs->Errors.isEmpty());
        QVERIFY(!form->Base);
        QVERIFY(std::filesystem::is_empty(dir.Path()));
        QTRY_VERIFY(!form->isVisible());
    }

    void cleanupTestCase() {
        form_.reset();
        dir_.reset();
    }

private:
    std::tuple<std::vector<std::string>, std::vector<int>, std::vector<std::pair<std::string, std::string>>> records_;
    std::unique_ptr<TWorkingDir> dir_;
    std::unique_ptr<TForm1> form_;
};

KVORLAN_UI_TEST_MAIN(FullBuildTest)
#include "FullBuildTest.moc"
