#include "VerifyCommand.h"

#include <memory>
#include <stdexcept>

#include "BaseScan.h"
#include "table/BlockCheck.h"
#include "base/Checksum.h"
#include "CliErrors.h"
#include "Database.h"
#include "ErrorText.h"
#include "Output.h"
#include "base/Printable.h"

namespace kvorlan::cli {

namespace {

constexpr const char* SoundText =
    "sound: the goal corner alone is at 0, every position was reached, and every position is one move "
    "from a position one level nearer and from none more than one level away";

// The findings as text: the counts, then each fault with its first positions, then the checksum.
void PrintFindings(const TVerifyArgs& args, const TCheckReport& check, std::uint32_t checksum, std::ostream& out) {
    out << "distances 0.." << HighestLevel(check.Histogram) << ", " << GroupDigits(check.Histogram[0]) << " at 0, "
        << GroupDigits(check.Histogram[Unreached]) << " never reached\n";
    if (check.FaultTotal() == 0) out << SoundText << "\n";
    for (int f = 1; f < LevelFaultCount; ++f) {
        const std::uint64_t count = check.Faults[static_cast<std::size_t>(f)];
        if (count == 0) continue;
        const auto fault = static_cast<TLevelFault>(f);
        out << "FAULT " << LevelFaultName(fault) << ": " << GroupDigits(count) << (count == 1 ? " position" : " positions")
            << "\n";
        for (const TFaultSample& s : check.Samples)
            if (s.Verdict.Fault == fault) out << "  " << LevelFaultText(s.Verdict) << "\n";
        if (count > args.Samples) out << "  ... and " << GroupDigits(count - args.Samples) << " more\n";
    }
    // A file at fault already differs from the correct table; the checksum is a fault of its own
    // only where it is the one sign.
    if (checksum == BaseChecksum)
        out << "checksum " << ChecksumText(checksum) << ": the one correct distance table\n";
    else
        out << (check.FaultTotal() == 0 ? "FAULT checksum: " : "checksum ") << ChecksumText(checksum)
            << " instead of the one correct table's " << ChecksumText(BaseChecksum) << "\n";
}

}  // namespace

std::string VerifyJson(const TVerifyArgs& args, const TBaseView& base, const TCheckReport* check,
                       std::uint32_t checksum) {
    TJson j;
    j["database"] = args.Db.string();
    j["bytes"] = base.Size();
    j["sound"] = check != nullptr && check->FaultTotal() == 0 && checksum == BaseChecksum;
    j["faults"] = TJson::array();
    if (check == nullptr) {
        j["faults"].push_back({{"kind", "size"}, {"text", SizeText(base.WrongSize())}});
    } else {
        j["highest"] = HighestLevel(check->Histogram);
        j["at_zero"] = check->Histogram[0];
        j["unreached"] = check->Histogram[Unreached];
        for (int f = 1; f < LevelFaultCount; ++f) {
            const std::uint64_t count = check->Faults[static_cast<std::size_t>(f)];
            if (count == 0) continue;
            const auto fault = static_cast<TLevelFault>(f);
            TJson samples = TJson::array();
            for (const TFaultSample& s : check->Samples)
                if (s.Verdict.Fault == fault) samples.push_back({{"index", s.Index}, {"text", LevelFaultText(s.Verdict)}});
            j["faults"].push_back({{"kind", LevelFaultName(fault)}, {"positions", count}, {"samples", samples}});
        }
        j["checksum"] = ChecksumText(checksum);
        if (checksum != BaseChecksum && check->FaultTotal() == 0)
            j["faults"].push_back({{"kind", "checksum"}, {"text", ChecksumFault(checksum)}});
    }
    // A path need not be UTF-8; its stray bytes become U+FFFD rather than an exception.
    return j.dump(-1, ' ', false, TJson::error_handler_t::replace);
}

int RunVerify(const TVerifyArgs& args, std::ostream& out, std::ostream& progress) {
    // Copied: a file cut short during the check cannot fault it.
    const std::unique_ptr<TBaseView> base = OpenDatabase(args.Db, false, TBaseAccess::Copied, args.Threads);
    if (!base->Complete()) {
        if (args.Json)
            out << VerifyJson(args, *base, nullptr, 0) << "\n";
        else
            out << "database \"" << Printable(args.Db.string()) << "\": " << GroupDigits(base->Size()) << " bytes\n"
                << "FAULT size: " << SizeText(base->WrongSize()) << "\n";
        throw std::runtime_error(SizeText(base->WrongSize()) + "; rebuild it with: " + BuildCommandFor(args.Db));
    }
    if (!args.Json) out << "database \"" << Printable(args.Db.string()) << "\": " << GroupDigits(base->Size()) << " bytes\n";

    TScanProgress report;
    if (args.ShowProgress)
        report = [&progress](double share) { progress << "\rverifying " << FormatPercent(share, 1.0) << std::flush; };
    const TCheckReport check = CheckLevels(*base, args.Threads, args.Samples, report);
    if (args.ShowProgress) progress << "\r\033[K" << std::flush;
    // A few milliseconds beside the seconds of the check: a table whose every position agrees with
    // its moves is the correct one, and the checksum confirms it byte for byte.
    const std::uint32_t checksum = Crc32c(0, base->Data(), static_cast<std::size_t>(base->Size()));

    if (args.Json)
        out << VerifyJson(args, *base, &check, checksum) << "\n";
    else
        PrintFindings(args, check, checksum, out);
    const std::uint64_t total = check.FaultTotal();
    // The known answers per block: a file that matches the whole checksum by design rather than
    // by being the table is still told apart, and the message names where it differs.
    const std::int32_t block = FirstUnsoundBlock(base->Data(), args.Threads);
    if (total == 0 && checksum == BaseChecksum && block < 0) return ExitOk;
    const std::string where = block >= 0 ? "; the first " + UnsoundBlockText(block) : std::string();
    if (total == 0)
        throw std::runtime_error(DamagedMessage(
            args.Db, (checksum == BaseChecksum ? UnsoundBlockText(block) : ChecksumFault(checksum) + where)));
    throw std::runtime_error(DamagedMessage(args.Db, GroupDigits(total) + (total == 1 ? " position is" : " positions are") +
                                                         " at fault (the report lists the first ones)"));
}

}  // namespace kvorlan::cli
