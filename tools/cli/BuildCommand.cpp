#include "BuildCommand.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "BuildProgress.h"
#include "Builder.h"
#include "CliErrors.h"
#include "Database.h"
#include "Interrupt.h"
#include "Output.h"

namespace kvorlan::cli {

void CheckWritable(const std::filesystem::path& path) {
    std::error_code ec;
    if (path.empty()) throw std::runtime_error("no database path given; name the file with --db PATH");
    if (std::filesystem::is_directory(path, ec))
        throw std::runtime_error("\"" + path.string() + "\" is a directory; give the database file, e.g. --db " +
                                 ShellWord((path / BaseFileName).string()));
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    if (!std::filesystem::is_directory(dir, ec))
        throw std::runtime_error("cannot write \"" + path.string() + "\": the directory \"" + dir.string() +
                                 "\" does not exist; create it or choose another --db PATH");
    try {
        CheckCanSave(path);
    } catch (const TIOError& e) {
        throw std::runtime_error(std::string(e.what()) + "; choose another --db PATH");
    }
}

std::string LevelTable(const THistogram& histogram) {
    std::ostringstream s;
    s << "distance     positions\n";
    std::uint64_t total = 0;
    for (std::size_t v = 0; v < histogram.size(); ++v) {
        if (histogram[v] == 0) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%8zu  %12s", v, GroupDigits(histogram[v]).c_str());
        s << line << (v == Unreached ? "  (never reached)" : "") << "\n";
        total += histogram[v];
    }
    char line[64];
    std::snprintf(line, sizeof line, "   total  %12s", GroupDigits(total).c_str());
    s << line << "\n";
    return s.str();
}

int RunBuild(const TBuildArgs& args, std::ostream& out, std::ostream& err) {
    CheckWritable(args.Db);
    const bool existed = std::filesystem::exists(args.Db);
    auto untouched = [&] {
        return "nothing was written" + (existed ? "; \"" + args.Db.string() + "\" is unchanged" : std::string());
    };

    TInterruptGuard guard;
    TTerminalReports reports(err, args.Terminal, [] { return TInterruptGuard::Signal() != 0; });
    auto table = std::make_unique<TBuf>();
    TBoard board = EmptyBoard;
    TBuildOptions options;
    options.Threads = args.Threads;
    bool cancelled = false;
    TBuildSummary summary;
    try {
        summary = BuildTable(*table, board, reports, options);
    } catch (const TBuildCancelled&) {
        cancelled = true;
    }
    reports.Finish();
    // A request that came after the last poll still stops the build before anything is saved.
    if (cancelled || TInterruptGuard::Signal() != 0) {
        const int sig = TInterruptGuard::Signal();
        err << "kvorlan-cli: build cancelled" << (sig ? std::string(" by ") + SignalName(sig) : std::string()) << ": "
            << untouched() << "\n";
        return sig ? ExitForSignal(sig) : ExitFailure;
    }

    TInterruptGuard::SetSaving(true);
    try {
        SaveBase(*table, args.Db);
    } catch (const TIOError& e) {
        throw std::runtime_error(std::string(e.what()) + "; " + untouched());
    }
    const double seconds = reports.Elapsed();

    // The builder counted every level; what it left unreached is the rest.
    THistogram histogram{};
    std::int64_t reached = 0;
    for (std::size_t d = 0; d < summary.LevelCounts.size(); ++d) {
        histogram[d] = static_cast<std::uint64_t>(summary.LevelCounts[d]);
        reached += summary.LevelCounts[d];
    }
    histogram[Unreached] = static_cast<std::uint64_t>(PositionCount - reached);
    out << LevelTable(histogram);
    err << "saved \"" << args.Db.string() << "\" (" << GroupDigits(PositionCount) << " bytes) after "
        << FormatDuration(seconds) << "\n";
    return ExitOk;
}

}  // namespace kvorlan::cli
