#include "CliApp.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "Arguments.h"
#include "BuildCommand.h"
#include "CliErrors.h"
#include "Database.h"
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

// What the help of every subcommand that takes a position says about writing one.
constexpr const char* PositionHelp =
    "the position: nine square names c3..h8 in any order and case, written together "
    "(f6g6h6f7g7h7f8g8h8), separated by commas or blanks, or as several words";

constexpr const char* Footer =
    "Positions are nine squares c3..h8, for example f6g6h6f7g7h7f8g8h8 (the goal corner) or "
    "c3,d3,e3,c4,d4,e4,c5,d5,e5, or --index N with N in 0..94143279.\n"
    "Without --db, query, solve, review, random, verify and stats read Kvorlan.dat in the working directory when there is "
    "one, else the one in the user's data folder, $XDG_DATA_HOME/kvorlan/Kvorlan.dat (by default "
    "~/.local/share/kvorlan/Kvorlan.dat), where the window started from the desktop keeps it; build writes "
    "./Kvorlan.dat unless --db PATH names another file.\n"
    "Exit status: 0 done, 1 failed (missing or damaged database, unwritable path), 2 wrong usage, "
    "130 or 143 when a build was stopped by Ctrl-C or a termination request (nothing is written then).";

// Adds --db to `cmd`, bound to `path`.
void AddDb(CLI::App* cmd, std::filesystem::path& path, const char* what) {
    cmd->add_option("--db", path, what)->type_name("PATH")->capture_default_str();
}

// Adds --db to a subcommand that reads the database, bound to `path`, which starts as `found`,
// the file ReadDatabasePath found (looked for once, not once per subcommand).
void AddReadDb(CLI::App* cmd, std::filesystem::path& path, const std::filesystem::path& found, const char* what) {
    path = found;
    cmd->add_option("--db", path,
                    std::string(what) + " (default: ./Kvorlan.dat if it exists, else " +
                        "$XDG_DATA_HOME/kvorlan/Kvorlan.dat, by default ~/.local/share/kvorlan/Kvorlan.dat)")
        ->type_name("PATH");
}

// Adds --threads to `cmd`, bound to `threads`.
void AddThreads(CLI::App* cmd, int& threads) {
    AddDecimal(cmd, "--threads", threads, "worker threads (default: one per core)", 1, 1024, "thread count")
        ->type_name("N");
}

// Adds a subcommand that asks about one position, its options bound to `request`.
CLI::App* AddPositionCommand(CLI::App& app, const char* name, const char* what, TPositionRequest& request,
                             const std::filesystem::path& found) {
    CLI::App* cmd = app.add_subcommand(name, what);
    cmd->add_option("position", request.Squares, PositionHelp)->type_name("SQUARES");
    AddDecimal(cmd, "--index", request.Index, "the position with this index instead of squares", 0, PositionCount - 1,
               "index")
        ->type_name("N");
    cmd->add_flag("--json", request.Json, "print one JSON object");
    AddReadDb(cmd, request.Db, found, "database file to read");
    return cmd;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
           bool errTerminal) {
    CLI::App app("kvorlan-cli: builds the distance database of the nine-piece corner puzzle and answers "
                 "questions about positions from it.",
                 "kvorlan-cli");
    // In the tool's own words; the subcommands made after this take the help flag's text over.
    app.set_help_flag("-h,--help", "show this help and exit");
    app.set_version_flag("-V,--version", std::string("kvorlan-cli ") + KVORLAN_VERSION, "show the version and exit");
    app.require_subcommand(1, 1);
    app.footer(Footer);

    TBuildArgs build;
    build.Db = DefaultDatabasePath();
    CLI::App* buildCmd = app.add_subcommand("build", "compute the distance of every position and save the database");
    AddDb(buildCmd, build.Db, "database file to write");
    AddThreads(buildCmd, build.Threads);

    const std::filesystem::path readDb = ReadDatabasePath();
    TPositionRequest query;
    CLI::App* queryCmd = AddPositionCommand(
        app, "query", "the advice for a position: index, distance, every move with its score best first, best score per piece",
        query, readDb);
    TPositionRequest solve;
    CLI::App* solveCmd = AddPositionCommand(
        app, "solve", "an optimal line from a position to the goal corner: one move per line with the distance after it",
        solve, readDb);

    TReviewArgs review;
    CLI::App* reviewCmd = app.add_subcommand(
        "review", "a played line judged move by move: the distance before and after each move, and what it lost");
    reviewCmd
        ->add_option("line", review.Words,
                     "the start position (as for query) followed by the moves, each its start and end square as "
                     "solve prints them (e3f4 e4f5); without moves they are read from standard input, and without "
                     "a start too the whole line is")
        ->type_name("SQUARES MOVES");
    AddDecimal(reviewCmd, "--index", review.Index, "the start with this index instead of squares", 0, PositionCount - 1,
               "index")
        ->type_name("N");
    reviewCmd->add_flag("--json", review.Json, "print one JSON object");
    AddReadDb(reviewCmd, review.Db, readDb, "database file to read");

    TRandomArgs random;
    CLI::App* randomCmd =
        app.add_subcommand("random", "a position drawn at random, each alike, from those at the given distance");
    AddDecimal(randomCmd, "--distance", random.Distance, "the distance of the position to draw, 0..30", 0, 30, "distance")
        ->type_name("N")
        ->required();
    randomCmd
        ->add_option("--seed", random.Seed,
                     "a number 0..18446744073709551615 that draws the same position on every machine (default: a "
                     "random seed, printed with the position)")
        ->type_name("S")
        ->check(CLI::Validator([](std::string& text) { return SeedFault(text); }, ""));
    randomCmd->add_flag("--json", random.Json, "print one JSON object");
    AddReadDb(randomCmd, random.Db, readDb, "database file to read");

    TVerifyArgs verify;
    CLI::App* verifyCmd = app.add_subcommand(
        "verify", "check that the database is the complete distance table; exit status 0 only for a sound file");
    AddReadDb(verifyCmd, verify.Db, readDb, "database file to check");
    AddThreads(verifyCmd, verify.Threads);
    verifyCmd->add_flag("--json", verify.Json, "print the findings as one JSON object");

    TStatsArgs stats;
    CLI::App* statsCmd = app.add_subcommand("stats", "how many positions lie at each distance, and the farthest ones");
    AddReadDb(statsCmd, stats.Db, readDb, "database file to read");
    AddThreads(statsCmd, stats.Threads);
    statsCmd->add_flag("--json", stats.Json, "print the statistics as one JSON object");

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
        const bool threadsOption = *buildCmd || *verifyCmd || *statsCmd;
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
