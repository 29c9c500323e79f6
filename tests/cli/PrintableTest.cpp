// Outside text made fit for one-line messages and shell words.

#include <gtest/gtest.h>

#include <string>

#include "Database.h"
#include "Printable.h"

using namespace kvorlan::cli;

TEST(Printable, EscapesWhatIsNotPrintableUtf8) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Kvorlan.dat", "Kvorlan.dat"},
        {"база/Кворлан.dat", "база/Кворлан.dat"},       // Cyrillic, two bytes a letter
        {"ｃ3", "ｃ3"},                                     // a full-width letter, three bytes
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},           // four bytes
        {"a\nb", "a\\nb"},
        {"a\r\tb", "a\\r\\tb"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"\x1b[31m", "\\x1b[31m"},
        {"\x7f", "\\x7f"},
        {"\xff", "\\xff"},
        {"\xC2\x85", "\\xc2\\x85"},                         // a C1 control, valid UTF-8 yet unprintable
        {"\xEF\xBD", "\\xef\\xbd"},                         // a character cut after two of its three bytes
        {"\xC0\xAF", "\\xc0\\xaf"},                         // an overlong '/'
        {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                // a surrogate half
        {"\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},       // past U+10FFFF
        {"\x80x", "\\x80x"},                                // a lone continuation byte
        {"back\\slash 'q'", "back\\slash 'q'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.out;
}

TEST(Printable, ShellWordsPasteBackAsTheSameBytes) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"Kvorlan.dat", "Kvorlan.dat"},
        {"/tmp/my db.dat", "'/tmp/my db.dat'"},
        {"it's.dat", "'it'\\''s.dat'"},
        {"a\nb", "$'a\\nb'"},
        {"\xff'\\", "$'\\xff\\'\\\\'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShellWord(c.in), c.out) << c.out;
}
