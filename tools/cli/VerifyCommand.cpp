#include "VerifyCommand.h"

#include <memory>
#include <stdexcept>

#include "BaseScan.h"
#include "Database.h"
#include "Output.h"
#include "CliErrors.h"

namespace kvorlan::cli {

int RunVerify(const TVerifyArgs& args, std::ostream& out, std::ostream& progress) {
    const std::unique_ptr<TBaseView> base = OpenDatabase(args.Db, false);
    out << "database \"" << args.Db.string() << "\": " << GroupDigits(base->Size()) << " bytes\n";
    if (!base->Complete()) {
        out << "FAULT size: " << base->SizeProblem() << "\n";
        throw std::runtime_error(base->SizeProblem() + "; rebuild it with: " + BuildCommandFor(args.Db));
    }

    TScanProgress report;
    if (args.ShowProgress)
        report = [&progress](double share) { progress << "\rverifying " << FormatPercent(share, 1.0) << std::flush; };
    const TCheckReport check = CheckLevels(*base, args.Threads, args.Samples, report);
    if (args.ShowProgress) progress << "\r\033[K" << std::flush;

    out << "distances 0.." << HighestLevel(check.Histogram) << ", " << GroupDigits(check.Histogram[0]) << " at 0, "
        << GroupDigits(check.Histogram[Unreached]) << " never reached\n";

    if (check.FaultTotal() == 0) {
        out << "sound: the goal corner alone is at 0, every position was reached, and every position is one move "
               "from a position one level nearer and from none more than one level away\n";
        return ExitOk;
    }
    for (int f = 1; f < LevelFaultCount; ++f) {
        const std::uint64_t count = check.Faults[static_cast<std::size_t>(f)];
        if (count == 0) continue;
        const auto fault = static_cast<TLevelFault>(f);
        out << "FAULT " << LevelFaultName(fault) << ": " << GroupDigits(count) << (count == 1 ? " position" : " positions")
            << "\n";
        for (const TFaultSample& s : check.Samples)
            if (s.Verdict.Fault == fault) out << "  " << LevelFaultText(s.Index, s.Verdict) << "\n";
        if (count > args.Samples) out << "  ... and " << GroupDigits(count - args.Samples) << " more\n";
    }
    const std::uint64_t total = check.FaultTotal();
    throw std::runtime_error(DamagedMessage(args.Db, GroupDigits(total) + (total == 1 ? " position is" : " positions are") +
                                                         " at fault (the report lists the first ones)"));
}

}  // namespace kvorlan::cli
