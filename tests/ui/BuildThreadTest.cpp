// The build on its own thread: the window paints, words the caption and fills the level rows while
// the builder works, and a close during the build stops it at once and ends the program.

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Counts the paint events a widget handles.
class TPaintCounter final : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

}  // namespace

class BuildThreadTest : public QObject {
    Q_OBJECT

private slots:
    void init() { dir_ = std::make_unique<TWorkingDir>(); }
    void cleanup() { dir_.reset(); }

    // A build that goes on reporting until the test lets it finish: meanwhile the window handles
    // paints and shows the builder's position, the report's caption and the level's row.
    void aPaintIsHandledWhileABuildRuns() {
        std::atomic<bool> release{false};
        std::atomic<int> reports{0};
        auto routine = [&](const std::filesystem::path&, TBoard& board, TBuildReports& sent) {
            sent.SendStart();
            board = LowerLeft();
            sent.SendLevelDone({1, 0, 27, PositionCount, 0.0});
            for (std::int64_t k = 1; !release.load(); ++k) {
                sent.SendProgress(ProgressAt(2, k * ProgressInterval, 3));
                ++reports;
                if (sent.Cancelled()) throw TBuildCancelled();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(routine, dialogs);
        dialogs->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form));
        TPaintCounter counter;
        form->installEventFilter(&counter);
        form->FormActivate();
        // FormActivate has returned with the build under way.
        QVERIFY(form->Building());
        QVERIFY(form->StartingUp());
        QTRY_VERIFY(reports.load() >= 3);
        const int before = counter.Paints;
        form->update();
        QTRY_VERIFY(counter.Paints > before);
        QVERIFY(form->Building());
        QVERIFY(ShowsPieces(form->grab().toImage(), LowerLeft()));
        QVERIFY(form->Caption().startsWith(QString::fromUtf8("Создание базы (2): ")));
        QVERIFY(form->Caption().endsWith(QStringLiteral("%   00:00:03")));
        QCOMPARE(form->StringGrid1->Cell(0, 0), QStringLiteral("27"));
        QCOMPARE(form->StringGrid1->Cell(1, 0), QStringLiteral("1"));
        // The user's board is not the builder's.
        QCOMPARE(form->Board, EmptyBoard);
        release = true;
        QVERIFY(FinishStartUp(*form));
        QVERIFY(!form->Building());
        // After the build: the builder's last position under the last progress caption.
        QCOMPARE(form->Board, LowerLeft());
        QCOMPARE(form->Caption(), BuildProgressCaption(ProgressAt(2, reports.load() * ProgressInterval, 3)));
    }

    // The real builder, closed at its first progress report: the window goes within a second, the
    // builder having stopped at its next chunk, and with it the last window that keeps the program
    // running; no file is left.
    void closingTheWindowDuringABuildEndsTheProgramWithinASecond() {
        TScriptedDialogs* dialogs = nullptr;
        auto form = MakeForm(StandardBuild(), dialogs);
        dialogs->Answers = {true};
        QVERIFY(ShowHoldingStartUp(*form));
        form->FormActivate();
        QTRY_VERIFY_WITH_TIMEOUT(form->Caption().startsWith(QString::fromUtf8("Создание базы")), 60'000);
        QVERIFY(form->Building());
        QElapsedTimer clock;
        clock.start();
        form->close();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 1000);
        const qint64 took = clock.elapsed();
        QVERIFY2(took < 1000, qPrintable(QStringLiteral("%1 ms").arg(took)));
        // No window is left on screen: the program's event loop ends with the last one.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        for (const QWindow* window : QGuiApplication::topLevelWindows()) QVERIFY(!window->isVisible());
        QVERIFY(!form->Building());
        QVERIFY(dialogs->Errors.isEmpty());
        QVERIFY(std::filesystem::is_empty(dir_->Path()));
    }

private:
    std::unique_ptr<TWorkingDir> dir_;
};

KVORLAN_UI_TEST_MAIN(BuildThreadTest)
#include "BuildThreadTest.moc"
