#pragma once
// `kvorlan-cli solve`: an optimal line from a position to the goal corner.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "table/OptimalLine.h"
#include "PositionArg.h"

namespace kvorlan::cli {

// The line as the JSON object {"index", "squares", "distance", "line": [{"move", "distance", "index"}]}.
std::string LineJson(const TBoard& start, std::int32_t index, int distance, const std::vector<TLineStep>& line);

// The line as text: one move per line, the move and the distance of the position after it; for
// the empty line of the goal corner, a sentence saying so.
std::string LineText(const std::vector<TLineStep>& line);

// Finds the line and prints it on `out`; throws on wrong usage or a bad database.
int RunSolve(const TPositionRequest& args, std::ostream& out);

}  // namespace kvorlan::cli
