// The command table against the files the build writes from it: the bash completion offers each
// subcommand's options and knows which take a value, and the manual page's synopsis, command
// list and option list name exactly the table's; the page's prose must have a paragraph for each.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "base/Checksum.h"
#include "CommandDocs.h"
#include "CommandTable.h"

using namespace kvorlan::cli;

namespace {

using TNames = std::set<std::string>;

std::string ReadText(const char* path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, by);)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The text of `page` from the line `from` up to the line `to` (or the end).
std::string Section(const std::string& page, const std::string& from, const std::string& to) {
    const std::size_t begin = page.find("\n" + from + "\n");
    EXPECT_NE(begin, std::string::npos) << from;
    const std::size_t end = page.find("\n" + to + "\n", begin + 1);
    return page.substr(begin + from.size() + 2, end == std::string::npos ? std::string::npos : end - begin - from.size() - 2);
}

// Every long option a stretch of a manual page names, as "--db" (the page writes "\-\-db").
TNames ManOptions(const std::string& text) {
    static const std::regex option(R"(\\-\\-([a-z]+))");
    TNames names;
    for (std::sregex_iterator it(text.begin(), text.end(), option), end; it != end; ++it) names.insert("--" + (*it)[1].str());
    return names;
}

TNames LongNames(const std::vector<TOptionEntry>& options, bool withHelp = true) {
    TNames names;
    for (const TOptionEntry& option : options)
        if (withHelp || option.Name != "--help") names.insert(option.Name);
    return names;
}

// Every option of the table that takes a value.
TNames ValueOptions() {
    TNames names;
    for (const TCommandEntry& command : Commands())
        for (const TOptionEntry& option : command.Options)
            if (!option.Value.empty()) names.insert(option.Name);
    return names;
}

}  // namespace

// The completion lists the subcommands in the table's order, offers each one exactly its options
// (the long names), skips the value of every option that takes one, and completes none of them
// as a word of its own.
TEST(CommandTable, TheCompletionOffersTheTablesOptions) {
    const std::string script = ReadText(KVORLAN_CLI_COMPLETION);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(script, m, std::regex(R"rx(local commands="([^"]*)")rx")));
    std::vector<std::string> names;
    for (const TCommandEntry& command : Commands()) names.push_back(command.Name);
    EXPECT_EQ(Split(m[1].str(), ' '), names);

    // The `case $command in` arms: `query|solve) options="..."`, `"") options="..."` for none.
    std::map<std::string, TNames> offered;
    static const std::regex arm(R"rx(\n\s*([a-z|"]+)\) options="([^"]*)")rx");
    for (std::sregex_iterator it(script.begin(), script.end(), arm), end; it != end; ++it)
        for (const std::string& command : Split((*it)[1].str(), '|')) {
            const std::vector<std::string> words = Split((*it)[2].str(), ' ');
            offered[command == "\"\"" ? "" : command] = TNames(words.begin(), words.end());
        }
    for (const TCommandEntry& command : Commands()) {
        SCOPED_TRACE(command.Name);
        EXPECT_EQ(offered[command.Name], LongNames(command.Options));
        offered.erase(command.Name);
    }
    // Before a subcommand: the program's options, long and short, and none that no one takes.
    TNames anyOption;
    for (const TCommandEntry& command : Commands()) anyOption.merge(LongNames(command.Options));
    for (const TOptionEntry& option : ProgramOptions()) {
        EXPECT_EQ(offered[""].count(option.Name), 1u) << option.Name;
        EXPECT_EQ(offered[""].count(option.Short), 1u) << option.Short;
        anyOption.insert({option.Name, option.Short});
    }
    for (const std::string& word : offered[""]) EXPECT_EQ(anyOption.count(word), 1u) << word;
    offered.erase("");
    EXPECT_TRUE(offered.empty()) << "the completion has an arm for " << offered.begin()->first;

    // The options whose value the command scan skips: the first pattern of option names.
    ASSERT_TRUE(std::regex_search(script, m, std::regex(R"(\n\s*(--[a-z|-]+)\) \(\( i\+\+ \)\))")));
    const std::vector<std::string> skipped = Split(m[1].str(), '|');
    EXPECT_EQ(TNames(skipped.begin(), skipped.end()), ValueOptions());
    // The `case $prev in` arms: after an option with a value the completion offers no option.
    TNames afterValue;
    static const std::regex prevArm(R"(\n\s*(--[a-z|-]+)\)\n)");
    for (std::sregex_iterator it(script.begin(), script.end(), prevArm), end; it != end; ++it)
        for (const std::string& name : Split((*it)[1].str(), '|')) afterValue.insert(name);
    EXPECT_EQ(afterValue, ValueOptions());
    // After --distance it offers the distances random takes.
    ASSERT_TRUE(std::regex_search(script, m, std::regex(R"rx(--distance\)\n\s*COMPREPLY=\(\$\(compgen -W "\$\(seq ([0-9]+) ([0-9]+)\)")rx")));
    EXPECT_EQ(m[1].str(), "0");
    EXPECT_EQ(m[2].str(), std::to_string(kvorlan::FarthestDistance));
}

// The synopsis has a block per subcommand (or pair of subcommands) naming exactly its options,
// the required ones outside brackets; COMMANDS describes each subcommand in the table's order;
// OPTIONS describes every option of the table.
TEST(CommandTable, TheManualPageNamesTheTablesCommandsAndOptions) {
    const std::string page = ReadText(KVORLAN_CLI_MAN_PAGE);
    std::set<std::string> inSynopsis;
    const std::string synopsis = Section(page, ".SH SYNOPSIS", ".SH DESCRIPTION");
    std::vector<std::string> blocks;
    for (std::size_t at = 0; at < synopsis.size();) {
        const std::size_t br = synopsis.find(".br\n", at);
        blocks.push_back(synopsis.substr(at, br == std::string::npos ? std::string::npos : br - at));
        at = br == std::string::npos ? synopsis.size() : br + 4;
    }
    static const std::regex commandLine(R"(^\.BR? ([a-z]+)(?: " \| " ([a-z]+))?$)");
    for (const std::string& block : blocks) {
        const std::vector<std::string> lines = Split(block, '\n');
        ASSERT_GE(lines.size(), 2u) << block;
        EXPECT_EQ(lines[0], ".B kvorlan\\-cli");
        std::smatch m;
        if (!std::regex_match(lines[1], m, commandLine)) {
            // The program's own options.
            EXPECT_EQ(ManOptions(block), LongNames(ProgramOptions())) << block;
            continue;
        }
        for (std::size_t group = 1; group <= 2 && m[group].matched; ++group) {
            const std::string name = m[group].str();
            SCOPED_TRACE(name);
            const TCommandEntry* command = FindCommand(name);
            ASSERT_NE(command, nullptr) << "the synopsis names " << name;
            inSynopsis.insert(name);
            EXPECT_EQ(ManOptions(block), LongNames(command->Options, false)) << block;
            for (const TOptionEntry& option : command->Options) {
                if (option.Name == "--help") continue;
                const std::string opened = ".RB [ \\-\\-" + option.Name.substr(2);
                const bool bracketed = block.find(opened + "\n") != std::string::npos ||
                                       block.find(opened + " ]") != std::string::npos;
                EXPECT_EQ(bracketed, !option.Required) << option.Name;
            }
        }
    }
    std::vector<std::string> described;
    static const std::regex head(R"(\.TP\n\.B ([a-z]+)\n)");
    const std::string commands = Section(page, ".SH COMMANDS", ".SH OPTIONS");
    for (std::sregex_iterator it(commands.begin(), commands.end(), head), end; it != end; ++it)
        described.push_back((*it)[1].str());
    std::vector<std::string> names;
    for (const TCommandEntry& command : Commands()) {
        names.push_back(command.Name);
        EXPECT_EQ(inSynopsis.count(command.Name), 1u) << command.Name << " is not in the synopsis";
    }
    EXPECT_EQ(described, names);

    // The heads of OPTIONS: the line after each .TP.
    TNames listed;
    std::istringstream options(Section(page, ".SH OPTIONS", ".SH FILES"));
    for (std::string line, previous; std::getline(options, line); previous = line)
        if (previous == ".TP") listed.merge(ManOptions(line));
    TNames all = LongNames(ProgramOptions());
    for (const TCommandEntry& command : Commands()) all.merge(LongNames(command.Options));
    EXPECT_EQ(listed, all);
}

// The page's prose names every command and option once: a paragraph missing, repeated or for
// something the table lacks stops the build instead of leaving the page short or stale.
TEST(CommandTable, TheManualPageNeedsAParagraphForEachEntry) {
    const std::string prose = ReadText(KVORLAN_CLI_MAN_PROSE);
    const std::string page = ManPage(prose);
    EXPECT_EQ(page.find("\n.\\\" command "), std::string::npos);
    EXPECT_EQ(page.find("\n.\\\" option "), std::string::npos);
    const auto without = [&](const std::string& line) {
        std::string text = prose;
        const std::size_t at = text.find("\n" + line + "\n");
        EXPECT_NE(at, std::string::npos) << line;
        return text.erase(at + 1, line.size() + 1);
    };
    const std::string added = std::string(".\\\" command bogus\nDoes nothing.\n");
    const std::string faulty[] = {
        without(".\\\" command review"),
        without(".\\\" option --seed"),
        without(".\\\" synopsis"),
        std::string(prose).insert(prose.find(".\\\" command build"), added),
        std::string(prose).insert(prose.find(".\\\" option --db"), ".\\\" option --json\nAgain.\n"),
        std::string(prose).insert(prose.find(".\\\" command build"), "Text before any command.\n"),
    };
    for (const std::string& text : faulty) EXPECT_THROW(ManPage(text), TDocsError);
}

// A command is found by its name as the table lists it: the entry made for that name alone is the
// listed one, down to its handler.
TEST(CommandTable, EachCommandIsFoundByItsOwnName) {
    for (const TCommandEntry& command : Commands()) {
        SCOPED_TRACE(command.Name);
        const TCommandEntry* found = FindCommand(command.Name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name, command.Name);
        EXPECT_EQ(found->Summary, command.Summary);
        EXPECT_EQ(LongNames(found->Options), LongNames(command.Options));
        EXPECT_EQ(found->Run, command.Run);
    }
    EXPECT_EQ(FindCommand("querry"), nullptr);
    EXPECT_EQ(FindCommand(""), nullptr);
}
