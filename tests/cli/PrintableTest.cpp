// Outside text made fit for shell words the user can paste back.

#include <gtest/gtest.h>

#include <string>

#include "CliTestSupport.h"
#include "Database.h"
#include "base/Printable.h"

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

// bash itself reads each quoted word back as the bytes it was made from, hidden characters and
// bytes that are no UTF-8 included, in the C locale where \u would not be read as UTF-8.
TEST(Printable, BashReadsShellWordsBackAsTheSameBytes) {
    if (!std::filesystem::exists("/bin/bash")) GTEST_SKIP() << "no bash";
    const std::string texts[] = {"a\nb.dat", "it's.dat", "\xff'\\", "a\u202eb\u200b.dat", "c3\u00a0d3", "\U000E0041x"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(ShellWord(text));
        const kvorlan::test::TRunResult r =
            kvorlan::test::RunProgram("/usr/bin/env", {"LC_ALL=C", "/bin/bash", "-c", "printf %s " + ShellWord(text)});
        EXPECT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, text);
    }
}
