#include "CliApp.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Arguments.h"
#include "BuildCommand.h"
#include "Checksum.h"
#include "CliErrors.h"
#include "CommandTable.h"
#include "Database.h"
#include "HelpText.h"
#include "PositionIndex.h"
#include "Printable.h"
#include "QueryCommand.h"
#include "RandomCommand.h"
#include "ReviewCommand.h"
#include "SolveCommand.h"
#include "StatsCommand.h"
#include "VerifyCommand.h"
#include "WorkerPool.h"

namespace kvorlan::cli {

namespace {

// The table's entry for the option `name` of the subcommand `command`; a parser option the table
// lacks is a fault of the program, not of its user.
const TOptionEntry& Entry(const std::string& command, const std::string& name) {
    const TCommandEntry* entry = FindCommand(command);
    const TOptionEntry* option = entry != nullptr ? FindOption(*entry, name) : nullptr;
    if (option == nullptr) throw std::logic_error("the command table has no option " + name + " for " + command);
    return *option;
}

std::string Names(const TOptionEntry& entry) { return entry.Short.empty() ? entry.Name : entry.Short + "," + entry.Name; }

// Adds the table's option `name` of `cmd`, taking a value into `value`.
template <class T>
CLI::Option* AddOption(CLI::App* cmd, const std::string& name, T& value) {
    const TOptionEntry& entry = Entry(cmd->get_name(), name);
    CLI::Option* option = cmd->add_option(Names(entry), value, entry.Help)->type_name(entry.Value);
    if (entry.Required) option->required();
    return option;
}

// Adds the table's number option `name` of `cmd`: a decimal number min..max stored in `value`,
// `noun` naming what it counts in messages.
template <class T>
CLI::Option* AddNumber(CLI::App* cmd, const std::string& name, T& value, std::int64_t min, std::int64_t max,
                       const std::string& noun) {
    const TOptionEntry& entry = Entry(cmd->get_name(), name);
    CLI::Option* option = AddDecimal(cmd, Names(entry), value, entry.Help, min, max, noun)->type_name(entry.Value);
    if (entry.Required) option->required();
    return option;
}

// Adds the table's flag `name` of `cmd`, bound to `value`.
CLI::Option* AddFlag(CLI::App* cmd, const std::string& name, bool& value) {
    const TOptionEntry& entry = Entry(cmd->get_name(), name);
    return cmd->add_flag(Names(entry), value, entry.Help);
}

CLI::App* AddCommand(CLI::App& app, const std::string& name) {
    const TCommandEntry* entry = FindCommand(name);
    if (entry == nullptr) throw std::logic_error("the command table has no command " + name);
    return app.add_subcommand(name, entry->Summary);
}

// Adds --threads to `cmd`, bound to `threads`.
void AddThreads(CLI::App* cmd, int& threads) {
    AddNumber(cmd, "--threads", threads, 1, 1024, "thread count");
}

// Adds a subcommand that asks about one position, its options bound to `request`, its --db
// starting as `found`, the file ReadDatabasePath found (looked for once, not once per subcommand).
CLI::App* AddPositionCommand(CLI::App& app, const char* name, TPositionRequest& request,
                             const std::filesystem::path& found) {
    CLI::App* cmd = AddCommand(app, name);
    const TCommandEntry& entry = *FindCommand(name);
    cmd->add_option("position", request.Squares, entry.PositionalHelp)->type_name(entry.Positional);
    AddNumber(cmd, "--index", request.Index, 0, PositionCount - 1, "index");
    AddFlag(cmd, "--json", request.Json);
    request.Db = found;
    AddOption(cmd, "--db", request.Db);
    return cmd;
}

// The parser and the table name the same subcommands and options; the help, the completion and
// the manual page are held to the table, so a parser option outside it would go unmentioned.
void ExpectTheTable(CLI::App& app) {
    const std::vector<CLI::App*> parsed = app.get_subcommands([](CLI::App*) { return true; });
    if (parsed.size() != Commands().size()) throw std::logic_error("the parser and the command table differ");
    for (const TCommandEntry& command : Commands()) {
        const CLI::App* cmd = app.get_subcommand(command.Name);
        if (cmd->get_options().size() != command.Options.size() + (command.Positional.empty() ? 0 : 1))
            throw std::logic_error("the parser's options of " + command.Name + " are not the command table's");
        for (const TOptionEntry& option : command.Options)
            if (cmd->get_option_no_throw(option.Name) == nullptr)
                throw std::logic_error("the parser lacks " + option.Name + " of " + command.Name);
    }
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

}  // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
           bool errTerminal, int helpWidth) {
    CLI::App app(ProgramSummary(), "kvorlan-cli");
    // Made before the subcommands, which take the formatter and the help flag over.
    app.formatter(std::make_shared<THelpFormatter>(helpWidth));
    const TOptionEntry& help = ProgramOptions()[0];
    const TOptionEntry& version = ProgramOptions()[1];
    app.set_help_flag(Names(help), help.Help);
    app.set_version_flag(Names(version), std::string("kvorlan-cli ") + KVORLAN_VERSION, version.Help);
    app.require_subcommand(1, 1);

    TBuildArgs build;
    build.Db = DefaultDatabasePath();
    CLI::App* buildCmd = AddCommand(app, "build");
    AddOption(buildCmd, "--db", build.Db);
    AddThreads(buildCmd, build.Threads);

    const std::filesystem::path readDb = ReadDatabasePath();
    TPositionRequest query;
    CLI::App* queryCmd = AddPositionCommand(app, "query", query, readDb);
    TPositionRequest solve;
    CLI::App* solveCmd = AddPositionCommand(app, "solve", solve, readDb);

    TReviewArgs review;
    CLI::App* reviewCmd = AddCommand(app, "review");
    const TCommandEntry& reviewEntry = *FindCommand("review");
    reviewCmd->add_option("line", review.Words, reviewEntry.PositionalHelp)->type_name(reviewEntry.Positional);
    AddNumber(reviewCmd, "--index", review.Index, 0, PositionCount - 1, "index");
    AddFlag(reviewCmd, "--json", review.Json);
    review.Db = readDb;
    AddOption(reviewCmd, "--db", review.Db);

    TRandomArgs random;
    CLI::App* randomCmd = AddCommand(app, "random");
    AddNumber(randomCmd, "--distance", random.Distance, 0, FarthestDistance, "distance");
    AddOption(randomCmd, "--seed", random.Seed)
        ->check(CLI::Validator([](std::string& text) { return SeedFault(text); }, ""));
    AddFlag(randomCmd, "--json", random.Json);
    random.Db = readDb;
    AddOption(randomCmd, "--db", random.Db);
    AddThreads(randomCmd, random.Threads);

    TVerifyArgs verify;
    CLI::App* verifyCmd = AddCommand(app, "verify");
    verify.Db = readDb;
    AddOption(verifyCmd, "--db", verify.Db);
    AddThreads(verifyCmd, verify.Threads);
    AddFlag(verifyCmd, "--json", verify.Json);

    TStatsArgs stats;
    CLI::App* statsCmd = AddCommand(app, "stats");
    stats.Db = readDb;
    AddOption(statsCmd, "--db", stats.Db);
    AddThreads(statsCmd, stats.Threads);
    AddFlag(statsCmd, "--json", stats.Json);
    ExpectTheTable(app);

    try {
        // The parser reads the words last to first.
        std::vector<std::string> words = SubcommandFirst(app, {argv + (argc > 0 ? 1 : 0), argv + argc});
        std::reverse(words.begin(), words.end());
        app.parse(words);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e, out, err);
        err << "kvorlan-cli: " << UsageMessage(app, e) << "\n";
        return ExitUsage;
    } catch (const TUsageError& e) {
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitUsage;
    }

    try {
        if (*buildCmd) {
            build.Terminal = errTerminal;
            return RunBuild(build, out, err);
        }
        if (*queryCmd) {
            query.HasIndex = queryCmd->count("--index") > 0;
            return RunQuery(query, out);
        }
        if (*solveCmd) {
            solve.HasIndex = solveCmd->count("--index") > 0;
            return RunSolve(solve, out);
        }
        if (*reviewCmd) {
            review.HasIndex = reviewCmd->count("--index") > 0;
            return RunReview(review, in, out);
        }
        if (*randomCmd) return RunRandom(random, out);
        if (*verifyCmd) {
            verify.ShowProgress = errTerminal;
            return RunVerify(verify, out, err);
        }
        if (*statsCmd) return RunStats(stats, out);
    } catch (const TUsageError& e) {
        out.flush();
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitUsage;
    } catch (const TThreadStartError& e) {
        out.flush();
        const bool threadsOption = *buildCmd || *randomCmd || *verifyCmd || *statsCmd;
        err << "kvorlan-cli: " << Printable(e.what()) << "; raise the limits on processes and memory (ulimit -u, "
            << "ulimit -v)" << (threadsOption ? " or use fewer with --threads N" : "") << "\n";
        return ExitFailure;
    } catch (const std::bad_alloc&) {
        out.flush();
        err << "kvorlan-cli: out of memory; close other programs or use a machine with more memory\n";
        return ExitFailure;
    } catch (const std::exception& e) {
        out.flush();
        err << "kvorlan-cli: " << Printable(e.what()) << "\n";
        return ExitFailure;
    }
    return ExitUsage;
}

}  // namespace kvorlan::cli
