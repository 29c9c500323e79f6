/*
 * Looks up a shortest line to the goal in the distance database and prints it as text or JSON.
 * RunSolve collects the index, the line and the start's distance before it formats anything, so
 * damage met while reading leaves `out` untouched.
 */
#include "SolveCommand.h"

#include <memory>
#include <sstream>
#include <stdexcept>

#include "CliErrors.h"
#include "Database.h"
#include "ErrorText.h"
#include "Output.h"
#include "PositionArg.h"

namespace kvorlan::cli {

std::string LineJson(const TBoard& start, std::int32_t index, int distance, const std::vector<TLineStep>& line) {
    TJson j;
    j["index"] = index;
    j["squares"] = OccupiedSquares(start);
    j["distance"] = distance;
    // Set explicitly so that a start already at the goal yields "line": []; the loop would then
    // add nothing and the key would be absent.
    j["line"] = TJson::array();
    for (const TLineStep& step : line)
        j["line"].push_back({{"move", step.Move}, {"distance", step.Distance}, {"index", step.Index}});
    return j.dump();
}

std::string LineText(const std::vector<TLineStep>& line) {
    if (line.empty()) return "the position is the goal corner f6..h8: no move is needed\n";
    std::ostringstream s;
    for (const TLineStep& step : line) s << step.Move << " " << step.Distance << "\n";
    return s.str();
}

int RunSolve(const TPositionRequest& args, std::ostream& out) {
    const TBoard start = args.Position();
    const std::unique_ptr<TVerifiedBlocks> base = OpenVerifiedBlocks(args.Db);
    const auto list = std::make_unique_for_overwrite<TSuccessorList>();
    std::vector<TLineStep> line;
    const std::int32_t index = PosToIndex(start);
    int distance = 0;
    try {
        line = OptimalLine(start, *base, *list);
        // Read separately because each step carries only the distance after its move. It stays
        // inside the try so damage found here is also reported with the file's path.
        distance = base->Distance(index);
    } catch (const TBaseDamaged& e) {
        throw std::runtime_error(DamagedMessage(args.Db, DamageText(e.Damage())));
    }
    out << (args.Json ? LineJson(start, index, distance, line) + "\n" : LineText(line));
    return ExitOk;
}

}  // namespace kvorlan::cli
