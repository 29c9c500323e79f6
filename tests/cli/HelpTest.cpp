// kvorlan-cli's help: each subcommand's help shows what that subcommand takes and nothing of the
// others', and every help is wrapped to the width it is given without losing a word.

#include <gtest/gtest.h>

#include <sstream>

#include "CliApp.h"
#include "HelpText.h"

using namespace kvorlan::cli;

namespace {

// The standard output of `kvorlan-cli args...` with the help wrapped to `width`; the run must
// succeed and write nothing on standard error.
std::string HelpOf(std::vector<std::string> args, int width = 80) {
    args.insert(args.begin(), "kvorlan-cli");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(static_cast<int>(argv.size()), argv.data(), in, out, err, false, width), 0);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> WordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const PositionSyntax = "nine square names c3..h8 in any order and case";
const char* const DataFolder = "$XDG_DATA_HOME/kvorlan/Kvorlan.dat";
const char* const CommandNames[] = {"build", "query", "solve", "review", "random", "verify", "stats"};

// Whether `help` lists `command` as a row of a command list: a line that starts with it after two
// blanks.
bool ListsCommand(const std::string& help, const std::string& command) {
    for (const std::string& line : Lines(help))
        if (line.rfind("  " + command + " ", 0) == 0) return true;
    return false;
}

}  // namespace

// Each subcommand's help names its own options and notes; the position syntax stands only under
// the subcommands that take a position, the data folder only under those that read the database,
// the seed's JSON form only under random.
TEST(Help, EachSubcommandShowsWhatBelongsToIt) {
    struct Case {
        const char* command;
        std::vector<std::string> says;
        std::vector<std::string> never;
    };
    const Case cases[] = {
        {"build",
         {"Usage: kvorlan-cli build [--db PATH] [--threads N]", "--db PATH", "--threads N", "130 or 143"},
         {"--index", "--json", "--seed", "SQUARES", PositionSyntax, DataFolder}},
        {"query",
         {"Usage: kvorlan-cli query [SQUARES...] [--index N] [--json] [--db PATH]", "--index N", PositionSyntax,
          DataFolder},
         {"--threads", "--seed", "--distance", "130 or 143"}},
        {"solve", {"--index N", "--json", PositionSyntax, DataFolder}, {"--threads", "--seed", "130 or 143"}},
        {"review",
         {"Usage: kvorlan-cli review [SQUARES MOVES...] [--index N] [--json] [--db PATH]", "standard input",
          PositionSyntax, DataFolder},
         {"--threads", "--seed", "--distance", "130 or 143"}},
        {"random",
         {"Usage: kvorlan-cli random --distance N [--seed S] [--json] [--db PATH] [--threads N]", "0..15",
          "string of decimal digits", "--threads N", DataFolder},
         {"--index", "SQUARES", PositionSyntax, "0..30", "130 or 143"}},
        {"verify", {"--threads N", "--json", DataFolder}, {"--index", "--seed", PositionSyntax, "130 or 143"}},
        {"stats", {"--threads N", "--json", DataFolder}, {"--index", "--seed", PositionSyntax, "130 or 143"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string help = HelpOf({c.command, "--help"}, 1000);
        EXPECT_TRUE(Has(help, "-h, --help")) << help;
        for (const std::string& s : c.says) EXPECT_TRUE(Has(help, s)) << s << "\n" << help;
        for (const std::string& s : c.never) EXPECT_FALSE(Has(help, s)) << s << "\n" << help;
        // The other subcommands are not listed under this one.
        for (const char* other : CommandNames)
            if (std::string(other) != c.command) {
                EXPECT_FALSE(ListsCommand(help, other)) << other;
            }
    }
    const std::string top = HelpOf({"--help"}, 1000);
    for (const char* command : CommandNames) EXPECT_TRUE(ListsCommand(top, command)) << command;
    for (const char* s : {"-V, --version", "COMMAND --help"}) EXPECT_TRUE(Has(top, s)) << s;
    for (const char* s : {"--threads", "--seed", "--index", PositionSyntax}) EXPECT_FALSE(Has(top, s)) << s;
}

// At every width each line fits (but for a word longer than the line), the words are those of the
// unwrapped help in the same order, and a wide terminal gets lines longer than a narrow one's.
TEST(Help, WrapsToTheWidthWithoutLosingAWord) {
    std::vector<std::vector<std::string>> runs = {{"--help"}};
    for (const char* command : CommandNames) runs.push_back({command, "--help"});
    for (const auto& args : runs) {
        SCOPED_TRACE(args.front());
        const std::vector<std::string> words = WordsOf(HelpOf(args, 100000));
        for (const int width : {MinHelpWidth, 57, 80, 132}) {
            SCOPED_TRACE(width);
            const std::string help = HelpOf(args, width);
            EXPECT_EQ(WordsOf(help), words);
            std::size_t longest = 0;
            for (const std::string& line : Lines(help)) {
                longest = std::max(longest, line.size());
                if (WordsOf(line).size() > 1) {
                    EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << line;
                }
            }
            // The help fills the width: some line reaches past the next narrower width tried.
            EXPECT_GT(longest, static_cast<std::size_t>(width) * 3 / 4) << help;
        }
    }
    // Narrower than the narrowest width, the help keeps that width.
    EXPECT_EQ(HelpOf({"query", "--help"}, 10), HelpOf({"query", "--help"}, MinHelpWidth));
}

// Breaking text into lines: at blanks only, within the width, with the indents asked for.
TEST(Help, WrappedBreaksAtBlanks) {
    struct Case {
        std::string text;
        int width, indent, first;
        std::string expected;
    };
    const Case cases[] = {
        {"one two three", 80, 0, 0, "one two three\n"},
        {"one two three", 7, 0, 0, "one two\nthree\n"},
        {"one two three", 8, 2, 0, "one two\n  three\n"},
        {"one two three", 9, 2, 4, "one\n  two\n  three\n"},
        {"a verylongword b", 5, 0, 0, "a\nverylongword\nb\n"},
        {"  spaced   out  ", 80, 0, 0, "spaced out\n"},
        {"", 80, 0, 0, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.width));
        EXPECT_EQ(Wrapped(c.text, c.width, c.indent, c.first), c.expected);
    }
}
