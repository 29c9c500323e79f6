#pragma once
// Numbers as users write them, on a command line or in a pasted text: decimal digits only. A
// leading zero is a digit like any other ("010" is ten, never octal); a sign, a blank, a base
// prefix or an exponent makes the text no number.

#include <cstdint>
#include <string_view>

namespace kvorlan {

enum class TDecimalFault {
    None,
    NotDecimal,  // empty, or a character that is no digit 0-9
    OutOfRange,  // digits only, but the number lies outside the range asked for
};

struct TDecimal {
    TDecimalFault Fault = TDecimalFault::None;
    std::uint64_t Value = 0;  // the number when Fault is None

    bool Ok() const { return Fault == TDecimalFault::None; }
};

// The number written in `text` when it lies in min..max.
TDecimal ParseDecimal(std::string_view text, std::uint64_t min, std::uint64_t max);

}  // namespace kvorlan
