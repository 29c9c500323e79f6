#include "Arguments.h"

#include <algorithm>
#include <cctype>

#include "CliErrors.h"
#include "Decimal.h"
#include "Printable.h"

namespace kvorlan::cli {

namespace {

std::string Quoted(const std::string& s) { return "\"" + Printable(s) + "\""; }

bool IsOption(const std::string& word) { return word.size() > 1 && word[0] == '-' && word != "--"; }

// The option name of an option word: "--db" for "--db=x.dat".
std::string OptionName(const std::string& word) { return word.substr(0, word.find('=')); }

// The option `name` of some subcommand of `app`, or null.
const CLI::Option* SubcommandOption(CLI::App& app, const std::string& name) {
    for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        if (const CLI::Option* opt = sub->get_option_no_throw(name)) return opt;
    return nullptr;
}

bool IsSubcommand(CLI::App& app, const std::string& word) {
    const auto subs = app.get_subcommands([&word](CLI::App* sub) { return sub->get_name() == word; });
    return !subs.empty();
}

// The help to read: the subcommand's, once one was named.
std::string Hint(const CLI::App* chosen) {
    return "try 'kvorlan-cli " + (chosen != nullptr ? chosen->get_name() + " " : std::string()) + "--help'";
}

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

}  // namespace

CLI::Option* AddDecimal(CLI::App* cmd, const std::string& name, int& value, const std::string& help, std::int64_t min,
                        std::int64_t max, const std::string& noun) {
    return cmd->add_option(name, value, help)->transform(DecimalIn(min, max, noun));
}

CLI::Option* AddDecimal(CLI::App* cmd, const std::string& name, std::int64_t& value, const std::string& help,
                        std::int64_t min, std::int64_t max, const std::string& noun) {
    return cmd->add_option(name, value, help)->transform(DecimalIn(min, max, noun));
}

std::string SubcommandList(CLI::App& app) {
    std::string list;
    for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
        list += (list.empty() ? "" : ", ") + sub->get_name();
    return list;
}

std::vector<std::string> SubcommandFirst(CLI::App& app, const std::vector<std::string>& words) {
    std::vector<std::string> before, moved;
    std::size_t i = 0;
    for (; i < words.size() && IsOption(words[i]); ++i) {
        const CLI::Option* opt = app.get_option_no_throw(OptionName(words[i])) == nullptr
                                     ? SubcommandOption(app, OptionName(words[i]))
                                     : nullptr;
        if (opt == nullptr) {
            before.push_back(words[i]);
            continue;
        }
        moved.push_back(words[i]);
        if (opt->get_expected_max() > 0 && words[i].find('=') == std::string::npos && i + 1 < words.size())
            moved.push_back(words[++i]);
    }
    if (i == words.size() || words[i] == "--") {
        before.insert(before.end(), moved.begin(), moved.end());
        before.insert(before.end(), words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
        return before;
    }
    if (!IsSubcommand(app, words[i]))
        throw TUsageError("unknown subcommand " + Quoted(words[i]) + ": use one of " + SubcommandList(app) + "; " +
                          Hint(nullptr));
    before.push_back(words[i]);
    before.insert(before.end(), moved.begin(), moved.end());
    before.insert(before.end(), words.begin() + static_cast<std::ptrdiff_t>(i) + 1, words.end());
    return before;
}

std::string UsageMessage(CLI::App& app, const CLI::ParseError& error) {
    const std::vector<CLI::App*> parsed = app.get_subcommands();
    const CLI::App* chosen = parsed.empty() ? nullptr : parsed.front();
    std::string what;
    if (chosen == nullptr) {
        // Without a subcommand the parser may complain of the missing subcommand first; a stray
        // word is the better thing to name.
        const std::vector<std::string> extra = app.remaining();
        if (extra.empty())
            what = dynamic_cast<const CLI::RequiredError*>(&error) != nullptr ? "no subcommand given: use one of " + SubcommandList(app)
                                                                              : LowerFirst(Printable(error.what()));
        else if (IsOption(extra.front()))
            what = "unknown option " + Quoted(extra.front()) + ": name a subcommand first, one of " + SubcommandList(app);
        else
            what = "unexpected argument " + Quoted(extra.front()) + ": name a subcommand first, one of " + SubcommandList(app);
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
        else if (opt->count() > 1) what = Printable(name) + " is given twice: give it once";
        else what = Printable(name) + " needs a value (" + opt->get_type_name() + ")";
    } else {
        what = LowerFirst(Printable(error.what()));
    }
    return what + "; " + Hint(chosen);
}

}  // namespace kvorlan::cli
