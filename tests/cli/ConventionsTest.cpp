// kvorlan-cli's conventions as a program: failed writes to standard output, decimal-only numbers,
// options before the subcommand, and messages that stay one line of valid UTF-8.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <nlohmann/json.hpp>

#include "CliTestSupport.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

TRunResult Cli(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    return RunProgram(KVORLAN_CLI_PATH, args, dir);
}

// Whether `text` is valid UTF-8 (shortest forms, no surrogates, nothing past U+10FFFF), checked
// here by the bit patterns alone.
bool ValidUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > text.size()) return false;
        std::uint32_t code = n == 1 ? b : b & (0x7Fu >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 0x2) return false;
            code = code << 6 | (c & 0x3Fu);
        }
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

const std::string Goal = "f6g6h6f7g7h7f8g8h8";

}  // namespace

// Output that cannot be written is a failure: status 1 and one line on standard error saying why,
// whether standard output is a full device or closed.
TEST(Conventions, FailedWritesToStandardOutputAreStatusOne) {
    TScratchDir dir;
    WriteSparseBase(dir / "Kvorlan.dat", TwoMoveNeighbourhood());
    const std::vector<std::vector<std::string>> commands = {
        {"query", Goal},
        {"query", Goal, "--json"},
        {"solve", "--json", "e6g6h6e7g7h7f8g8h8"},
        {"solve", Goal},
        {"--help"},
        {"query", "--help"},
        {"--version"},
    };
    const std::pair<TStdout, std::string> targets[] = {
        {TStdout::DevFull, "kvorlan-cli: cannot write to standard output: No space left on device\n"},
        {TStdout::Closed, "kvorlan-cli: cannot write to standard output: it is closed\n"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(::testing::PrintToString(args));
        ASSERT_EQ(Cli(args, dir.Path()).Status, 0);
        for (const auto& [target, message] : targets) {
            const TRunResult r = RunProgramWithStdout(KVORLAN_CLI_PATH, args, dir.Path(), target);
            EXPECT_EQ(r.Status, 1);
            EXPECT_EQ(r.Err, message);
        }
    }
    // Nothing the program opened took the closed descriptor's place.
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Kvorlan.dat"});
}

// Argument faults are wrong usage, said in one line of the tool's own words with the help to
// read; numbers are decimal digits only.
TEST(Conventions, ArgumentFaultsReadLikeTheTool) {
    TScratchDir dir;
    WriteSparseBase(dir / "Kvorlan.dat", TwoMoveNeighbourhood());
    const std::string notIndex = " is not a decimal index 0..94143279; try 'kvorlan-cli query --help'\n";
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"query", "--index", "0x10"}, "kvorlan-cli: --index: \"0x10\"" + notIndex},
        {{"query", "--index", "1e3"}, "kvorlan-cli: --index: \"1e3\"" + notIndex},
        {{"query", "--index", "+5"}, "kvorlan-cli: --index: \"+5\"" + notIndex},
        {{"query", "--index", " 5"}, "kvorlan-cli: --index: \" 5\"" + notIndex},
        {{"query", "--index", "abc"}, "kvorlan-cli: --index: \"abc\"" + notIndex},
        {{"query", "--index", "-1"}, "kvorlan-cli: --index: \"-1\"" + notIndex},
        {{"query", "--index", "94143280"},
         "kvorlan-cli: --index: 94143280 is out of range: the index runs from 0 to 94143279; try 'kvorlan-cli query --help'\n"},
        {{"query", "--index", "99999999999999999999999"},
         "kvorlan-cli: --index: 99999999999999999999999 is out of range: the index runs from 0 to 94143279; try "
         "'kvorlan-cli query --help'\n"},
        {{"build", "--threads", "0x4"},
         "kvorlan-cli: --threads: \"0x4\" is not a decimal thread count 1..1024; try 'kvorlan-cli build --help'\n"},
        {{"random", "--distance", "0x5"},
         "kvorlan-cli: --distance: \"0x5\" is not a decimal distance 0..15; try 'kvorlan-cli random --help'\n"},
        {{"random", "--distance", "+5"},
         "kvorlan-cli: --distance: \"+5\" is not a decimal distance 0..15; try 'kvorlan-cli random --help'\n"},
        {{"random", "--distance", " 5"},
         "kvorlan-cli: --distance: \" 5\" is not a decimal distance 0..15; try 'kvorlan-cli random --help'\n"},
        {{"random", "--distance", "16"},
         "kvorlan-cli: --distance: 16 is out of range: the distance runs from 0 to 15; try 'kvorlan-cli random --help'\n"},
        // A missing number is named by the option's own type name alone.
        {{"query", "--index"}, "kvorlan-cli: --index needs a value (N); try 'kvorlan-cli query --help'\n"},
        {{"build", "--threads"}, "kvorlan-cli: --threads needs a value (N); try 'kvorlan-cli build --help'\n"},
        {{"bogus", "--version"},
         "kvorlan-cli: unknown subcommand \"bogus\": use one of build, query, solve, review, random, verify, stats, journal; try 'kvorlan-cli --help'\n"},
        {{"query", "--jsn", Goal}, "kvorlan-cli: unknown option \"--jsn\" for query; try 'kvorlan-cli query --help'\n"},
        {{"stats", "extra"},
         "kvorlan-cli: unexpected argument \"extra\": stats takes no such argument; try 'kvorlan-cli stats --help'\n"},
        {{"--threads", "2", "query", Goal},
         "kvorlan-cli: unknown option \"--threads\" for query; try 'kvorlan-cli query --help'\n"},
        {{"query", "--db"}, "kvorlan-cli: --db needs a value (PATH); try 'kvorlan-cli query --help'\n"},
        {{"--bogus"},
         "kvorlan-cli: unknown option \"--bogus\": name a subcommand first, one of build, query, solve, review, random, "
         "verify, stats, journal; try 'kvorlan-cli --help'\n"},
        // A full-width letter is named whole, never cut into bytes.
        {{"query", "\xEF\xBD\x83" "3d3e3c4d4e4c5d5e5"},
         "kvorlan-cli: \"\xEF\xBD\x83\" in \"\xEF\xBD\x83" "3d3e3c4d4e4c5d5e5\" is not a square: squares are written in "
         "plain letters and digits, files c-h and ranks 3-8, as in c3d3e3\n"},
        // Format characters are named by their code point, never written raw.
        {{"query", "c3d3e3c4d4e4c5d5\u202E" "e5"},
         "kvorlan-cli: \"\\u202e\" in \"c3d3e3c4d4e4c5d5\\u202ee5\" is not a square: squares are written in plain letters "
         "and digits, files c-h and ranks 3-8, as in c3d3e3\n"},
        {{"solve", "c3 d3 e3 c4 d4 e4 c5 d5 e5\u200B"},
         "kvorlan-cli: \"\\u200b\" in \"c3 d3 e3 c4 d4 e4 c5 d5 e5\\u200b\" is not a square: squares are written in plain "
         "letters and digits, files c-h and ranks 3-8, as in c3d3e3\n"},
        {{"query", "--index", "\u202E" "5"},
         "kvorlan-cli: --index: \"\\u202e5\" is not a decimal index 0..94143279; try 'kvorlan-cli query --help'\n"},
        {{"query", "c3d3e3c4d4e4c5d5\xff" "5"},
         "kvorlan-cli: \"\\xff\" in \"c3d3e3c4d4e4c5d5\\xff5\" is not a square: squares are written in plain letters and "
         "digits, files c-h and ranks 3-8, as in c3d3e3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const TRunResult r = Cli(c.args, dir.Path());
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(r.Err, c.err);
    }
}

// Every number on the command line is decimal, leading zeros or not: "010" is ten, never octal
// eight, and "08" is eight. Each case names what the decimal value makes the tool say.
TEST(Conventions, LeadingZerosAreDecimal) {
    TScratchDir dir;
    WriteSparseBase(dir / "line.dat", TwoMoveLine());
    WriteSparseBase(dir / "zeros.dat", {});
    WriteFilledBase(dir / "twos.dat", 2, TwoMoveLine());
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;  // parts of what the tool prints
    };
    const Case cases[] = {
        // The goal corner is index 4145 (octal 04145 would be 2149).
        {{"query", "--db", "line.dat", "--json", "--index", "00004145"}, 0, "{\"index\":4145,", ""},
        {{"query", "--db", "line.dat", "--json", "--index=04145"}, 0, "{\"index\":4145,", ""},
        {{"solve", "--db", "line.dat", "--index", "04145"}, 0, "", ""},
        // On a file of zeros the first fault is the position asked about, named by its index.
        {{"query", "--db", "zeros.dat", "--index", "010"}, 1, "", "position 10 (d7 g7 h7 c8 d8 e8 f8 g8 h8) holds 0"},
        {{"query", "--db", "zeros.dat", "--index", "08"}, 1, "", "position 8 ("},
        {{"solve", "--db", "zeros.dat", "--index", "0000000019"}, 1, "", "position 19 ("},
        // The start of a reviewed line is index 10, e7 on d7.
        {{"review", "--db", "zeros.dat", "--index", "010", "d7d6"}, 1, "", "position 10 (d7 g7 h7 c8 d8 e8 f8 g8 h8)"},
        {{"review", "--db", "zeros.dat", "--index", "08", "e7e6"}, 1, "", "position 8 (e7 f7 g7 h7 c8 d8 e8 f8 g8)"},
        {{"random", "--db", "twos.dat", "--distance", "010"}, 1, "", "no position lies at distance 10"},
        {{"random", "--db", "twos.dat", "--distance", "09"}, 1, "", "no position lies at distance 9"},
        {{"random", "--db", "twos.dat", "--distance", "031"}, 2, "", "--distance: 031 is out of range"},
        {{"random", "--db", "twos.dat", "--distance", "01", "--seed", "010", "--json"}, 0, "\"distance\":1,\"seed\":\"10\"}", ""},
        {{"stats", "--db", "zeros.dat", "--threads", "08"}, 1, "", "is damaged"},
        {{"verify", "--db", "zeros.dat", "--threads", "01025"}, 2, "", "--threads: 01025 is out of range"},
        {{"build", "--db", "new.dat", "--threads", "00"}, 2, "", "--threads: 00 is out of range: the thread count runs from 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const TRunResult r = Cli(c.args, dir.Path());
        EXPECT_EQ(r.Status, c.status) << r.Err;
        EXPECT_NE(r.Out.find(c.out), std::string::npos) << r.Out;
        EXPECT_NE(r.Err.find(c.err), std::string::npos) << r.Err;
        if (c.status != 0) {
            EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dat"));
}

// An option or a flag given twice takes no side between its values, and a flag takes none: wrong
// usage, said in one line, before any file is opened.
TEST(Conventions, RepeatedOptionsAreRefused) {
    TScratchDir dir;
    WriteSparseBase(dir / "line.dat", TwoMoveLine());
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"query", "--db", "a.dat", "--db", "line.dat", Goal}, "--db is given twice: give it once; try 'kvorlan-cli query --help'"},
        {{"query", "--db=line.dat", "--db=line.dat", Goal}, "--db is given twice"},
        {{"--db", "a.dat", "query", "--db", "line.dat", Goal}, "--db is given twice"},
        {{"--db", "a.dat", "--db", "line.dat", "solve", Goal}, "--db is given twice"},
        {{"query", "--db", "line.dat", "--index", "5", "--index", "6"}, "--index is given twice: give it once; try 'kvorlan-cli query --help'"},
        {{"solve", "--db", "line.dat", "--index", "4145", "--index=4145"}, "--index is given twice"},
        {{"review", "--db", "line.dat", "--index", "4145", "--index", "4145", "f6f5"}, "--index is given twice"},
        {{"review", "--db", "line.dat", "--db", "line.dat", Goal}, "--db is given twice"},
        {{"random", "--db", "line.dat", "--distance", "1", "--distance", "2"}, "--distance is given twice"},
        {{"random", "--db", "line.dat", "--distance", "1", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"build", "--db", "new.dat", "--threads", "2", "--threads", "3"}, "--threads is given twice: give it once; try 'kvorlan-cli build --help'"},
        {{"build", "--db", "new.dat", "--db", "new.dat"}, "--db is given twice"},
        {{"stats", "--db", "line.dat", "--threads", "1", "--threads", "1"}, "--threads is given twice"},
        {{"verify", "--db", "line.dat", "--db", "line.dat"}, "--db is given twice"},
        // A flag too: given twice, or given a value, which would take a side between two.
        {{"query", "--db", "line.dat", "--json", "--json", Goal}, "--json is given twice: give it once; try 'kvorlan-cli query --help'"},
        {{"--json", "solve", "--db", "line.dat", "--json", Goal}, "--json is given twice"},
        {{"verify", "--db", "line.dat", "--json", "--json"}, "--json is given twice"},
        {{"query", "--db", "line.dat", "--json=true", "--json=false", Goal}, "--json takes no value"},
        {{"query", "--db", "line.dat", "--json=2", Goal}, "--json takes no value: write --json alone; try 'kvorlan-cli query --help'"},
        {{"--json=1", "stats", "--db", "line.dat"}, "--json takes no value"},
        {{"review", "--db", "line.dat", "--json=", Goal}, "--json takes no value"},
        // Still a missing value when the second one lacks its value.
        {{"query", "--db", "line.dat", "--index", "5", "--index"}, "--index needs a value (N)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const TRunResult r = Cli(c.args, dir.Path());
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find("kvorlan-cli: " + c.err), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "new.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.dat"));
}

// A path with a newline or a byte that is no UTF-8 is escaped in the message, which stays one
// line of valid UTF-8, and the command it suggests pastes back as the same path.
TEST(Conventions, UnprintablePathBytesAreEscaped) {
    TScratchDir dir;
    for (const std::string& path : {std::string("new\nline.dat"), std::string("byte\xff.dat"), std::string("esc\x1b[2J.dat")}) {
        SCOPED_TRACE(::testing::PrintToString(path));
        const TRunResult r = Cli({"query", "--db", path, Goal}, dir.Path());
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_EQ(r.Err.back(), '\n');
        EXPECT_TRUE(ValidUtf8(r.Err)) << r.Err;
        EXPECT_EQ(r.Err.find('\x1b'), std::string::npos) << r.Err;
        EXPECT_NE(r.Err.find("kvorlan-cli build --db $'"), std::string::npos) << r.Err;
    }
    const TRunResult r = Cli({"query", "--db", "new\nline.dat", Goal}, dir.Path());
    EXPECT_NE(r.Err.find("\"new\\nline.dat\""), std::string::npos) << r.Err;
}

// Every subcommand writes the database's path escaped in each message that names it: a newline
// would break the line, a right-to-left override turn the rest of it around.
TEST(Conventions, EverySubcommandEscapesThePath) {
    const std::string odd = "a\nb\u202Ec.dat";
    const std::string shown = "a\\nb\\u202ec.dat\"";
    struct Case {
        std::vector<std::string> args;
        const char* file;  // what stands at the odd path: "" nothing, "zeros" a sparse file of zeros,
                           // "line" TwoMoveLine, "short" a few bytes
        int status;
    };
    const Case cases[] = {
        {{"query", "--db", odd, Goal}, "", 1},
        {{"query", "--db", odd, "--index", "10"}, "zeros", 1},
        {{"solve", "--db", odd, Goal}, "", 1},
        {{"solve", "--db", odd, "--index", "10"}, "zeros", 1},
        {{"review", "--db", odd, Goal, "f6f5"}, "", 1},
        {{"review", "--db", odd, "--index", "10", "d7d6"}, "zeros", 1},
        {{"random", "--db", odd, "--distance", "1"}, "", 1},
        {{"random", "--db", odd, "--distance", "9"}, "line", 1},
        {{"random", "--db", odd, "--distance", "1"}, "zeros", 1},
        {{"verify", "--db", odd}, "", 1},
        {{"verify", "--db", odd}, "zeros", 1},
        {{"verify", "--db", odd}, "short", 1},
        {{"stats", "--db", odd}, "", 1},
        {{"stats", "--db", odd}, "zeros", 1},
        {{"stats", "--db", odd}, "short", 1},
        {{"build", "--db", odd + "/Kvorlan.dat"}, "", 1},
        {{"build", "--db", "missing/" + odd}, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args) + " " + c.file);
        TScratchDir dir;
        if (std::string(c.file) == "zeros") WriteSparseBase(dir / odd, {});
        if (std::string(c.file) == "line") WriteFilledBase(dir / odd, 2, TwoMoveLine());
        if (std::string(c.file) == "short") WriteSparseBase(dir / odd, {}, 1000);
        const TRunResult r = Cli(c.args, dir.Path());
        EXPECT_EQ(r.Status, c.status) << r.Err;
        const std::string all = r.Out + r.Err;
        EXPECT_NE(all.find(shown), std::string::npos) << all;
        EXPECT_EQ(all.find("\u202E"), std::string::npos) << all;
        EXPECT_EQ(all.find("a\nb"), std::string::npos) << all;
        EXPECT_TRUE(ValidUtf8(all)) << all;
    }
    // A build stopped by Ctrl-C names the file it left unchanged.
    TScratchDir dir;
    WriteFile(dir / odd, 5, [](std::uint64_t i) { return static_cast<std::uint8_t>('a' + i); });
    const TRunResult r = RunProgramSignalled(KVORLAN_CLI_PATH, {"build", "--db", odd}, dir.Path(), "level 1: ", SIGINT);
    EXPECT_EQ(r.Status, 130) << r.Err;
    EXPECT_NE(r.Err.find("nothing was written; \"" + shown + " is unchanged\n"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Err.find("\u202E"), std::string::npos) << r.Err;
    EXPECT_EQ(ReadFile(dir / odd), "abcde");
}

// Options of the subcommand may come before it; -V is --version.
TEST(Conventions, OptionsBeforeTheSubcommandAndShortVersion) {
    TScratchDir dir;
    WriteSparseBase(dir / "k.dat", TwoMoveNeighbourhood());
    const TRunResult after = Cli({"query", "--db", "k.dat", "--json", Goal}, dir.Path());
    ASSERT_EQ(after.Status, 0) << after.Err;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--db", "k.dat", "query", "--json", Goal},
                                                 std::vector<std::string>{"--db=k.dat", "--json", "query", Goal}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const TRunResult r = Cli(args, dir.Path());
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, after.Out);
    }
    const TRunResult solve = Cli({"--db", "k.dat", "solve", "e6g6h6e7g7h7f8g8h8"}, dir.Path());
    EXPECT_EQ(solve.Status, 0) << solve.Err;
    EXPECT_EQ(solve.Out, "e6f6 1\ne7f7 0\n");

    const TRunResult longForm = Cli({"--version"}, dir.Path());
    const TRunResult shortForm = Cli({"-V"}, dir.Path());
    EXPECT_EQ(shortForm.Status, 0);
    EXPECT_EQ(shortForm.Out, longForm.Out);
    EXPECT_EQ(shortForm.Out, std::string("kvorlan-cli ") + KVORLAN_VERSION + "\n");
}
