#pragma once
// `kvorlan-cli query`: the advisor's answer for one position.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "table/Advice.h"
#include "PositionArg.h"

namespace kvorlan::cli {

// The advice as the JSON object {"index", "squares", "distance", "moves", "marks"}.
std::string AdviceJson(const TBoard& position, const TAdvice& advice);

// The advice as text: the position, its index and distance, the sorted moves, the piece marks.
std::string AdviceText(const TBoard& position, const TAdvice& advice);

// Runs the query and prints the answer on `out`; throws on wrong usage or a bad database.
int RunQuery(const TPositionRequest& args, std::ostream& out);

}  // namespace kvorlan::cli
