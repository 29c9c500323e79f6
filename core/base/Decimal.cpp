#include "base/Decimal.h"

#include <limits>

namespace kvorlan {

TDecimal ParseDecimal(std::string_view text, std::uint64_t min, std::uint64_t max) {
    TDecimal result;
    if (text.empty()) {
        result.Fault = TDecimalFault::NotDecimal;
        return result;
    }
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint64_t>::max();
    bool overflow = false;
    std::uint64_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') {
            result.Fault = TDecimalFault::NotDecimal;
            return result;
        }
        const auto digit = static_cast<std::uint64_t>(ch - '0');
        // Past 2^64-1 the text stays a number, only too large for any range; its digits are still read
        // to the end so that a later non-digit is reported as such.
        if (value > (Largest - digit) / 10) overflow = true;
        else value = value * 10 + digit;
    }
    if (overflow || value < min || value > max) {
        result.Fault = TDecimalFault::OutOfRange;
        return result;
    }
    result.Value = value;
    return result;
}

}  // namespace kvorlan
