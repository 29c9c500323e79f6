// Outside text made fit for shell words the user can paste back.

#include <gtest/gtest.h>

#include <string>

#include "Database.h"
#include "Printable.h"

using namespace kvorlan::cli;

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
        // Hidden characters as their bytes, which bash reads the same in every locale.
        {"a\u202eb.dat", "$'a\\xe2\\x80\\xaeb.dat'"},
        {"\u200b", "$'\\xe2\\x80\\x8b'"},
        {"a\u00a0b", "$'a\\xc2\\xa0b'"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShellWord(c.in), c.out) << c.out;
}
