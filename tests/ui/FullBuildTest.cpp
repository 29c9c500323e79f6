// The window with the real builder: the whole build shown in the window, then advice from the
// database it wrote; and a build stopped by closing the window. The program then runs the cases
// of PracticeFullTest.cpp on the database built here, so that the whole build is made once.

#include <QRegularExpression>
#include <QTimer>

#include "KnownTable.h"
#include "PlainAdvice.h"
#include "Sha256.h"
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

        // The file, complete and byte for byte the correct table, so that its bytes can stand for
        // the distances below.
        const std::string bytes = ReadFile(dir.BaseFile());
        QCOMPARE(bytes.size(), std::size_t(PositionCount));
        QCOMPARE(Sha256Hex(bytes), std::string(KnownSignature));
        std::filesystem::copy_file(dir.BaseFile(), BuiltBaseFolder() / BaseFileName);
        // One report per 131,072 labels, 718 in all, the window's caption showing the last: the
        // 94,109,696th label, reached on level 14.
        const auto& [texts, ticks, levels] = records_;
        QCOMPARE(texts.size(), std::size_t(718));
        QCOMPARE(form->Caption(), QString::fromStdString(texts.back()));
        const QRegularExpression last(QString::fromUtf8("^Создание базы \\(14\\): 99[.,]96%   \\d.+$"));
        QVERIFY2(last.match(form->Caption()).hasMatch(), qPrintable(form->Caption()));
        // The window handled its events during the build, not only at its end.
        QVERIFY(ticks.back() > ticks.front());
        // One row per level with the level's count: the known rows, 27 and 395 first, the last one
        // empty, reported and shown; together they count every position once.
        QCOMPARE(levels.size(), KnownLevelRows.size());
        std::int64_t reached = 0;
        for (std::size_t k = 0; k < levels.size(); ++k) {
            const std::string level = std::to_string(k + 1), count = std::to_string(KnownLevelRows[k]);
            QCOMPARE(levels[k], std::make_pair(level, count));
            QCOMPARE(form->StringGrid1->Cell(1, int(k)), QString::fromStdString(level));
            QCOMPARE(form->StringGrid1->Cell(0, int(k)), QString::fromStdString(count));
            reached += form->StringGrid1->Cell(0, int(k)).toLongLong();
        }
        QCOMPARE(reached, std::int64_t(PositionCount));
        QCOMPARE(form->StringGrid1->ColWidth(0), 68);
        QCOMPARE(form->StringGrid1->ColWidth(1), 18);
        // The board holds a real position from the farthest level, and the window shows it.
        QCOMPARE(CountPieces(form->Board), PieceCount);
        QVERIFY(ShowsPieces(form->BoardWidget->Image(), form->Board));

        // Advice from the loaded database: the goal corner scores 2 everywhere.
        QVERIFY(form->Base);
        PressTo(*form, GoalBoard());
        QCOMPARE(form->Caption(), QStringLiteral("0"));
        for (int row = 0; row < form->StringGrid1->RowCount(); ++row)
            QCOMPARE(form->StringGrid1->Cell(1, row), QStringLiteral("2"));
        // The lower left corner lies twelve moves from the goal; its table holds every move with
        // the file's distance after it plus one, in the exchange sort's order, the best first at 12.
        PressTo(*form, LowerLeft());
        QCOMPARE(form->Caption(), QStringLiteral("12"));
        const TPlainAdvice expected = PlainAdvice(LowerLeft(), [&](std::int32_t index) {
            return int{static_cast<std::uint8_t>(bytes[static_cast<std::size_t>(index)])};
        });
        QCOMPARE(expected.Distance, 12);
        QCOMPARE(form->StringGrid1->RowCount(), int(expected.Rows.size()));
        for (int row = 0; row < form->StringGrid1->RowCount(); ++row) {
            QCOMPARE(form->StringGrid1->Cell(0, row), QString::fromStdString(expected.Rows[std::size_t(row)].first));
            QCOMPARE(form->StringGrid1->Cell(1, row), QString::number(expected.Rows[std::size_t(row)].second));
        }
        QCOMPARE(form->StringGrid1->Cell(1, 0), QStringLiteral("12"));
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
        // At the goal B changes nothing but the note under the board, which says why.
        const QImage goal = WithoutNoteLine(form, form.grab().toImage());
        QTest::keyClick(&form, Qt::Key_B);
        QVERIFY(form.Board == GoalBoard());
        QCOMPARE(form.Caption(), QStringLiteral("0"));
        QCOMPARE(form.LastSaid(), QString::fromUtf8("Фишки уже в целевом углу f6–h8: ход не нужен"));
        QCOMPARE(form.NoteLineText(), form.LastSaid());
        QVERIFY(WithoutNoteLine(form, form.grab().toImage()) == goal);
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

int RunPracticeFullTest(int argc, char** argv);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const kvorlan::test::TPrivateDataHome dataHome;
    QApplication application(argc, argv);
    kvorlan::SetUpApplication();
    int status = 0;
    {
        FullBuildTest tests;
        status = QTest::qExec(&tests, argc, argv);
    }
    return RunPracticeFullTest(argc, argv) != 0 ? 1 : status;
}

#include "FullBuildTest.moc"
