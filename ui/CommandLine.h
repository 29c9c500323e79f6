#pragma once
// The window program's own command-line options: --help and --version, read before a display is
// opened so that both work on a machine without one, the window's language, --user-data,
// and anything else refused.

#include <optional>
#include <string>
#include <vector>

#include "Language.h"

namespace kvorlan {

// What the program does with its arguments.
struct TCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction Action = TAction::Run;
    std::string Text;  // what to print: the help, the version line or the error
    std::optional<TLanguage> Language = std::nullopt;  // the window's language (--lang); none: the user's locale decides
    bool UserData = false;  // --user-data: keep the database in the user's data folder
};

// Reads the arguments (without the program name) that are left once Qt has taken its own options
// (-platform, -style, ...); `qtTookOptions` is false for the first look, before Qt has seen them,
// when only --help and --version are acted on and everything else waits for the second look.
// "--lang CODE" and "--lang=CODE" choose the language.
TCommandLine ParseCommandLine(const std::vector<std::string>& args, bool qtTookOptions);

// `args` less the options Qt takes itself (-platform NAME, -style=NAME, -reverse, ..., with one
// dash or two) and their values, so that the program's own options can be judged before Qt has
// started, as on a machine without a display.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args);

// The message for a start without anywhere to open the window: no platform chosen (by `platform`,
// the QT_QPA_PLATFORM setting, or a -platform argument in `args`) and neither an X display nor a
// Wayland one named; empty when the window can be tried. Qt itself would abort with a message
// about plugins.
std::string NoDisplayMessage(const std::vector<std::string>& args, const char* platform, const char* x11Display,
                             const char* waylandDisplay);

}  // namespace kvorlan
