// The progress text: level, percent with two decimals and the locale's separator, elapsed time.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "Builder.h"
#include "TestSupport.h"

using namespace kvorlan;

namespace {

// Puts the C library's locale back to "C" when a test leaves.
struct TLocaleGuard {
    ~TLocaleGuard() { std::setlocale(LC_ALL, "C"); }
};

struct TProgressCase {
    int Level;
    std::int64_t Labelled;
    double Elapsed;
    const char* Expected;
};

const TProgressCase ProgressCases[] = {
    {12, 23'592'960, 2.0, "Создание базы (12): 25.06%   00:00:02"},
    {1, 131'072, 0.0, "Создание базы (1): 0.14%   00:00:00"},
    // Parts of a second are dropped, not rounded up.
    {5, 262'144, 59.99, "Создание базы (5): 0.28%   00:00:59"},
    {30, 94'143'280, 3725.5, "Создание базы (30): 100.00%   01:02:05"},
    // A span past a whole day shows as the time of the following day.
    {7, 47'071'640, 90'061.0, "Создание базы (7): 50.00%   01:01:01"},
};

}  // namespace

TEST(ProgressText, CLocaleCases) {
    TLocaleGuard guard;
    std::setlocale(LC_ALL, "C");
    for (const auto& c : ProgressCases)
        EXPECT_EQ(ProgressText(c.Level, c.Labelled, c.Elapsed), c.Expected) << "level " << c.Level;
}

// Switches to an installed locale whose decimal separator is a comma; without one, compiles the
// Russian locale into `scratch` from the C library's locale sources. Returns its name, or null.
const char* UseCommaLocale(const test::TScratchDir& scratch) {
    const auto tryLocale = [](const char* name) {
        return std::setlocale(LC_ALL, name) != nullptr && std::string(std::localeconv()->decimal_point) == ",";
    };
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (tryLocale(name)) return name;
    const std::string dir = scratch.Path().string();
    const std::string command = "localedef -i ru_RU -f UTF-8 '" + dir + "/ru_RU.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return nullptr;
    ::setenv("LOCPATH", dir.c_str(), 1);
    const bool ok = tryLocale("ru_RU.UTF-8");
    ::unsetenv("LOCPATH");
    return ok ? "ru_RU.UTF-8 (compiled for the test)" : nullptr;
}

// Where the user's decimal separator is a comma, the percent uses it; the rest stays the same.
TEST(ProgressText, CommaLocaleUsesItsSeparator) {
    TLocaleGuard guard;
    const test::TScratchDir scratch;
    const char* found = UseCommaLocale(scratch);
    if (found == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed, and localedef could not make one";
    const std::string text = ProgressText(12, 23'592'960, 2.0);
    EXPECT_EQ(text.substr(0, text.find("%   ") + 4), "Создание базы (12): 25,06%   ") << found;
    char expected[64];
    std::tm span{};
    span.tm_sec = 2;
    span.tm_mday = 1;
    span.tm_year = 70;
    std::strftime(expected, sizeof expected, "%X", &span);
    EXPECT_EQ(text.substr(text.find("%   ") + 4), expected) << found;
}
