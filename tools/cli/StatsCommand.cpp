/*
 * Counts the positions holding each value of the distance table, then reports the histogram and
 * the farthest positions as text or JSON. RunStats does all its reading from one opened database:
 * it counts, refuses a bad table through TableFault and the block check, and only then picks the
 * farthest level and its first positions. The formatters recheck none of this and index the
 * histogram directly with the level they are given.
 */
#include "StatsCommand.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "CliErrors.h"
#include "Database.h"
#include "Output.h"
#include "base/Printable.h"

namespace kvorlan::cli {

namespace {

// Width of the longest bar of the chart, in characters.
constexpr int BarWidth = 40;

}  // namespace

// Bars are scaled to the largest count, in whole marks: if that count is 1000 it gets 40 marks,
// 250 gets 10, and 3 comes to 0 and is raised to 1.
std::string HistogramText(const THistogram& histogram) {
    std::uint64_t most = 0;
    for (std::uint64_t n : histogram) most = std::max(most, n);
    std::ostringstream s;
    s << "distance     positions    share\n";
    for (std::size_t v = 0; v < histogram.size(); ++v) {
        const std::uint64_t n = histogram[v];
        if (n == 0) continue;
        // A bar of at least one mark for every value present, however rare.
        const auto width = static_cast<int>(std::max<std::uint64_t>(1, n * BarWidth / std::max<std::uint64_t>(most, 1)));
        char line[160];
        // The strings behind the c_str() pointers are temporaries that live until this call ends,
        // so the columns must be formatted here in one statement. The bar is appended outside the
        // fixed buffer.
        std::snprintf(line, sizeof line, "%8zu  %12s  %7s  ", v, GroupDigits(n).c_str(),
                      FormatPercent(static_cast<double>(n), PositionCount).c_str());
        s << line << std::string(static_cast<std::size_t>(width), '#');
        if (v == Unreached) s << "  (never reached)";
        else if (v >= UnknownDistance) s << "  (no distance)";
        s << "\n";
    }
    return s.str();
}

// The order of the tests matters: the subtraction below takes the goal's own 0 out of the count,
// so the goal must already be known to hold 0. Were histogram[0] itself 0, the unsigned result
// would wrap to a huge number. `histogram` and `goal` must therefore come from the same table.
std::string TableFault(const THistogram& histogram, std::uint8_t goal) {
    if (goal != 0) return "the goal corner holds " + std::to_string(goal) + " instead of 0";
    if (const std::uint64_t zeros = histogram[0] - 1; zeros > 0)
        return GroupDigits(zeros) + (zeros == 1 ? " position besides the goal corner holds" : " positions besides the goal corner hold") +
               " 0, but only the goal corner is at distance 0";
    std::uint64_t wrong = 0;
    int first = -1;
    for (int v = UnknownDistance + 1; v < static_cast<int>(histogram.size()); ++v) {
        // The unreached mark is passed over rather than counted as a wrong value.
        if (v == Unreached || histogram[static_cast<std::size_t>(v)] == 0) continue;
        wrong += histogram[static_cast<std::size_t>(v)];
        // Values are visited in rising order, so the first one met is the lowest. With 3 positions
        // at one bad value and 2 at a higher one, `wrong` ends at 5 and `first` keeps the lower
        // value.
        if (first < 0) first = v;
    }
    if (wrong > 0)
        return GroupDigits(wrong) + (wrong == 1 ? " position holds" : " positions hold") +
               " a value that is no distance (above 31, the lowest " + std::to_string(first) + ")";
    return "";
}

std::string StatsJson(const std::filesystem::path& db, const THistogram& histogram, int farthest,
                      const std::vector<std::int32_t>& first) {
    TJson j;
    j["database"] = db.string();
    j["positions"] = PositionCount;
    j["levels"] = TJson::array();
    for (int v = 0; v <= UnknownDistance; ++v)
        if (const std::uint64_t n = histogram[static_cast<std::size_t>(v)]; n > 0)
            j["levels"].push_back({{"distance", v}, {"positions", n}});
    j["unreached"] = histogram[Unreached];
    // This assignment replaces the whole value under "farthest", so the "first" array has to be
    // added after it.
    j["farthest"] = {{"distance", farthest}, {"positions", histogram[static_cast<std::size_t>(farthest)]}};
    j["farthest"]["first"] = TJson::array();
    for (std::int32_t index : first) {
        TBoard b;
        // Only indices are passed in; the board is rebuilt from each one to list its squares.
        IndexToPos(index, b);
        j["farthest"]["first"].push_back({{"index", index}, {"squares", OccupiedSquares(b)}});
    }
    // A path need not be UTF-8; its stray bytes become U+FFFD rather than an exception.
    return j.dump(-1, ' ', false, TJson::error_handler_t::replace);
}

std::string StatsText(const std::filesystem::path& db, const THistogram& histogram, int farthest,
                      const std::vector<std::int32_t>& first) {
    std::ostringstream out;
    const std::uint64_t count = histogram[static_cast<std::size_t>(farthest)];
    out << "database \"" << Printable(db.string()) << "\": " << GroupDigits(PositionCount) << " positions\n";
    out << HistogramText(histogram);
    out << "farthest: distance " << farthest << ", " << GroupDigits(count) << (count == 1 ? " position" : " positions");
    // The note appears only when the list is cut short: 25 positions with 10 listed gives ", the
    // first 10 by index", while 10 of 10 gives nothing.
    out << (count > first.size() ? ", the first " + std::to_string(first.size()) + " by index" : std::string()) << ":\n";
    for (std::int32_t index : first) {
        TBoard b;
        IndexToPos(index, b);
        out << "  " << index << "  " << BoardSquares(b) << "\n";
    }
    const std::uint64_t unreached = histogram[Unreached];
    if (unreached > 0)
        out << GroupDigits(unreached) << " positions were never reached: the database is incomplete; check it with "
                                          "kvorlan-cli verify\n";
    return out.str();
}

int RunStats(const TStatsArgs& args, std::ostream& out) {
    // Copied: the counts and the farthest positions both come from the one copy, checked block by
    // block, whatever happens to the file meanwhile.
    const std::unique_ptr<TBaseView> base = OpenDatabase(args.Db, true, TBaseAccess::Copied, args.Threads);
    const TValueCounts counts = CountValues(*base, args.Threads);
    const THistogram& histogram = counts.Histogram;
    // The counts name the commonest damage in their own terms; any other difference from the one
    // correct table is the known block answers' to find, and counts of such a table would be wrong.
    const std::string fault = TableFault(histogram, base->Distance(GoalIndex));
    if (!fault.empty()) throw std::runtime_error(DamagedMessage(args.Db, fault));
    RequireSoundBlocks(*base, args.Threads);
    // Taken after both checks, because this level becomes an index into the histogram in the
    // formatters and is narrowed to one byte for the search below.
    const int farthest = HighestLevel(histogram);
    const std::vector<std::int32_t> first = FirstWithValue(*base, static_cast<std::uint8_t>(farthest), args.Farthest);
    out << (args.Json ? StatsJson(args.Db, histogram, farthest, first) + "\n" : StatsText(args.Db, histogram, farthest, first));
    return ExitOk;
}

}  // namespace kvorlan::cli
