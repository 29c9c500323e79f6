// The program entry: answers --help and --version, starts the application in the chosen language,
// shows the window and runs the event loop until the window is closed.

#include <QApplication>
#include <QThreadPool>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ThreadRoom.h"
#include "Identity.h"
#include "Translations.h"
#include "Unit1.h"

namespace {

// The arguments after the program name.
std::vector<std::string> Arguments(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

// Prints what the command line asks for; returns the exit status, or -1 to go on and run.
int Answer(const kvorlan::TCommandLine& line) {
    using TAction = kvorlan::TCommandLine::TAction;
    switch (line.Action) {
        case TAction::Run: return -1;
        case TAction::Help:
        case TAction::Version: std::fputs(line.Text.c_str(), stdout); return 0;
        case TAction::Error: std::fputs(line.Text.c_str(), stderr); return 2;
    }
    return -1;
}

// Puts the window's language in force; without its translation the window goes on in Russian,
// its own language, after saying so.
void UseChosenLanguage(kvorlan::TLanguage language) {
    if (kvorlan::UseLanguage(language)) return;
    const QString message = QStringLiteral("kvorlan: the translation %1.qm is not installed (looked in %2); the "
                                           "window stays in Russian\n")
                                .arg(kvorlan::TranslationFileName(language),
                                     kvorlan::TranslationDirs().join(QStringLiteral(", ")));
    std::fputs(message.toLocal8Bit().constData(), stderr);
}

}  // namespace

int main(int argc, char** argv) {
    if (const int status = Answer(kvorlan::ParseCommandLine(Arguments(argc, argv), false)); status >= 0) return status;
    if (const std::string message = kvorlan::NoDisplayMessage(Arguments(argc, argv), std::getenv("QT_QPA_PLATFORM"),
                                                               std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
        !message.empty()) {
        // A command line that would be refused with a display is refused without one too.
        if (const int status = Answer(kvorlan::ParseCommandLine(kvorlan::WithoutQtOptions(Arguments(argc, argv)), true));
            status >= 0)
            return status;
        std::fputs(message.c_str(), stderr);
        return 1;
    }
    // A file size limit lowered during a build makes the save's write fail with EFBIG, which is
    // reported and removes the temporary file, instead of killing the window with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    if (kvorlan::ThreadRoom(kvorlan::ThreadsTheWindowNeeds) < kvorlan::ThreadsTheWindowNeeds) {
        std::fputs(kvorlan::NoThreadRoomMessage().c_str(), stderr);
        return 1;
    }
    QApplication application(argc, argv);
    // Qt draws an image in pieces on its shared pool, a thread for each core; where the limit
    // leaves room only for the threads counted above, a piece whose thread cannot start keeps the
    // first paint waiting for ever. The pool's one thread is the one that draws.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    const kvorlan::TCommandLine line = kvorlan::ParseCommandLine(Arguments(argc, argv), true);
    if (const int status = Answer(line); status >= 0) return status;
    kvorlan::SetUpApplication();
    // Asked for on the command line, or chosen in the window before, or the one the user's locale
    // speaks.
    const kvorlan::TWindowSettings kept = kvorlan::TWindowSettings::Load();
    UseChosenLanguage(kvorlan::StartLanguage(line.Language, kept.Language));
    kvorlan::TForm1 form(kvorlan::StandardBuild(), std::make_unique<kvorlan::TMessageBoxDialogs>());
    form.KeepInUserData = line.UserData;
    form.KeepSettings = true;
    form.JournalPath = kvorlan::UserJournalPath();
    form.RestoreSettings(kept);
    kvorlan::Form1 = &form;
    form.show();
    return application.exec();
}
