#include "base/Duration.h"

#include <cmath>
#include <cstdio>

namespace kvorlan {

std::string DurationText(double seconds) {
    // The comparison is false for not-a-number as well; a span past a century of hours is beyond
    // any build and is held there rather than overflowing.
    const double whole = seconds > 0 ? std::floor(std::fmin(seconds, 359'999'999.0)) : 0.0;
    const auto total = static_cast<long long>(whole);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

}  // namespace kvorlan
