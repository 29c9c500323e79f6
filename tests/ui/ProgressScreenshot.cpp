// Takes the progress window's picture for the documentation, on its games page: a journal of a
// player's first sixty games, read by the window from a scratch journal.
//   ui_progress_screenshot OUTPUT_DIR
// Writes OUTPUT_DIR/progress.png.

#include <QTabWidget>
#include <cstdio>

#include "FramedPicture.h"
#include "journal/Journal.h"
#include "ProgressWindow.h"
#include "SampleGames.h"
#include "TableLevels.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KVORLAN_SCREEN_FILE);
    QApplication application(argc, argv);
    SetUpApplication();
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_progress_screenshot OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(argv[1]);
    TScratchDir dir;
    TJournalOpen opened = OpenJournal(dir / "journal.sqlite");
    if (!opened.Journal) return 1;
    opened.Journal->Import({SampleGames(60, 3), {}});
    TProgressWindow window(*opened.Journal, TableLevels);
    window.resize(960, 600);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    window.Tabs().setCurrentIndex(0);
    QApplication::processEvents();
    return Save(Framed(window.grab().toImage(), window.windowTitle()), out / "progress.png") ? 0 : 1;
}
