#pragma once
// Counts as people read them in messages: digits grouped in thousands.

#include <cstdint>
#include <string>

namespace kvorlan {

// A count with thousands separators: 94143280 -> "94,143,280".
inline std::string GroupDigits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) out += ',';
        out += digits[k];
    }
    return out;
}

}  // namespace kvorlan
