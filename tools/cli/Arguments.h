#pragma once
// The command line: the parser, made for the subcommand given alone, and the rules around it:
// numbers in decimal only, options written before the subcommand moved behind it, flags that take
// no value, the parser's complaints said in the tool's own words, and plain command lines read
// without it.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "ParsedArgs.h"

namespace kvorlan::cli {

// The words of a command line (the arguments after the program name) put in the order the parser
// reads them, and the subcommand they name.
struct TOrderedWords {
    const TCommandEntry* Command = nullptr;  // null when no word names a subcommand
    std::vector<std::string> Words;
};

// `words` with the subcommand's options that were written before it moved right behind it, so
// that `--db X query P` reads as `query --db X P`. Throws TUsageError when the first word that is
// no option names no subcommand, whatever options follow it.
TOrderedWords SubcommandFirst(const std::vector<std::string>& words);

// The request of `words` (ordered as SubcommandFirst hands them on, `command` named first) when
// it needs none of the parser's rules: after the subcommand only options of its own, each given
// once by its long name as a word of its own (a value as the next word, no option's or
// subcommand's name; a number option's a decimal number in its range, handed on in its plain
// form; a text option's one its check takes), every required one given, and words of the command
// that look like no option. It is what the parser makes of them; null for any other command line,
// which the parser reads, with its messages for what is wrong. A query starts without the
// parser's set-up of its options.
std::optional<TParsedArgs> PlainRequest(const TCommandEntry& command, const std::vector<std::string>& words);

// Throws TUsageError when a flag of `command` (or of the program) is written with a value in
// `words` ("--json=true"): a flag is given by its name alone.
void RefuseFlagValues(const TCommandEntry* command, const std::vector<std::string>& words);

// The one-line message for the option `name` given more than once, `command` the subcommand
// (null for the program's own options).
std::string GivenTwiceMessage(const std::string& name, const TCommandEntry* command);

// Reads `ordered` with the parser, made for its command alone, the help wrapped to `helpWidth`
// columns; `parsed` is set when the command is to run, else the returned status is the run's (the
// help or the version written on `out`, wrong usage said on `err`). Throws TUsageError for an
// option given twice.
int ParseWithParser(TOrderedWords ordered, std::ostream& out, std::ostream& err, int helpWidth,
                    std::optional<TParsedArgs>& parsed);

// The request the parser makes of `words`, the arguments after the program name, as the program
// hands it to the subcommand when the words are no plain request (PlainRequest); null when the
// parser makes none (the help, the version, wrong usage), having written what it says on `out` or
// `err`.
std::optional<TParsedArgs> ParserRequest(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

}  // namespace kvorlan::cli
