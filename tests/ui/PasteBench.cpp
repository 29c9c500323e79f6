// Measures pasting a line (not a test): how long Ctrl+V keeps the window busy replaying a line of
// N moves, in edit mode and in play mode with the advice hidden (the coach panel listing every
// move, the journal taking each one), for lengths up to the paste's bound; then in a window with
// the real table, built first (a few seconds), whose every position shown is checked.
//   ui_paste_bench [MOVES...]

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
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

// Answers the start-up's question Yes: the real table is built.
class TYesDialogs final : public TDialogs {
public:
    bool Confirm(QWidget*, const QString&) override { return true; }
    void ShowError(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void Inform(QWidget*, const QString&, const QString&) override {}
};

// The seconds of one paste of `moves` moves in play mode with the advice hidden, journalled, in a
// window with the real table, which checks the neighbourhood of every position it shows.
double RealTablePasteSeconds(TForm1& form, int moves) {
    form.ChangePosition(EmptyBoard);
    QGuiApplication::clipboard()->setText(BackAndForth(moves));
    QElapsedTimer timer;
    timer.start();
    form.PastePosition();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (form.Line().Made() != moves || form.Database().Kind != TDatabaseState::TKind::Sound) {
        std::fprintf(stderr, "the line of %d moves was not replayed: %s\n", moves, qPrintable(form.LastSaid()));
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
    std::printf("the best of three pastes, in seconds:\n%8s %10s %16s %10s %14s\n", "moves", "edit s", "play unjournalled", "play s", "play us/move");
    for (const int moves : lengths) {
        // The best of three, on a machine that other work shares.
        double edit = 1e9, quiet = 1e9, play = 1e9;
        for (int k = 0; k < 3; ++k) {
            edit = std::min(edit, PasteSeconds(moves, false, false));
            quiet = std::min(quiet, PasteSeconds(moves, true, false));
            play = std::min(play, PasteSeconds(moves, true, true));
        }
        std::printf("%8d %10.3f %16.3f %10.3f %14.1f\n", moves, edit, quiet, play, play * 1e6 / moves);
    }
    // The same in a window with the real table, built first.
    TWorkingDir dir;
    TScratchDir journal;
    TForm1 form(StandardBuild(), std::make_unique<TYesDialogs>());
    form.JournalPath = journal / "journal.sqlite";
    form.show();
    if (!StartUp(form)) return 1;
    form.ToggleAdvice();
    form.SetPlayMode(true);
    std::printf("with the real table, in play mode, journalled:\n%8s %10s %14s\n", "moves", "s", "us/move");
    for (const int moves : lengths) {
        double seconds = 1e9;
        for (int k = 0; k < 3; ++k) seconds = std::min(seconds, RealTablePasteSeconds(form, moves));
        std::printf("%8d %10.3f %14.1f\n", moves, seconds, seconds * 1e6 / moves);
    }
    return 0;
}
