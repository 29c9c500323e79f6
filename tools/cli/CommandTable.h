#pragma once
// The one table of kvorlan-cli's subcommands and options. The parser is built from it, the help
// is written from it, and so are the bash completion and the manual page's synopsis, command and
// option lists (by kvorlan-cli-docs at build time). A subcommand is one entry and its handler.

#include <cstdint>
#include <string>
#include <vector>

#include "ParsedArgs.h"

namespace kvorlan::cli {

// What the bash completion offers for an option's value.
enum class TCompletion {
    Nothing,  // no guess: an index, a seed
    Files,    // file names, database files first
    Range,    // the numbers Min..Max
    Cores,    // 1 up to the machine's processor count
};

// One option as the user writes it.
struct TOptionEntry {
    std::string Name;   // the long name, "--db"
    std::string Short;  // the one-letter form, "-h", or empty
    std::string Value;  // what its value is called ("PATH"), empty for a flag
    std::string Help;   // what it does, lower case, no full stop
    bool Required = false;
    // A number option: the decimal number Min..Max it takes, Noun saying what it counts in
    // messages ("index"); empty Noun for any other option.
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::string Noun = {};
    // A text option's own check: why its value is refused, "" when it is taken.
    std::string (*Check)(const std::string& value) = nullptr;
    TCompletion Complete = TCompletion::Nothing;

    bool IsFlag() const { return Value.empty(); }
    bool IsNumber() const { return !Noun.empty(); }
};

// One subcommand: what it does, what it takes, and the paragraphs of its help that belong to it.
struct TCommandEntry {
    std::string Name;
    std::string Summary;                // one line, lower case, no full stop
    std::string Positional;             // what its words are called ("SQUARES"), empty when it takes none
    std::string PositionalHelp;         // what they are
    std::vector<TOptionEntry> Options;  // in the order the help lists them, --help last
    std::vector<std::string> Notes;     // paragraphs after the options
    TCommandRun Run = nullptr;          // reads the parsed request and runs it
};

// The options of the program itself, before any subcommand: --help and --version.
const std::vector<TOptionEntry>& ProgramOptions();

// The paragraphs of the program's own help after its subcommands and options.
const std::vector<std::string>& ProgramNotes();

// The program's one-line description, the first line of its help.
const std::string& ProgramSummary();

// Every subcommand, in the order the help and the completion list them.
const std::vector<TCommandEntry>& Commands();

// The subcommand `name`, or null.
const TCommandEntry* FindCommand(const std::string& name);

// Whether `name` names a subcommand; makes no entry.
bool IsCommandName(const std::string& name);

// The option `name` (long name) of `command`, or null.
const TOptionEntry* FindOption(const TCommandEntry& command, const std::string& name);

// The option `name` (long name) of any subcommand, or null: what an option written before the
// subcommand is.
const TOptionEntry* FindAnyOption(const std::string& name);

// The subcommands' names, comma-separated, for messages: "build, query, ...".
std::string CommandList();

}  // namespace kvorlan::cli
