#pragma once
// Formatting shared by the subcommands: grouped numbers, durations, JSON pieces.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/Board.h"
#include "base/GroupDigits.h"

namespace kvorlan::cli {

// JSON objects keep their keys in the order they are written.
using TJson = nlohmann::ordered_json;

// A duration in seconds under a minute ("3.1 s"), else as minutes and seconds ("12:30") or
// hours ("1:02:03").
std::string FormatDuration(double seconds);

// A share of a whole as a percentage with two decimals ("25.06%").
std::string FormatPercent(double part, double whole);

}  // namespace kvorlan::cli
