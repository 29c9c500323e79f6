#include "CliApp.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "CliErrors.h"
#include "CommandTable.h"
#include "ErrorText.h"
#include "HelpText.h"
#include "files/IOError.h"
#include "ParsedArgs.h"
#include "base/Printable.h"
#include "base/WorkerPool.h"

namespace kvorlan::cli {

namespace {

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

// What a failure that escaped the command says, on `err`; returns the exit status.
int ReportFailure(const TCommandEntry& command, std::ostream& out, std::ostream& err) {
    out.flush();
    try {
        throw;
    } catch (const TUsageError& e) {
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitUsage;
    } catch (const TThreadStartError& e) {
        const bool threadsOption = FindOption(command, "--threads") != nullptr;
        err << "kvorlan-cli: " << Printable(ThreadStartText(e)) << "; raise the limits on processes and memory (ulimit -u, "
            << "ulimit -v)" << (threadsOption ? " or use fewer with --threads N" : "") << "\n";
        return ExitFailure;
    } catch (const TIOError& e) {
        err << "kvorlan-cli: " << Printable(FaultText(e.Fault())) << "\n";
        return ExitFailure;
    } catch (const TBaseDamaged& e) {
        err << "kvorlan-cli: " << Printable(DamageText(e.Damage())) << "\n";
        return ExitFailure;
    } catch (const TBaseChanged& e) {
        err << "kvorlan-cli: " << Printable(ChangedText(e)) << "\n";
        return ExitFailure;
    } catch (const std::bad_alloc&) {
        err << "kvorlan-cli: out of memory; close other programs or use a machine with more memory\n";
        return ExitFailure;
    } catch (const std::exception& e) {
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitFailure;
    }
}

}  // namespace

namespace {

// Reads `ordered` with the parser, made for its command alone; `parsed` is set when the command
// is to run, else the returned status is the run's (the help, the version, wrong usage).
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
    try {
        parsed = parser->Parsed();
    } catch (...) {
        return ReportFailure(*ordered.Command, out, err);
    }
    return ExitOk;
}

}  // namespace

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

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
           bool errTerminal, int helpWidth) {
    TOrderedWords ordered;
    try {
        ordered = SubcommandFirst({argv + (argc > 0 ? 1 : 0), argv + argc});
        RefuseFlagValues(ordered.Command, ordered.Words);
    } catch (const TUsageError& e) {
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitUsage;
    }
    const TCommandEntry* command = ordered.Command;
    // A plain command line needs none of the parser's set-up; any other is read by the parser.
    std::optional<TParsedArgs> parsed;
    if (command != nullptr) parsed = PlainRequest(*command, ordered.Words);
    if (!parsed) {
        if (const int status = ParseWithParser(std::move(ordered), out, err, helpWidth, parsed); !parsed)
            return status;
    }

    try {
        return command->Run(*parsed, TCommandIo{in, out, err, errTerminal});
    } catch (...) {
        return ReportFailure(*command, out, err);
    }
}

}  // namespace kvorlan::cli
