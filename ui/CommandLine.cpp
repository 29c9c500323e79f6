/*
 * Turns the argument list into an action for the program to carry out; nothing here prints or
 * exits. ParseCommandLine serves two looks: the first acts on help and version alone, the second
 * reads the remaining options and stops at the first it can't accept, with a message made by
 * Refused. WithoutQtOptions prepares the list for a second look that comes before Qt has removed
 * its own options. NoDisplayMessage stands apart and judges only whether a window can be tried.
 */
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/Printable.h"

namespace kvorlan {

namespace {

// This list of options is kept by hand: an option added to ParseCommandLine has to be added here
// too.
const char* const HelpText =
    "Usage: kvorlan [OPTION]\n"
    "The Kvorlan move advisor: set up a position of the nine-piece corner puzzle by clicking\n"
    "squares; the window shows its distance to the corner f6..h8, every legal move with the\n"
    "game's total after it, and the best total on each piece.\n"
    "\n"
    "The distance database is Kvorlan.dat in the working directory, or with --user-data in\n"
    "the user's data folder, $XDG_DATA_HOME/kvorlan (by default ~/.local/share/kvorlan), as\n"
    "the desktop menu starts it. Without a database the window offers the other place's\n"
    "if it has one, else to build it (a few seconds), in the user's data folder when the\n"
    "working directory cannot take the file.\n"
    "\n"
    "  --lang LANG    the window's language: en (English) or ru (Russian); without it the\n"
    "                 user's language (LANGUAGE, LANG): Russian for Russian, English for\n"
    "                 any other, Russian under the C locale\n"
    "  --user-data    keep the database in the user's data folder\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit (-v too)\n"
    "\n"
    "Qt's own options, such as -platform NAME, are accepted too. Without a display, use\n"
    "kvorlan-cli (kvorlan-cli --help).\n";

// A refusal of the command line with `what`, pointing at the help.
TCommandLine Refused(const std::string& what) {
    // The braces fill Action and Text in the order of their declaration; Language and UserData
    // keep their defaults. `what` goes in as it stands, so callers pass user input through
    // Printable first.
    return {TCommandLine::TAction::Error, "kvorlan: " + what + " (see kvorlan --help)\n"};
}

// Qt's own options (QGuiApplication, QApplication and the X11 platform), by whether a value follows.
constexpr std::array<std::string_view, 20> QtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry", "geometry",
    "qwindowicon", "icon", "qwindowtitle", "title", "session", "display", "name", "style", "stylesheet", "visual",
    "ncols", "im", "inputstyle"};
// These take no value, so the argument after one is judged on its own. A name moved to the other
// table would swallow that argument.
constexpr std::array<std::string_view, 6> QtFlags = {"reverse", "widgetcount", "nograb", "dograb", "sync",
                                                     "testability"};

bool Among(std::string_view name, auto const& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Kept arguments stay in their order and spelling, dashes included, because ParseCommandLine
// compares whole strings.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args) {
    std::vector<std::string> left;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string_view name = args[k];
        // Empty strings, a lone "-", a bare "--" and words without a dash can't be Qt options;
        // they stay, to be judged later.
        if (name.size() < 2 || name[0] != '-' || name == "--") {
            left.push_back(args[k]);
            continue;
        }
        // One or two dashes are cut off, so "-style" and "--style" are both looked up as "style".
        name.remove_prefix(name.rfind("--", 0) == 0 ? 2 : 1);
        const std::size_t equals = name.find('=');
        if (equals != std::string_view::npos) {
            // Only options that take a value may carry one after "=": "-style=NAME" is dropped,
            // while "-reverse=1" stays.
            if (!Among(name.substr(0, equals), QtOptionsWithValue)) left.push_back(args[k]);
        } else if (Among(name, QtOptionsWithValue)) {
            // The next argument is dropped whatever it looks like. When the option stands last, k
            // moves past the end and the loop simply stops.
            ++k;  // its value
        } else if (!Among(name, QtFlags)) {
            left.push_back(args[k]);
        }
    }
    return left;
}

TCommandLine ParseCommandLine(const std::vector<std::string>& args, bool qtTookOptions) {
    // The whole list is searched before anything is refused, so help and version work even after
    // an unknown argument. If both are given, the first one decides.
    for (const std::string& a : args) {
        if (a == "-h" || a == "--help") return {TCommandLine::TAction::Help, HelpText};
        // -V as kvorlan-cli has it, -v as Qt programs have it.
        if (a == "-V" || a == "-v" || a == "--version") return {TCommandLine::TAction::Version, std::string("kvorlan ") + KVORLAN_VERSION + "\n"};
    }
    // An empty result means Run with no choices made; Qt's options may still be in the list and
    // would be refused below.
    if (!qtTookOptions) return {};
    TCommandLine line;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        std::string code;
        if (a == "--user-data") {
            line.UserData = true;
            continue;
        }
        if (a == "--lang") {
            // Without this check the step to the next argument would read past the end of the
            // list.
            if (k + 1 == args.size()) return Refused("--lang needs a language: en or ru");
            // Moves k onto the code, so the loop's own step goes on after it.
            code = args[++k];
        } else if (a.rfind("--lang=", 0) == 0) {
            // 7 is the length of "--lang=": "--lang=ru" leaves "ru", and "--lang=" leaves an empty
            // code that goes through the same lookup.
            code = a.substr(7);
        } else {
            return Refused("unknown argument \"" + Printable(a) + "\"");
        }
        const auto language = LanguageOfCode(code);
        if (!language) return Refused("unknown language \"" + Printable(code) + "\" for --lang; choose en or ru");
        // A repeated --lang overwrites the earlier choice, so the last one holds; each code must
        // still be a known one.
        line.Language = *language;
    }
    return line;
}

std::string NoDisplayMessage(const std::vector<std::string>& args, const char* platform, const char* x11Display,
                             const char* waylandDisplay) {
    // An environment variable that is set but empty counts as not set, like one that is missing
    // (null).
    const auto given = [](const char* value) { return value != nullptr && *value != '\0'; };
    if (given(platform) || given(x11Display) || given(waylandDisplay)) return "";
    for (const std::string& a : args)
        if (a == "-platform" || a == "--platform" || a.rfind("-platform=", 0) == 0) return "";
    return "kvorlan: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); start it "
           "in a graphical session, or use the terminal tool: kvorlan-cli --help\n";
}

}  // namespace kvorlan
