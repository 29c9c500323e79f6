/*
 * Builds the help texts from the entries of the command table, so that a command or option added
 * there appears here without further work. CommandHelp and ProgramHelp put the sections together;
 * Columns and Notes lay out their parts, and Wrapped does the line breaking for them all. Both
 * entry points raise the width to MinHelpWidth before they pass it on, and the column sums rely on
 * that. Wrapped ends its text with a newline, so a section needs just one more in front of it to
 * get a blank line.
 */
#include "HelpText.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

namespace kvorlan::cli {

namespace {

// The widest label column the option lists take before their texts.
constexpr int MaxLabelColumn = 24;

// Splits at any white space, so line breaks and runs of blanks in a table text vanish and the text
// is laid out afresh.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// A summary in the table is a phrase in lower case; in the help it stands as a sentence.
std::string Sentence(std::string text) {
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char first.
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}

// The rows `labels`/`texts` as two columns: labels after two blanks, texts wrapped in the column
// after the widest label (or on the next line, for a label wider than the column).
std::string Columns(const std::vector<std::pair<std::string, std::string>>& rows, int width) {
    std::size_t widest = 0;
    for (const auto& row : rows) widest = std::max(widest, row.first.size());
    // The 4 is two blanks before the label and at least two after it. At width 80 with a widest
    // label of 30, the column is min(30, min(24, 26)) + 4 = 28; at width 40 the third of the width
    // wins, and it is 13 + 4 = 17.
    const int column = std::min(static_cast<int>(widest), std::min(MaxLabelColumn, width / 3)) + 4;
    std::string out;
    for (const auto& [label, text] : rows) {
        out += "  ";
        out += label;
        int at = 2 + static_cast<int>(label.size());
        // Keeps two blanks between label and text. With the column at 28, a label of 24 ends at 26
        // and just fits; one of 25 ends at 27, so its text starts on a new line, padded from 0.
        if (at + 2 > column) {
            out += "\n";
            at = 0;
        }
        out += std::string(static_cast<std::size_t>(std::max(column - at, 0)), ' ');
        // Both indents are the column because the padding before the first word has already been
        // written.
        out += Wrapped(text, width, column, column);
    }
    return out;
}

// Each note brings its own blank line in front, so an empty list yields "" and callers can append
// the result without a test.
std::string Notes(const std::vector<std::string>& notes, int width) {
    std::string out;
    for (const std::string& note : notes) {
        out += '\n';
        out += Wrapped(note, width, 0, 0);
    }
    return out;
}

}  // namespace

// Fills each line with as many words as fit. `at` is the column reached so far, and it starts at
// `firstIndent` without writing blanks for it.
std::string Wrapped(const std::string& text, int width, int indent, int firstIndent) {
    std::string out;
    int at = firstIndent;
    bool lineEmpty = true;
    for (const std::string& word : Words(text)) {
        const int length = static_cast<int>(word.size());
        // The 1 is the blank before the word: at width 10 with 6 columns used, a word of 3 still
        // fits and one of 4 moves down. An empty line is never broken, so a word that is too long
        // goes out as it is instead of leaving empty lines before it.
        if (!lineEmpty && at + 1 + length > width) {
            out += '\n';
            out.append(static_cast<std::size_t>(indent), ' ');
            at = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++at;
        }
        out += word;
        at += length;
        lineEmpty = false;
    }
    return out + "\n";
}

std::string OptionLabel(const TOptionEntry& option) {
    std::string label = option.Short.empty() ? option.Name : option.Short + ", " + option.Name;
    return option.Value.empty() ? label : label + " " + option.Value;
}

// Follows the order of the table. Required options stand bare and the others in square brackets;
// --help is left out, as it would only lengthen the line.
std::string UsageLine(const TCommandEntry& command) {
    std::string line = "kvorlan-cli " + command.Name;
    if (!command.Positional.empty()) line += " [" + command.Positional + "...]";
    for (const TOptionEntry& option : command.Options) {
        if (option.Name == "--help") continue;
        const std::string written = option.Value.empty() ? option.Name : option.Name + " " + option.Value;
        line += option.Required ? " " + written : " [" + written + "]";
    }
    return line;
}

std::string CommandHelp(const TCommandEntry& command, int width) {
    width = std::max(width, MinHelpWidth);
    std::string out = Wrapped("Usage: " + UsageLine(command), width, 4, 0);
    out += '\n';
    out += Wrapped(Sentence(command.Summary), width, 0, 0);
    if (!command.Positional.empty()) {
        out += "\nArguments:\n";
        // The column comes from this one label, so the argument's text need not line up with the
        // option texts below.
        out += Columns({{command.Positional, command.PositionalHelp}}, width);
    }
    std::vector<std::pair<std::string, std::string>> rows;
    for (const TOptionEntry& option : command.Options)
        rows.emplace_back(OptionLabel(option), option.Help + (option.Required ? " (required)" : ""));
    out += "\nOptions:\n";
    out += Columns(rows, width);
    return out + Notes(command.Notes, width);
}

// Built like CommandHelp, but from the program's own summary, options and notes, with the list of
// commands in between.
std::string ProgramHelp(int width) {
    width = std::max(width, MinHelpWidth);
    std::string out = Wrapped(ProgramSummary(), width, 0, 0);
    out += '\n';
    out += Wrapped("Usage: kvorlan-cli COMMAND [OPTIONS]", width, 4, 0);
    std::vector<std::pair<std::string, std::string>> commands;
    for (const TCommandEntry& command : Commands()) commands.emplace_back(command.Name, command.Summary);
    out += "\nCommands:\n";
    out += Columns(commands, width);
    std::vector<std::pair<std::string, std::string>> options;
    for (const TOptionEntry& option : ProgramOptions()) options.emplace_back(OptionLabel(option), option.Help);
    out += "\nOptions:\n";
    out += Columns(options, width);
    return out + Notes(ProgramNotes(), width);
}

}  // namespace kvorlan::cli
