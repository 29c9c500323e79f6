// Numbers as users write them: decimal digits only, a leading zero being a digit like any other.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/Decimal.h"

using namespace kvorlan;

// Both ends of the range are allowed: with a maximum of 94'143'279 that number passes and the next
// is OutOfRange. A character other than a digit takes precedence over size, so a run of nines too
// long for 64 bits is OutOfRange, but NotDecimal once an x follows it.
TEST(Decimal, ReadsDigitsAsDecimalWhateverTheyStartWith) {
    // The largest 64-bit value. One more, 18446744073709551616, would wrap to 0, which lies within
    // 0 to Max64, so comparing the wrapped result with the range could not reveal the overflow.
    constexpr std::uint64_t Max64 = 18'446'744'073'709'551'615u;
    struct Case {
        std::string text;
        std::uint64_t min, max;
        TDecimalFault fault;
        std::uint64_t value;
    };
    const Case cases[] = {
        {"0", 0, 30, TDecimalFault::None, 0},
        {"10", 0, 30, TDecimalFault::None, 10},
        {"010", 0, 30, TDecimalFault::None, 10},        // ten, not octal eight
        {"08", 0, 30, TDecimalFault::None, 8},          // no octal digit limit
        {"09", 0, 30, TDecimalFault::None, 9},
        {"000", 0, 30, TDecimalFault::None, 0},
        {"00004145", 0, 94'143'279, TDecimalFault::None, 4145},
        {"0000000000000000000000000000007", 0, 30, TDecimalFault::None, 7},  // zeros beyond 64 bits of digits
        {"94143279", 0, 94'143'279, TDecimalFault::None, 94'143'279},
        {"18446744073709551615", 0, Max64, TDecimalFault::None, Max64},
        {"018446744073709551615", 0, Max64, TDecimalFault::None, Max64},
        {"18446744073709551616", 0, Max64, TDecimalFault::OutOfRange, 0},
        {"99999999999999999999999", 0, Max64, TDecimalFault::OutOfRange, 0},
        {"94143280", 0, 94'143'279, TDecimalFault::OutOfRange, 0},
        {"31", 0, 30, TDecimalFault::OutOfRange, 0},
        {"0", 1, 1024, TDecimalFault::OutOfRange, 0},
        {"00", 1, 1024, TDecimalFault::OutOfRange, 0},
        {"", 0, 30, TDecimalFault::NotDecimal, 0},
        {"-1", 0, 30, TDecimalFault::NotDecimal, 0},
        {"+5", 0, 30, TDecimalFault::NotDecimal, 0},
        {" 5", 0, 30, TDecimalFault::NotDecimal, 0},
        {"5 ", 0, 30, TDecimalFault::NotDecimal, 0},
        {"0x10", 0, 30, TDecimalFault::NotDecimal, 0},
        {"1e3", 0, 30, TDecimalFault::NotDecimal, 0},
        {"1.0", 0, 30, TDecimalFault::NotDecimal, 0},
        {"99999999999999999999999x", 0, Max64, TDecimalFault::NotDecimal, 0},
        {"\xd9\xa3", 0, 30, TDecimalFault::NotDecimal, 0},  // an Arabic-Indic three
    };
    for (const Case& c : cases) {
        // Every row meets the same expectations, so the text is what tells a failing row from the
        // others.
        SCOPED_TRACE(c.text);
        const TDecimal number = ParseDecimal(c.text, c.min, c.max);
        EXPECT_EQ(number.Fault, c.fault);
        // Value is checked for accepted text alone; the 0 in the rows with a fault is a filler,
        // not a promised result.
        if (c.fault == TDecimalFault::None) {
            EXPECT_EQ(number.Value, c.value);
        }
    }
}
