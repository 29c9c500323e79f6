// Outside text made fit for one-line messages: what a display would not show as itself is
// escaped, the rest passes unchanged.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/Printable.h"

using namespace kvorlan;

TEST(Printable, EscapesWhatIsNotSafelyPrintable) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Kvorlan.dat", "Kvorlan.dat"},
        {"база/Кворлан.dat", "база/Кворлан.dat"},       // Cyrillic, two bytes a letter
        {"ｃ3", "ｃ3"},                                     // a full-width letter, three bytes
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},           // four bytes
        {"שלום.dat", "שלום.dat"},                           // right-to-left letters are text
        {"a\u0301", "a\u0301"},                             // a combining accent belongs to its letter
        {"a\nb", "a\\nb"},
        {"a\r\tb", "a\\r\\tb"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[31m", "\\x1b[31m"},
        {"\x7f", "\\x7f"},
        {"\xff", "\\xff"},
        {"\xC2\x85", "\\u0085"},                            // a C1 control (Cc), valid UTF-8 yet unprintable
        {"\xEF\xBD", "\\xef\\xbd"},                         // a character cut after two of its three bytes
        {"\xC0\xAF", "\\xc0\\xaf"},                         // an overlong '/'
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                // a surrogate half
        {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},       // past U+10FFFF
        {"\x80x", "\\x80x"},                                // a lone continuation byte
        {"back\\slash 'q'", "back\\slash 'q'"},
        // Format characters (Cf): a right-to-left override would show the rest of the line
        // reversed, zero-width ones make two texts look alike or quotes look empty.
        {"evil\u202Etad.txt", "evil\\u202etad.txt"},
        {"\u200B", "\\u200b"},
        {"a\u200C\u200D\u200E\u200Fb", "a\\u200c\\u200d\\u200e\\u200fb"},
        {"\u2066x\u2069", "\\u2066x\\u2069"},               // an isolate and its end
        {"\u00AD", "\\u00ad"},                              // soft hyphen
        {"\uFEFFc3", "\\ufeffc3"},                          // a byte-order mark
        {"\u061C", "\\u061c"},                              // the Arabic letter mark
        {"\U000E0041", "\\U000e0041"},                      // a tag character, beyond U+FFFF
        {"\U0001D173", "\\U0001d173"},                      // a musical format character
        // The line and paragraph separators (Zl, Zp) break lines like \n.
        {"a\u2028b\u2029c", "a\\u2028b\\u2029c"},
        // Spaces other than the plain one would read as a blank the user typed.
        {"c3\u00A0d3", "c3\\u00a0d3"},
        {"\u3000", "\\u3000"},
        {"\u2009", "\\u2009"},
        // Neighbours of the hidden ranges stay as they are.
        {"\u00A1\u00AC\u00AE", "\u00A1\u00AC\u00AE"},
        {"\u2010\u2027\u2030\u205E\u2070", "\u2010\u2027\u2030\u205E\u2070"},
        {"\uFEFE\uFF00\uFFFD", "\uFEFE\uFF00\uFFFD"},
        {"\U000E0080\U0010FFFF", "\U000E0080\U0010FFFF"},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.out;
}

// Every code point of the hidden categories, looked up by its own range, and a sample of others.
TEST(Printable, KnowsEachHiddenCharacter) {
    struct Case {
        char32_t code;
        bool hidden;
    };
    const Case cases[] = {
        {0x00, true},     {0x1F, true},     {0x20, false},    {0x7E, false},    {0x7F, true},
        {0x80, true},     {0x9F, true},     {0xA0, true},     {0xA1, false},    {0xAD, true},
        {0x0600, true},   {0x0605, true},   {0x0606, false},  {0x06DD, true},   {0x070F, true},
        {0x0890, true},   {0x0891, true},   {0x08E2, true},   {0x1680, true},   {0x180E, true},
        {0x1FFF, false},  {0x2000, true},   {0x200F, true},   {0x2010, false},  {0x2027, false},
        {0x2028, true},   {0x202F, true},   {0x2030, false},  {0x205F, true},   {0x2064, true},
        {0x2065, false},  {0x2066, true},   {0x206F, true},   {0x3000, true},   {0xFEFF, true},
        {0xFFF8, false},  {0xFFF9, true},   {0xFFFB, true},   {0xFFFC, false},  {0x110BD, true},
        {0x110CD, true},  {0x13430, true},  {0x1343F, true},  {0x13440, false}, {0x1BCA0, true},
        {0x1BCA3, true},  {0x1D173, true},  {0x1D17A, true},  {0x1D17B, false}, {0xE0000, false},
        {0xE0001, true},  {0xE0020, true},  {0xE007F, true},  {0xE0080, false}, {0x10FFFF, false},
        {U'я', false},    {U'ｃ', false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsHiddenCharacter(c.code), c.hidden) << std::hex << static_cast<std::uint32_t>(c.code);
}

// A long text is cut after so many characters, each whole; an invalid byte counts as one.
TEST(Printable, CutsLongTextsAtWholeCharacters) {
    struct Case {
        std::string in;
        std::size_t max;
        std::string out;
    };
    const Case cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdefg", 6, "abcdef\u2026"},
        {"яяя", 2, "яя\u2026"},
        {"\xff\xfe\xfd", 2, "\\xff\\xfe\u2026"},
        {"a\u202Eb", 2, "a\\u202e\u2026"},
        {"", 0, ""},
        {"a", 0, "\u2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.in, c.max), c.out) << c.out;
}

TEST(Printable, MeasuresValidUtf8Characters) {
    struct Case {
        std::string in;
        std::size_t length;
    };
    const Case cases[] = {
        {"a", 1},        {"я", 2},         {"\u202E", 3},        {"\U0001F642", 4},   {"", 0},
        {"\xC1\xBF", 0}, {"\xE0\x9F\xBF", 0}, {"\xED\xBF\xBF", 0}, {"\xF4\x8F\xBF\xBF", 4}, {"\xF5\x80\x80\x80", 0},
        {"\xE2\x80", 0}, {"\x80", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8CharLength(c.in), c.length) << Printable(c.in);
}
