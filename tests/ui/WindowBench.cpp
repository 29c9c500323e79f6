// Measures the window (not a test): the start-up with the real build and load, how often the
// window's event loop runs during the build and its longest pause, the cost of one press on the
// board (toggle, repaint, evaluate), and later start-ups that load the file the build wrote.
//   ui_bench [PRESSES]

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplication();
    const int presses = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    TWorkingDir dir;
    QElapsedTimer clock;
    qint64 lastTick = 0, longestGap = 0;
    int ticks = 0;
    const TBuildRoutine standard = StandardBuild();
    // A timer of the window's thread, ticking whenever its event loop runs while the build's
    // thread works.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        ++ticks;
    });
    const TBuildRoutine routine = standard;
    TScriptedDialogs* dialogs = nullptr;
    auto form = MakeForm(routine, dialogs);
    dialogs->Answers = {true};
    form->FirstActivate = false;
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) return 1;
    form->FirstActivate = true;

    QElapsedTimer startUp;
    startUp.start();
    ticker.start(0);
    clock.start();
    if (!StartUp(*form)) return 1;
    ticker.stop();
    std::printf("start-up with build and load: %.2f s\n", double(startUp.nsecsElapsed()) / 1e9);
    std::printf("event loop ran %d times during the build, longest pause %.1f ms\n", ticks, double(longestGap) / 1e6);
    for (const QString& error : dialogs->Errors) std::fprintf(stderr, "%s\n", qPrintable(error));

    // Eight pieces of the lower left corner; every other press on e5 makes nine and evaluates.
    PressTo(*form, BoardFromSquares({"c3", "d3", "e3", "c4", "d4", "e4", "c5", "d5"}));
    const QPoint e5 = SquareCentre(ParseSquare("e5"));
    QElapsedTimer timer;
    timer.start();
    for (int k = 0; k < presses; ++k) QTest::mouseClick(form->BoardWidget, Qt::LeftButton, {}, e5);
    std::printf("press on e5, alternating nine and eight pieces: %.1f us each over %d presses\n",
                double(timer.nsecsElapsed()) / 1e3 / presses, presses);

    // Later starts find the file: the start-up is the load of the database and its spot check.
    std::vector<double> loads;
    for (int k = 0; k < 5; ++k) {
        TScriptedDialogs* later = nullptr;
        auto again = MakeForm(standard, later);
        if (!ShowHoldingStartUp(*again)) return 1;
        QElapsedTimer load;
        load.start();
        if (!StartUp(*again)) return 1;
        loads.push_back(double(load.nsecsElapsed()) / 1e6);
        if (again->Database().Kind != TDatabaseState::TKind::Sound || !later->Errors.isEmpty()) {
            std::fprintf(stderr, "the built database did not load as sound\n");
            return 1;
        }
    }
    std::sort(loads.begin(), loads.end());
    std::printf("start-up with the database present (load and spot check): min %.1f ms, median %.1f ms over %zu starts\n",
                loads.front(), loads[loads.size() / 2], loads.size());
    return dialogs->Errors.isEmpty() ? 0 : 1;
}
