#include "RandomCommand.h"

#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "CliErrors.h"
#include "Database.h"
#include "base/Decimal.h"
#include "ErrorText.h"
#include "Output.h"
#include "puzzle/PositionIndex.h"
#include "table/RandomPick.h"
#include "table/LevelCheck.h"

namespace kvorlan::cli {

namespace {

// The seed written as `text`, or nothing when it is no decimal number 0..2^64-1.
std::optional<std::uint64_t> ReadSeed(const std::string& text) {
    const TDecimal seed = ParseDecimal(text, 0, std::numeric_limits<std::uint64_t>::max());
    if (!seed.Ok()) return std::nullopt;
    return seed.Value;
}

}  // namespace

std::string SeedFault(const std::string& text) {
    return ReadSeed(text) ? std::string() : "\"" + text + "\" is not a whole number from 0 to 18446744073709551615";
}

std::uint64_t ParseSeed(const std::string& text) {
    const std::optional<std::uint64_t> seed = ReadSeed(text);
    if (!seed) throw TUsageError("--seed: " + SeedFault(text));
    return *seed;
}

std::string RandomJson(const TBoard& position, std::int32_t index, int distance, std::uint64_t seed) {
    TJson j;
    j["index"] = index;
    j["squares"] = OccupiedSquares(position);
    j["distance"] = distance;
    // A decimal string: JSON readers that hold numbers as doubles (jq, JavaScript) round a seed
    // above 2^53 to another one, which draws another position.
    j["seed"] = std::to_string(seed);
    return j.dump();
}

std::string RandomText(const TBoard& position, std::int32_t index, int distance, std::uint64_t seed) {
    std::ostringstream s;
    s << "position " << BoardSquares(position) << "\n";
    s << "index    " << index << "\n";
    s << "distance " << distance << "\n";
    s << "seed     " << seed << "\n";
    return s.str();
}

int RunRandom(const TRandomArgs& args, std::ostream& out) {
    const std::uint64_t seed = args.Seed.empty() ? EntropySeed() : ParseSeed(args.Seed);
    // A copy of the whole file, every block checked before the draw reads it: a file changed or
    // cut short meanwhile changes nothing drawn from the copy.
    const std::unique_ptr<TBaseView> base = OpenVerifiedCopy(args.Db, args.Threads);
    const TPick pick = PickAtDistance(base->Data(), args.Distance, seed, args.Threads);
    const auto list = std::make_unique_for_overwrite<TSuccessorList>();
    if (pick.Count == 0) {
        // A table of zeros or of 99s holds no position at most distances; the goal corner's
        // neighbourhood tells such a file from a sound one before "no position" is said of it.
        if (const TLevelVerdict fault = LocalFault(GoalBoard(), *base, *list); !fault.Sound())
            throw std::runtime_error(DamagedMessage(args.Db, LevelFaultText(fault)));
        throw std::runtime_error("no position lies at distance " + std::to_string(args.Distance) + " in \"" +
                                 args.Db.string() + "\"; kvorlan-cli stats lists the distances it holds");
    }
    TBoard position;
    IndexToPos(pick.Index, position);
    const TLevelVerdict fault = NeighbourhoodFault(position, *base, *list);
    if (!fault.Sound()) throw std::runtime_error(DamagedMessage(args.Db, LevelFaultText(fault)));
    out << (args.Json ? RandomJson(position, pick.Index, args.Distance, seed) + "\n"
                      : RandomText(position, pick.Index, args.Distance, seed));
    return ExitOk;
}

}  // namespace kvorlan::cli
