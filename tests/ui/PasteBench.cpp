// Measures pasting a line (not a test): how long Ctrl+V keeps the window busy replaying a line of
// N moves, in edit mode and in play mode with the advice hidden (the coach panel listing every
// move, the journal taking each one), for lengths up to the paste's bound.
//   ui_paste_bench [MOVES...]

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CoachPanel.h"
#include "UiTestSupport.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// The goal corner, then one of its pieces stepped out and back again until `moves` are made.
QString BackAndForth(int moves) {
    QString text = QStringLiteral("f6g6h6f7g7h7f8g8h8");
    for (int k = 0; k < moves; ++k) text += k % 2 == 0 ? QStringLiteral(" f6e6") : QStringLiteral(" e6f6");
    return text;
}

// The seconds one paste of `moves` moves takes in a fresh window, in play mode with the advice
// hidden when `play`, journalling the line there when `journal`.
double PasteSeconds(int moves, bool play, bool journal) {
    TWorkingDir dir;
    TScriptedDialogs* dialogs = nullptr;
    auto form = ActiveWindow({}, dialogs);
    if (!form) {
        std::fprintf(stderr, "the window did not come up\n");
        std::exit(1);
    }
    TScratchDir journalDir;
    if (journal) form->JournalPath = journalDir / "journal.sqlite";
    TrustStore(*form);
    FillAround(*form->Base, GoalBoard(), 0, [](std::int32_t index) { return 1 + index % 2; });
    if (play) {
        form->ToggleAdvice();
        form->SetPlayMode(true);
    }
    QGuiApplication::clipboard()->setText(BackAndForth(moves));
    QElapsedTimer timer;
    timer.start();
    form->PastePosition();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (form->Line().Made() != moves) {
        std::fprintf(stderr, "the line of %d moves was not replayed: %s\n", moves, qPrintable(form->LastSaid()));
        std::exit(1);
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpApplication();
    std::vector<int> lengths;
    for (int k = 1; k < argc; ++k) lengths.push_back(std::max(1, std::atoi(argv[k])));
    if (lengths.empty()) lengths = {200, 1'000, 10'000};
    std::printf("%8s %10s %16s %10s %14s\n", "moves", "edit s", "play unjournalled", "play s", "play us/move");
    for (const int moves : lengths) {
        const double edit = PasteSeconds(moves, false, false);
        const double quiet = PasteSeconds(moves, true, false);
        const double play = PasteSeconds(moves, true, true);
        std::printf("%8d %10.3f %16.3f %10.3f %14.1f\n", moves, edit, quiet, play, play * 1e6 / moves);
    }
    return 0;
}
