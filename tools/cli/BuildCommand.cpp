/*
 * Carries out a database build from the target path to the printed counts. The target is prepared
 * first, so a path that cannot be used is refused before the builder starts. RunBuild then hands
 * that target to the builder together with progress reports that also watch for a signal. It ends
 * with a table of positions per distance, or with a message and the exit status for a cancelled
 * build. I/O failures leave as std::runtime_error, their fault text already joined to advice or to
 * what became of the old file.
 */
#include "BuildCommand.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "BuildProgress.h"
#include "table/BuildBase.h"
#include "CliErrors.h"
#include "files/DataHome.h"
#include "Database.h"
#include "ErrorText.h"
#include "Interrupt.h"
#include "base/Overloaded.h"
#include "Output.h"
#include "files/SafePath.h"
#include "base/Printable.h"

namespace kvorlan::cli {

namespace {

// The failure `e` to make `path` ready for a build, with what to do about it.
std::string TargetFailure(const std::filesystem::path& path, const TIOError& e) {
    const std::string text = FaultText(e.Fault());
    // Shared by the fault kinds that only the errno tells apart. A missing parent directory gets
    // its own message; ENOENT with the parent in place falls through to the general one. A bare
    // file name has an empty parent path, so "." is looked at instead.
    const auto other = [&] {
        std::filesystem::path dir = path.parent_path();
        if (dir.empty()) dir = ".";
        // With an error code is_directory does not throw, which would otherwise lose the failure
        // being described.
        std::error_code ec;
        if (e.Error() == EMFILE)
            return text +
                   "; this process may open no more files: close some, or raise the limit of open files, e.g. with: "
                   "ulimit -n 1024";
        if (e.Error() == ENFILE)
            return text + "; the system has too many files open: close some programs and try again";
        if (e.Error() == ENOENT && !std::filesystem::is_directory(dir, ec))
            return "cannot write \"" + path.string() + "\": the directory \"" + dir.string() +
                   "\" does not exist; create it or choose another --db PATH";
        return text + "; choose another --db PATH";
    };
    // There is no catch-all branch: a kind added to the fault variant needs its own advice here
    // before this compiles.
    return std::visit(
        TOverloaded{
            [&](const TNotAFile& f) {
                if (f.Kind == TFileKind::Directory)
                    return "\"" + path.string() + "\" is a directory; give the database file, e.g. --db " +
                           ShellWord((path / BaseFileName).string());
                return text + "; choose another --db PATH";
            },
            [&](const TTargetBusy&) { return text; },
            [&](const TProcLinkTarget&) { return text; },
            // Only a link may be passed by; what lies in the target's own place must go first.
            [&](const TFileInTheWay& f) {
                return text + (f.What == TFileInTheWay::TWhat::Link ? "; choose another --db PATH"
                               : f.Own() ? "; remove it or choose another --db PATH"
                                         : "; ask its owner to remove it, or choose another --db PATH");
            },
            [&](const TNoSpace&) { return text + "; free some space or choose another --db PATH"; },
            [&](const TFileSizeLimit&) { return text + "; raise the limit, e.g. with: ulimit -f unlimited"; },
            [&](const TFileFailure&) { return other(); },
            [&](const TClosedFolder&) { return other(); },
            [&](const TTargetMoved&) { return other(); },
        },
        e.Fault());
}

}  // namespace

// The folder must exist before the target is taken in it. Both kinds of failure come out as
// std::runtime_error naming --db as the way out.
std::unique_ptr<TSaveTarget> PrepareTarget(const std::filesystem::path& path) {
    if (path.empty()) throw std::runtime_error("the database path is empty; name the file with --db PATH");
    try {
        CreateDataDirFor(path);
        return std::make_unique<TSaveTarget>(path);
    } catch (const std::filesystem::filesystem_error& e) {
        throw std::runtime_error("cannot create the folder \"" + e.path1().string() + "\": " + e.code().message() +
                                 "; choose another --db PATH");
    } catch (const TIOError& e) {
        throw std::runtime_error(TargetFailure(path, e));
    }
}

// Values that no position holds get no row, while the total covers every value, Unreached
// included.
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
    const std::unique_ptr<TSaveTarget> target = PrepareTarget(args.Db);
    // Ending shared by the cancelled and the failed build; an old file is mentioned only if there
    // was one.
    auto untouched = [&] {
        return "nothing was written" +
               (target->Existed() ? "; \"" + Printable(args.Db.native()) + "\" is unchanged" : std::string());
    };
    if (target->StaleRemoved() > 0)
        err << "removed " << target->StaleRemoved() << " temporary file" << (target->StaleRemoved() == 1 ? "" : "s")
            << " left beside \"" << Printable(args.Db.native()) << "\" by a build that was killed\n";

    TInterruptGuard guard;
    // Declared after the guard and so destroyed before it: the callback never outlives the guard
    // whose signal it asks for.
    TTerminalReports reports(err, args.Terminal, [] { return TInterruptGuard::Signal() != 0; });
    TBoard board = EmptyBoard;
    TBuildOptions options;
    options.Threads = args.Threads;
    TBuildSummary summary;
    try {
        summary = BuildBase(*target, board, reports, options);
    } catch (const TBuildCancelled&) {
        // The progress goes to the same stream, so it is finished before any other message on each
        // path handled here.
        reports.Finish();
        // Read once, so that the message and the exit status name the same signal; 0 means a
        // cancellation without one, which ends as a plain failure.
        const int sig = TInterruptGuard::Signal();
        err << "kvorlan-cli: build cancelled" << (sig ? std::string(" by ") + SignalName(sig) : std::string()) << ": "
            << untouched() << "\n";
        return sig ? ExitForSignal(sig) : ExitFailure;
    } catch (const TIOError& e) {
        reports.Finish();
        throw std::runtime_error(FaultText(e.Fault()) + "; " + untouched());
    }
    reports.Finish();
    const double seconds = reports.Elapsed();

    // The builder counted every level; what it left unreached is the rest.
    THistogram histogram{};
    std::int64_t reached = 0;
    for (std::size_t d = 0; d < summary.LevelCounts.size(); ++d) {
        histogram[d] = static_cast<std::uint64_t>(summary.LevelCounts[d]);
        reached += summary.LevelCounts[d];
    }
    // With 100 positions and levels holding 1, 4 and 90, this gives 5 and the table's total is 100
    // again. When all are reached it is 0 and LevelTable leaves the row out.
    histogram[Unreached] = static_cast<std::uint64_t>(PositionCount - reached);
    out << LevelTable(histogram);
    // Goes to `err`, so that a redirected `out` holds the table alone. The position count serves
    // as the size because each position takes one byte.
    err << "saved \"" << Printable(args.Db.native()) << "\" (" << GroupDigits(PositionCount) << " bytes) after "
        << FormatDuration(seconds) << "\n";
    return ExitOk;
}

}  // namespace kvorlan::cli
