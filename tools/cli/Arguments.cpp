#include "Arguments.h"

// The one file of the program that includes the parser, whose headers define a dozen checks
// that every file including them makes at start.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "CliErrors.h"
#include "HelpText.h"
#include "base/Decimal.h"
#include "base/Printable.h"

namespace kvorlan::cli {

namespace {

std::string Quoted(const std::string& s) { return "\"" + Printable(s, QuotedLength) + "\""; }

bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-' && word != "--"; }

// The option name of an option word: "--db" for "--db=x.dat".
std::string OptionName(const std::string& word) { return word.substr(0, word.find('=')); }

// The long name or the short form of a program option (--help, -V), or null.
const TOptionEntry* ProgramOption(const std::string& name) {
    for (const TOptionEntry& option : ProgramOptions())
        if (option.Name == name || option.Short == name) return &option;
    return nullptr;
}

// The help to read: the subcommand's, once one was named.
std::string Hint(const std::string& command) {
    return "try 'kvorlan-cli " + (command.empty() ? std::string() : command + " ") + "--help'";
}

std::string Hint(const CLI::App* chosen) { return Hint(chosen != nullptr ? chosen->get_name() : std::string()); }

// The parser's own sentence, begun in lower case like the tool's messages.
std::string LowerFirst(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// The transform of AddDecimal: refuses what ParseDecimal refuses, and hands on the number in its
// plain form.
CLI::Validator DecimalIn(std::int64_t min, std::int64_t max, const std::string& noun) {
    const std::string range = std::to_string(min) + ".." + std::to_string(max);
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            const TDecimal number =
                ParseDecimal(text, static_cast<std::uint64_t>(min), static_cast<std::uint64_t>(max));
            if (number.Fault == TDecimalFault::NotDecimal) return Quoted(text) + " is not a decimal " + noun + " " + range;
            if (number.Fault == TDecimalFault::OutOfRange)
                return Printable(text) + " is out of range: the " + noun + " runs from " + std::to_string(min) +
                       " to " + std::to_string(max);
            // CLI11 converts with the C library's base detection ("010" octal); handed the number
            // without its leading zeros, it can only read it as written. Hence a transform: a
            // check would hand on the text as given.
            text = std::to_string(number.Value);
            return {};
        },
        // No description: the option's own type name ("N") is all its help and errors show.
        "");
}

// Adds to `cmd` the option `entry`, bound to `value`: a flag counts its uses (its value stays
// empty), a number option takes a decimal number Min..Max, digits only (no sign, blank,
// hexadecimal or exponent; "010" is ten), handed on in its plain form, anything else refused with
// the entry's Noun naming what it counts, as in "\"0x10\" is not a decimal index 0..94143279"; a
// text option is checked by the entry's Check.
CLI::Option* AddTableOption(CLI::App* cmd, const TOptionEntry& entry, std::string& value) {
    const std::string names = entry.Short.empty() ? entry.Name : entry.Short + "," + entry.Name;
    if (entry.IsFlag()) return cmd->add_flag(names, entry.Help);
    CLI::Option* option = cmd->add_option(names, value, entry.Help)->type_name(entry.Value);
    if (entry.IsNumber()) option->transform(DecimalIn(entry.Min, entry.Max, entry.Noun));
    if (entry.Check != nullptr) {
        const auto check = entry.Check;
        option->check(CLI::Validator([check](std::string& text) { return check(text); }, ""));
    }
    if (entry.Required) option->required();
    return option;
}

// The help of the program and of each subcommand, written from the table.
class THelpFormatter final : public CLI::FormatterBase {
public:
    explicit THelpFormatter(int width) : width_(width) {}

    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const override {
        const TCommandEntry* command = app->get_parent() != nullptr ? FindCommand(app->get_name()) : nullptr;
        return command != nullptr ? CommandHelp(*command, width_) : ProgramHelp(width_);
    }

private:
    int width_;
};

// The parser of one subcommand, built from its table entry alone: a process answers one command,
// so it spends nothing on the options of the others.
class TCommandParser {
public:
    TCommandParser(CLI::App& app, const TCommandEntry& entry) : entry_(entry), values_(entry.Options.size()) {
        cmd_ = app.add_subcommand(entry.Name, entry.Summary);
        if (!entry.Positional.empty())
            cmd_->add_option("words", words_, entry.PositionalHelp)->type_name(entry.Positional);
        for (std::size_t k = 0; k < entry.Options.size(); ++k) {
            // --help is the subcommand's own help flag, which it takes over from the program.
            if (entry.Options[k].Name == ProgramOptions()[0].Name) continue;
            options_.push_back({k, AddTableOption(cmd_, entry.Options[k], values_[k])});
        }
    }

    // The options given and the words, once parsed; throws TUsageError for a flag given twice,
    // which the parser would take as one.
    TParsedArgs Parsed() const {
        TParsedArgs parsed;
        for (const auto& [k, option] : options_) {
            const TOptionEntry& entry = entry_.Options[k];
            if (option->count() == 0) continue;
            if (option->count() > 1) throw TUsageError(GivenTwiceMessage(entry.Name, &entry_));
            parsed.Set(entry.Name, values_[k]);
        }
        parsed.SetWords(words_);
        return parsed;
    }

private:
    const TCommandEntry& entry_;
    CLI::App* cmd_ = nullptr;
    std::vector<std::string> values_;  // each option's value, by its place in the entry
    std::vector<std::string> words_;
    std::vector<std::pair<std::size_t, CLI::Option*>> options_;
};

// The one-line message, without the program's prefix, for a complaint of the parser about the
// arguments of `app`: what is wrong, and the help to read.
std::string UsageMessage(CLI::App& app, const CLI::ParseError& error);

}  // namespace

TOrderedWords SubcommandFirst(const std::vector<std::string>& words) {
    std::vector<std::string> before, moved;
    std::size_t i = 0;
    for (; i < words.size() && IsOption(words[i]); ++i) {
        const TOptionEntry* opt =
            ProgramOption(OptionName(words[i])) == nullptr ? FindAnyOption(OptionName(words[i])) : nullptr;
        if (opt == nullptr) {
            before.push_back(words[i]);
            continue;
        }
        moved.push_back(words[i]);
        if (!opt->IsFlag() && words[i].find('=') == std::string::npos && i + 1 < words.size())
            moved.push_back(words[++i]);
    }
    TOrderedWords ordered;
    if (i == words.size() || words[i] == "--") {
        before.insert(before.end(), moved.begin(), moved.end());
        before.insert(before.end(), words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
        ordered.Words = std::move(before);
        return ordered;
    }
    ordered.Command = FindCommand(words[i]);
    if (ordered.Command == nullptr)
        throw TUsageError("unknown subcommand " + Quoted(words[i]) + ": use one of " + CommandList() + "; " +
                          Hint(std::string()));
    before.push_back(words[i]);
    before.insert(before.end(), moved.begin(), moved.end());
    before.insert(before.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
    ordered.Words = std::move(before);
    return ordered;
}

std::optional<TParsedArgs> PlainRequest(const TCommandEntry& command, const std::vector<std::string>& words) {
    if (words.empty() || words[0] != command.Name) return std::nullopt;
    TParsedArgs parsed;
    std::vector<std::string> positional;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.empty() || IsCommandName(word)) return std::nullopt;
        if (word[0] != '-') {
            if (command.Positional.empty()) return std::nullopt;
            positional.push_back(word);
            continue;
        }
        const TOptionEntry* option = FindOption(command, word);
        if (option == nullptr || option->Name == ProgramOptions()[0].Name || parsed.Has(option->Name))
            return std::nullopt;
        if (option->IsFlag()) {
            parsed.Set(option->Name, {});
            continue;
        }
        if (i + 1 == words.size()) return std::nullopt;
        std::string value = words[++i];
        if (value.empty() || value[0] == '-' || IsCommandName(value)) return std::nullopt;
        if (option->IsNumber()) {
            const TDecimal number =
                ParseDecimal(value, static_cast<std::uint64_t>(option->Min), static_cast<std::uint64_t>(option->Max));
            if (number.Fault != TDecimalFault::None) return std::nullopt;
            value = std::to_string(number.Value);
        }
        if (option->Check != nullptr && !option->Check(value).empty()) return std::nullopt;
        parsed.Set(option->Name, std::move(value));
    }
    for (const TOptionEntry& option : command.Options)
        if (option.Required && !parsed.Has(option.Name)) return std::nullopt;
    parsed.SetWords(std::move(positional));
    return parsed;
}

void RefuseFlagValues(const TCommandEntry* command, const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size() && words[i] != "--"; ++i) {
        if (!IsOption(words[i])) continue;
        const std::string name = OptionName(words[i]);
        const TOptionEntry* opt = ProgramOption(name);
        if (opt == nullptr && command != nullptr) opt = FindOption(*command, name);
        if (opt == nullptr) continue;
        if (!opt->IsFlag()) {
            // The option's value is the next word, whatever it looks like.
            if (words[i].find('=') == std::string::npos) ++i;
            continue;
        }
        if (words[i].size() > name.size())
            throw TUsageError(Printable(name) + " takes no value: write " + Printable(name) + " alone; " +
                              Hint(command != nullptr ? command->Name : std::string()));
    }
}

std::string GivenTwiceMessage(const std::string& name, const TCommandEntry* command) {
    return Printable(name) + " is given twice: give it once; " + Hint(command != nullptr ? command->Name : std::string());
}

namespace {

std::string UsageMessage(CLI::App& app, const CLI::ParseError& error) {
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    const CLI::App* chosen = parsed.empty() ? nullptr : parsed.front();
    std::string what;
    if (chosen == nullptr) {
        // Without a subcommand the parser may complain of the missing subcommand first; a stray
        // word is the better thing to name.
        const std::vector<std::string> extra = app.remaining();
        if (extra.empty())
            what = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr ? "no subcommand given: use one of " + CommandList()
                                                                              : LowerFirst(Printable(error.what()));
        else if (IsOption(extra.front()))
            what = "unknown option " + Quoted(extra.front()) + ": name a subcommand first, one of " + CommandList();
        else
            what = "unexpected argument " + Quoted(extra.front()) + ": name a subcommand first, one of " + CommandList();
    } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        std::vector<std::string> extra = chosen->remaining();
        if (extra.empty()) extra = app.remaining(true);
        const std::string word = extra.empty() ? std::string() : extra.front();
        what = IsOption(word) ? "unknown option " + Quoted(word) + " for " + chosen->get_name()
                              : "unexpected argument " + Quoted(word) + ": " + chosen->get_name() + " takes no such argument";
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        // "--db: 1 required PATH missing" and the like: the option lacks its value, or it was
        // given more than once, which takes no side between the values.
        const std::string text = error.what();
        const std::string name = text.substr(0, text.find(':'));
        const CLI::Option* opt = chosen != nullptr ? chosen->get_option_no_throw(name) : app.get_option_no_throw(name);
        if (opt == nullptr) what = LowerFirst(Printable(text));
        else if (opt->count() > 1) return GivenTwiceMessage(name, FindCommand(chosen != nullptr ? chosen->get_name() : ""));
        else what = Printable(name) + " needs a value (" + opt->get_type_name() + ")";
    } else {
        what = LowerFirst(Printable(error.what()));
    }
    return what + "; " + Hint(chosen);
}

}  // namespace

int ParseWithParser(TOrderedWords ordered, std::ostream& out, std::ostream& err, int helpWidth,
                    std::optional<TParsedArgs>& parsed) {
    CLI::App app(ProgramSummary(), "kvorlan-cli");
    // Made before the subcommand, which takes the formatter and the help flag over.
    app.formatter(std::make_shared<THelpFormatter>(helpWidth));
    const TOptionEntry& help = ProgramOptions()[0];
    const TOptionEntry& version = ProgramOptions()[1];
    app.set_help_flag(help.Short + "," + help.Name, help.Help);
    app.set_version_flag(version.Short + "," + version.Name, std::string("kvorlan-cli ") + KVORLAN_VERSION,
                         version.Help);
    app.require_subcommand(1, 1);

    std::unique_ptr<TCommandParser> parser;
    try {
        if (ordered.Command != nullptr) parser = std::make_unique<TCommandParser>(app, *ordered.Command);
        // The parser reads the words last to first.
        std::reverse(ordered.Words.begin(), ordered.Words.end());
        app.parse(ordered.Words);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e, out, err);
        err << "kvorlan-cli: " << UsageMessage(app, e) << "\n";
        return ExitUsage;
    }
    if (ordered.Command == nullptr) return ExitUsage;
    parsed = parser->Parsed();
    return ExitOk;
}


std::optional<TParsedArgs> ParserRequest(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    std::optional<TParsedArgs> parsed;
    try {
        TOrderedWords ordered = SubcommandFirst(words);
        RefuseFlagValues(ordered.Command, ordered.Words);
        ParseWithParser(std::move(ordered), out, err, 80, parsed);
    } catch (const TUsageError& e) {
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
    }
    return parsed;
}

}  // namespace kvorlan::cli
