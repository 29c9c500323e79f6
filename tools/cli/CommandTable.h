#pragma once
// The one table of kvorlan-cli's subcommands and options. The parser takes its options from it,
// the help is written from it, and the tests hold the bash completion and the manual page to it.

#include <string>
#include <vector>

namespace kvorlan::cli {

// One option as the user writes it.
struct TOptionEntry {
    std::string Name;   // the long name, "--db"
    std::string Short;  // the one-letter form, "-h", or empty
    std::string Value;  // what its value is called ("PATH"), empty for a flag
    std::string Help;   // what it does, lower case, no full stop
    bool Required = false;
};

// One subcommand: what it does, what it takes, and the paragraphs of its help that belong to it.
struct TCommandEntry {
    std::string Name;
    std::string Summary;                // one line, lower case, no full stop
    std::string Positional;             // what its words are called ("SQUARES"), empty when it takes none
    std::string PositionalHelp;         // what they are
    std::vector<TOptionEntry> Options;  // in the order the help lists them, --help last
    std::vector<std::string> Notes;     // paragraphs after the options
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

// The option `name` (long name) of `command`, or null.
const TOptionEntry* FindOption(const TCommandEntry& command, const std::string& name);

}  // namespace kvorlan::cli
