/*
 * Writes the bash completion script and fills in the manual page from the command table, so that
 * both follow the subcommands and options defined there. CompletionScript sets the `case` arms
 * from PreviousArms and OptionArms, and the test from SquaresCondition, into a fixed shell
 * skeleton. ManPage takes a page with hand-written paragraphs, puts the synopsis at its marker
 * line and rebuilds the COMMANDS and OPTIONS sections, matching paragraphs to table entries by
 * name. A missing, doubled or unknown paragraph throws TDocsError, so page and table cannot drift
 * apart unnoticed.
 */
#include "CommandDocs.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "CommandTable.h"

namespace kvorlan::cli {

namespace {

// The option that names a position by its number instead of its squares.
const std::string IndexOption = "--index";

std::string Joined(const std::vector<std::string>& words, const std::string& by) {
    std::string text;
    // The separator depends on the text so far, not on the word's place, so empty words at the
    // front leave no separator: {"", "a"} by "|" gives "a".
    for (const std::string& word : words) text += (text.empty() ? "" : by) + word;
    return text;
}

bool Contains(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

std::vector<std::string> LongNames(const std::vector<TOptionEntry>& options) {
    std::vector<std::string> names;
    for (const TOptionEntry& option : options) names.push_back(option.Name);
    return names;
}

// Every option of the subcommands once, in the order the table first names them.
std::vector<const TOptionEntry*> DistinctOptions() {
    // The pointers lead into the table that Commands() returns, which has to outlive them. When
    // several subcommands have an option of the same name, the first entry supplies its value name
    // and completion for all of them.
    std::vector<const TOptionEntry*> options;
    std::vector<std::string> seen;
    for (const TCommandEntry& command : Commands())
        for (const TOptionEntry& option : command.Options)
            if (!Contains(seen, option.Name)) {
                seen.push_back(option.Name);
                options.push_back(&option);
            }
    return options;
}

// Groups of things that share a key, in the order their keys first occur.
template <class T>
std::vector<std::pair<std::string, std::vector<T>>> Grouped(const std::vector<std::pair<std::string, T>>& items) {
    std::vector<std::pair<std::string, std::vector<T>>> groups;
    for (const auto& [key, item] : items) {
        // A linear search keeps the groups in table order, where a map would sort them by key.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (it == groups.end()) groups.push_back({key, {item}});
        else it->second.push_back(item);
    }
    return groups;
}

// What bash offers after the option `option`, which takes a value.
std::string ValueReply(const TOptionEntry& option) {
    switch (option.Complete) {
        case TCompletion::Files: return "            _filedir dat\n";
        case TCompletion::Range:
            // The numbers are fixed when the script is written, while `$cur` is left for the
            // shell: Min 1 and Max 3 give `seq 1 3`.
            return "            COMPREPLY=($(compgen -W \"$(seq " + std::to_string(option.Min) + " " +
                   std::to_string(option.Max) + ")\" -- \"$cur\"))\n";
        case TCompletion::Cores:
            return "            COMPREPLY=($(compgen -W \"$(seq 1 \"$(nproc 2>/dev/null || echo 4)\")\" -- \"$cur\"))\n";
        case TCompletion::Nothing: break;
    }
    return "";
}

// An odd length means the word ends in a file letter: "c3d" has 3 characters, so "c3d3" to "c3d8"
// are offered. An even length below 18, nine squares of two characters, offers those files that
// still have a free rank. Each reply repeats the whole word as typed, because bash replaces the
// word with the reply.
const char* const SquaresFunction = R"(# What may follow the square list being typed: a file letter c-h after a complete square, a rank
# 3-8 after a file letter; a square already in the word is not offered again.
_kvorlan_cli_squares()
{
    local cur=$1 lower=${1,,} file rank
    [[ $lower =~ ^([c-h][3-8])*[c-h]?$ ]] || return
    if (( ${#lower} % 2 == 1 )); then
        file=${lower: -1}
        for rank in 3 4 5 6 7 8; do
            [[ $lower == *"$file$rank"* ]] || COMPREPLY+=("$cur$rank")
        done
    elif (( ${#lower} < 18 )); then
        for file in c d e f g h; do
            for rank in 3 4 5 6 7 8; do
                if [[ $lower != *"$file$rank"* ]]; then
                    COMPREPLY+=("$cur$file")
                    break
                fi
            done
        done
    fi
}
)";

// The `case $prev in` arms: what follows an option that takes a value.
std::string PreviousArms(const std::vector<const TOptionEntry*>& valueOptions) {
    // Options without a completion share the empty key and so fall into one arm that only returns.
    // The others have their name in the key, which gives each an arm of its own. The `return` in
    // every arm keeps the script from offering options or squares where a value belongs.
    std::vector<std::pair<std::string, const TOptionEntry*>> keyed;
    for (const TOptionEntry* option : valueOptions)
        keyed.push_back({option->Complete == TCompletion::Nothing ? std::string() : option->Name + ValueReply(*option),
                         option});
    std::string arms;
    for (const auto& [key, group] : Grouped(keyed)) {
        std::vector<std::string> names;
        for (const TOptionEntry* option : group) names.push_back(option->Name);
        arms += "        " + Joined(names, "|") + ")\n" + ValueReply(*group.front()) + "            return ;;\n";
    }
    return arms;
}

// The `case $command in` arms: the options each subcommand takes, and before one those that
// every subcommand takes and the program's own.
std::string OptionArms() {
    // Starts from the first subcommand's options and strikes out those another one lacks: {--a,
    // --b} against {--b, --c} leaves {--b}. front() needs a table with at least one subcommand.
    std::vector<std::string> common = LongNames(Commands().front().Options);
    for (const TCommandEntry& command : Commands()) {
        const std::vector<std::string> names = LongNames(command.Options);
        std::erase_if(common, [&](const std::string& name) { return !Contains(names, name); });
    }
    // Short names are collected apart so that they follow all the long ones in the list.
    std::vector<std::string> shortNames;
    for (const TOptionEntry& option : ProgramOptions()) {
        if (!Contains(common, option.Name)) common.push_back(option.Name);
        if (!option.Short.empty()) shortNames.push_back(option.Short);
    }
    common.insert(common.end(), shortNames.begin(), shortNames.end());
    std::string arms = "        \"\") options=\"" + Joined(common, " ") + "\" ;;\n";
    // Subcommands share an arm when their joined option lists are the same text, so the same
    // options in another order make a separate arm.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const TCommandEntry& command : Commands()) keyed.push_back({Joined(LongNames(command.Options), " "), command.Name});
    for (const auto& [options, names] : Grouped(keyed))
        arms += "        " + Joined(names, "|") + ") options=\"" + options + "\" ;;\n";
    return arms;
}

// The condition under which a position's squares are completed: always for a subcommand that
// takes a position alone, until the start is given for one that takes more words after it.
std::string SquaresCondition() {
    std::vector<std::string> tests;
    for (const TCommandEntry& command : Commands()) {
        // The whole text must be "SQUARES" here; the branch below wants "SQUARES " with its blank
        // at the start, as in "SQUARES MOVES". There `$started` ends the completion of squares
        // once the first word or an index has been given, because the words after it are something
        // else.
        if (command.Positional == "SQUARES") tests.push_back("$command == " + command.Name);
        else if (command.Positional.rfind("SQUARES ", 0) == 0)
            tests.push_back("( $command == " + command.Name + " && -z $started )");
    }
    return Joined(tests, " || ");
}

// `name` as roff writes it: every hyphen a minus sign, "\-\-db".
std::string Roff(const std::string& name) {
    std::string text;
    // A plain hyphen may be typeset as a typographic one, and the option could then not be
    // searched for or copied from the page.
    for (char c : name) text += c == '-' ? std::string("\\-") : std::string(1, c);
    return text;
}

std::string Lower(std::string text) {
    // tolower() is undefined for negative values, which a plain char may hold, hence the cast to
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// The synopsis block of the subcommands `names`, which take the same words and options.
std::string SynopsisBlock(const std::vector<std::string>& names, const TCommandEntry& command) {
    std::string block = ".B kvorlan\\-cli\n";
    // .BR alternates bold and roman, so two names come out as `.BR a " | " b`: the names bold, the
    // bar between them roman.
    block += names.size() == 1 ? ".B " + names[0] + "\n" : ".BR " + Joined(names, " \" | \" ") + "\n";
    const std::vector<std::string> words = Words(command.Positional);
    // Brackets nest, since a later word can only follow the earlier ones; the last word closes
    // them all. "SQUARES MOVES" gives `.RI [ squares ...` and then `.RI [ moves ...]]`.
    for (std::size_t k = 0; k < words.size(); ++k)
        block += ".RI [ " + Lower(words[k]) + " ..." + (k + 1 == words.size() ? std::string(words.size(), ']') : "") + "\n";
    for (const TOptionEntry& option : command.Options) {
        // The first program option is left out here, as the program's own block at the end of the
        // synopsis shows it.
        if (option.Name == ProgramOptions()[0].Name) continue;
        const std::string name = Roff(option.Name);
        // Required options stand bare and the others in roman brackets. The quoted argument of .BI
        // begins with a blank because the macro sets its arguments without space between them.
        if (option.Required)
            block += option.IsFlag() ? ".B " + name + "\n" : ".BI " + name + " \" " + Lower(option.Value) + "\"\n";
        else if (option.IsFlag())
            block += ".RB [ " + name + " ]\n";
        else
            block += ".RB [ " + name + "\n.IR " + Lower(option.Value) + " ]\n";
    }
    return block;
}

std::string Synopsis() {
    // The key holds all that a block shows besides the names, so subcommands with the same words
    // and options share one block, built from the first of them.
    std::vector<std::pair<std::string, const TCommandEntry*>> keyed;
    for (const TCommandEntry& command : Commands())
        keyed.push_back({command.Positional + "|" + Joined(LongNames(command.Options), " "), &command});
    std::vector<std::string> blocks;
    for (const auto& [key, group] : Grouped(keyed)) {
        std::vector<std::string> names;
        for (const TCommandEntry* command : group) names.push_back(command->Name);
        blocks.push_back(SynopsisBlock(names, *group.front()));
    }
    std::vector<std::string> program;
    for (const TOptionEntry& option : ProgramOptions()) program.push_back(Roff(option.Name));
    blocks.push_back(".B kvorlan\\-cli\n.BR " + Joined(program, " \" | \" ") + "\n");
    // Each block ends in a newline, so `.br` lands on a line of its own and starts the next form
    // on a new output line.
    return Joined(blocks, ".br\n");
}

// The head of `option` in the option list: ".BI \-\-db " path"", ".BR \-h ", " \-\-help".
std::string OptionHead(const TOptionEntry& option) {
    // The short name is tested first, so a head with a short name shows no value.
    if (!option.Short.empty()) return ".BR " + Roff(option.Short) + " \", \" " + Roff(option.Name);
    if (option.IsFlag()) return ".B " + Roff(option.Name);
    return ".BI " + Roff(option.Name) + " \" " + Lower(option.Value) + "\"";
}

// The paragraphs of a section, each after its line `.\" KIND NAME`, by name.
std::map<std::string, std::string> Paragraphs(const std::string& section, const std::string& kind) {
    std::map<std::string, std::string> paragraphs;
    // A line starting with `.\"` is a roff comment, so the markers do not show in the rendered
    // page. The blank at the end makes the rest of the line the bare name.
    const std::string marker = ".\\\" " + kind + " ";
    std::istringstream in(section);
    // Points into the map at the paragraph being read; it stays valid as more are added, since
    // std::map does not move its elements.
    std::string* current = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(marker, 0) == 0) {
            const std::string name = line.substr(marker.size());
            if (paragraphs.count(name) > 0) throw TDocsError("the manual page describes the " + kind + " " + name + " twice");
            current = &paragraphs[name];
        } else if (current != nullptr) {
            *current += line + "\n";
        } else if (!line.empty()) {
            // Text before the first marker belongs to no entry and would be lost from the rebuilt
            // section; only empty lines may stand there.
            throw TDocsError("the manual page has text outside a " + kind + "'s paragraph: " + line);
        }
    }
    return paragraphs;
}

// The list of `names` with the heads `heads`, each followed by its paragraph from `section`.
std::string List(const std::string& section, const std::string& kind, const std::vector<std::string>& names,
                 const std::vector<std::string>& heads) {
    // `names` and `heads` run in parallel, and heads[k] is read unchecked, so both need the same
    // length. The result follows the order of `names`, whatever the order of the paragraphs in the
    // section.
    std::map<std::string, std::string> paragraphs = Paragraphs(section, kind);
    std::string list;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const auto it = paragraphs.find(names[k]);
        if (it == paragraphs.end()) throw TDocsError("the manual page has no paragraph for the " + kind + " " + names[k]);
        // .TP takes the next line as the tag and what follows as its indented text, so the head
        // has to be exactly one line.
        list += ".TP\n" + heads[k] + "\n" + it->second;
        // Used paragraphs are removed, so whatever remains after the loop describes something the
        // table lacks. It also means that a name listed twice fails at its second lookup.
        paragraphs.erase(it);
    }
    if (!paragraphs.empty())
        throw TDocsError("the manual page describes the " + kind + " " + paragraphs.begin()->first +
                         ", which kvorlan-cli does not have");
    return list;
}

// The position of the line `line` in `page`, at the start of the page or after a newline.
std::size_t LineAt(const std::string& page, const std::string& line) {
    // The newlines on both sides make only a whole line match: ".SH OPTIONS" is not found in a
    // longer heading that begins the same way. The line needs its closing newline even at the end
    // of the page.
    const std::size_t at = page.rfind(line + "\n", 0) == 0 ? 0 : page.find("\n" + line + "\n");
    if (at == std::string::npos) throw TDocsError("the manual page has no line " + line);
    return at == 0 ? 0 : at + 1;
}

// `page` with the body of the section `head` (up to the next section) replaced by `make(body)`.
template <class F>
std::string ReplaceSection(const std::string& page, const std::string& head, F make) {
    // With the page ".SH A\nx\n.SH B\n" and the head ".SH A", begin is 0 + 5 + 1 = 6. The search
    // from 5 finds the newline at 7, so end is 8 and the body is "x\n", its newline included.
    // Searching from begin - 1, the newline that ends the head, also finds a next section that
    // follows at once, which leaves an empty body.
    const std::size_t begin = LineAt(page, head) + head.size() + 1;
    std::size_t end = page.find("\n.SH ", begin - 1);
    end = end == std::string::npos ? page.size() : end + 1;
    return page.substr(0, begin) + make(page.substr(begin, end - begin)) + page.substr(end);
}

}  // namespace

std::string CompletionScript() {
    std::vector<std::string> commands;
    for (const TCommandEntry& command : Commands()) commands.push_back(command.Name);
    std::vector<const TOptionEntry*> valueOptions;
    std::vector<std::string> valueNames;
    for (const TOptionEntry* option : DistinctOptions())
        if (!option->IsFlag()) {
            valueOptions.push_back(option);
            valueNames.push_back(option->Name);
        }
    // Serves as a `case` pattern in both word loops of the script, so the table must have at least
    // one option with a value: an empty pattern is a shell syntax error.
    const std::string takesValue = Joined(valueNames, "|");

    std::string s = "# bash completion for kvorlan-cli                                    -*- shell-script -*-\n"
                    "# Written from kvorlan-cli's command table when the program is built.\n\n";
    s += SquaresFunction;
    // The first loop finds the subcommand, stepping over option values: in `kvorlan-cli --db x.dat
    // build` it skips x.dat and stops at `build`. The break leaves `i` there, so the second loop
    // starts at the word after it; with no subcommand found, that loop does not run. The value of
    // an option is completed before anything else, as the arms for `$prev` return.
    s += "\n_kvorlan_cli()\n{\n"
         "    local cur prev words cword\n"
         "    _init_completion || return\n\n"
         "    local commands=\"" + Joined(commands, " ") + "\"\n"
         "    local command=\"\" i\n"
         "    for (( i = 1; i < cword; i++ )); do\n"
         "        case ${words[i]} in\n"
         "            " + takesValue + ") (( i++ )) ;;\n"
         "            -*) ;;\n"
         "            *) command=${words[i]}; break ;;\n"
         "        esac\n"
         "    done\n"
         "    # A line's start is its first word after the subcommand, or " + IndexOption + "; the moves follow it.\n"
         "    local started=\"\"\n"
         "    for (( i++; i < cword; i++ )); do\n"
         "        case ${words[i]} in\n"
         "            " + takesValue + ") [[ ${words[i]} == " + IndexOption + " ]] && started=1; (( i++ )) ;;\n"
         "            -*) ;;\n"
         "            *) started=1 ;;\n"
         "        esac\n"
         "    done\n\n"
         "    case $prev in\n" + PreviousArms(valueOptions) + "    esac\n\n"
         "    local options\n"
         "    case $command in\n" + OptionArms() + "        *) return ;;\n    esac\n\n"
         "    if [[ $cur == -* ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
         "    elif [[ -z $command ]]; then\n"
         "        COMPREPLY=($(compgen -W \"$commands\" -- \"$cur\"))\n"
         "    elif [[ " + SquaresCondition() + " ]]; then\n"
         "        # A square list is typed on in the same word until it holds nine squares.\n"
         "        _kvorlan_cli_squares \"$cur\"\n"
         "        (( ${#COMPREPLY[@]} > 0 )) && compopt -o nospace\n"
         "    fi\n"
         "} &&\n"
         "    complete -F _kvorlan_cli kvorlan-cli\n\n"
         "# ex: filetype=sh\n";
    return s;
}

std::string ManPage(const std::string& page) {
    std::string text = page;
    const std::string marker = ".\\\" synopsis";
    const std::size_t at = LineAt(text, marker);
    // The marker's newline goes with it, as the synopsis ends in one of its own.
    text.replace(at, marker.size() + 1, Synopsis());

    // The sections are looked up in the text as changed so far, since each replacement shifts what
    // comes after it.
    text = ReplaceSection(text, ".SH COMMANDS", [](const std::string& body) {
        std::vector<std::string> names, heads;
        for (const TCommandEntry& command : Commands()) {
            names.push_back(command.Name);
            heads.push_back(".B " + command.Name);
        }
        return List(body, "command", names, heads);
    });
    return ReplaceSection(text, ".SH OPTIONS", [](const std::string& body) {
        std::vector<std::string> names, heads;
        for (const TOptionEntry* option : DistinctOptions())
            if (option->Name != ProgramOptions()[0].Name) {
                names.push_back(option->Name);
                heads.push_back(OptionHead(*option));
            }
        // The first program option was skipped above and is listed here, with the program's own.
        // Any other program option must not share its name with a subcommand's option, or the name
        // would be listed twice and List would throw.
        for (const TOptionEntry& option : ProgramOptions()) {
            names.push_back(option.Name);
            heads.push_back(OptionHead(option));
        }
        return List(body, "option", names, heads);
    });
}

}  // namespace kvorlan::cli
