/*
 * Formats seconds and shares for output, each through a local buffer and snprintf.
 */
#include "Output.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvorlan::cli {

std::string FormatDuration(double seconds) {
    seconds = std::max(0.0, seconds);
    char buf[48];
    // From 59.95 up, one decimal could round to "60.0 s"; 59.96 goes on to whole seconds instead
    // and prints "1:00".
    if (seconds < 59.95) {
        std::snprintf(buf, sizeof buf, "%.1f s", seconds);
        return buf;
    }
    const auto total = static_cast<long long>(std::llround(seconds));
    const long long h = total / 3600, m = total / 60 % 60, s = total % 60;
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%lld:%02lld", m, s);
    return buf;
}

std::string FormatPercent(double part, double whole) {
    char buf[32];
    // A whole of 0 gives "0.00%" instead of a division by zero.
    std::snprintf(buf, sizeof buf, "%.2f%%", whole > 0 ? part / whole * 100.0 : 0.0);
    return buf;
}

}  // namespace kvorlan::cli
