// A plain command line is read without the parser exactly as the parser reads it, and every other
// one is left to the parser.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Arguments.h"
#include "CliApp.h"

using namespace kvorlan::cli;

namespace {

struct TCase {
    std::vector<std::string> Words;  // the arguments after the program name
    bool Plain;                      // read without the parser
};

const TCase Cases[] = {
    {{"query", "c3c4c5d3d4d5e3e4e5"}, true},
    {{"query", "c3", "c4", "c5", "d3", "d4", "d5", "e3", "e4", "e5", "--json"}, true},
    {{"query", "--db", "x.dat", "--index", "13271344"}, true},
    {{"query", "--index", "007"}, true},
    {{"--db", "x.dat", "query", "--index", "5"}, true},
    {{"solve", "--json", "--db", "x.dat", "c3,c4,c5,d3,d4,d5,e3,e4,e5"}, true},
    {{"review", "--db", "x.dat", "c3c4c5d3d4d5e3e4e5", "e3f4", "d4f4"}, true},
    {{"random", "--distance", "5", "--seed", "18446744073709551615", "--threads", "2"}, true},
    {{"stats", "--threads", "1024", "--json"}, true},
    {{"query", "--index", "94143280"}, false},        // out of range: the parser's message
    {{"query", "--index", "0x10"}, false},            // no decimal number
    {{"query", "--index", "5", "--index", "6"}, false},  // given twice
    {{"query", "--json", "--json"}, false},
    {{"query", "--db=x.dat", "--index", "5"}, false},
    {{"query", "--db", "--json"}, false},             // no value
    {{"query", "--index"}, false},
    {{"query", "--", "c3"}, false},
    {{"query", "--db", "query"}, false},              // a subcommand's name
    {{"query", "c3", "solve"}, false},
    {{"query", "-h"}, false},
    {{"query", "--help"}, false},
    {{"query", "--threads", "2"}, false},              // another command's option
    {{"query", ""}, false},
    {{"stats", "c3"}, false},                          // a word for a command that takes none
    {{"random", "--seed", "7"}, false},                // its required --distance missing
    {{"random", "--distance", "5", "--seed", "x"}, false},
    {{"--version"}, false},
};

}  // namespace

TEST(PlainRequest, IsTheParsersRequestOrLeavesTheLineToIt) {
    for (const TCase& c : Cases) {
        std::string line;
        for (const std::string& w : c.Words) line += " [" + w + "]";
        SCOPED_TRACE(line);
        const TOrderedWords ordered = SubcommandFirst(c.Words);
        const std::optional<TParsedArgs> plain =
            ordered.Command != nullptr ? PlainRequest(*ordered.Command, ordered.Words) : std::nullopt;
        EXPECT_EQ(plain.has_value(), c.Plain);
        if (!plain) continue;
        std::ostringstream out, err;
        const std::optional<TParsedArgs> parser = ParserRequest(c.Words, out, err);
        ASSERT_TRUE(parser.has_value()) << err.str();
        EXPECT_EQ(*plain, *parser);
        EXPECT_EQ(err.str(), "");
    }
}
