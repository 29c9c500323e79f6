// Opening database files of every wrong kind, and reading the right kind in place.

#include <gtest/gtest.h>

#include "CliTestSupport.h"
#include "Database.h"
#include "ErrorText.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

namespace {

// The message OpenDatabase raises for `path`, or "" when it opens.
std::string OpenError(const std::filesystem::path& path, bool requireComplete = true) {
    try {
        OpenDatabase(path, requireComplete);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Each unusable file gets a message that says what is wrong and which command fixes it.
TEST(BaseView, UnusableFilesAreRefusedWithTheWayOut) {
    TScratchDir dir;
    const auto path = dir / "x.dat";
    struct Case {
        std::uint64_t size;  // 0 with `missing` for no file at all
        bool missing;
        std::vector<std::string> says;
    };
    const Case cases[] = {
        {0, true, {"cannot open database \"" + path.string() + "\"", "No such file or directory",
                   "build it first with: kvorlan-cli build --db " + path.string()}},
        {0, false, {"\"" + path.string() + "\" is empty", "rebuild it with: kvorlan-cli build --db " + path.string()}},
        {1'000, false, {"too short: 1,000 bytes instead of 94,143,280 bytes (94,142,280 bytes missing)"}},
        {94'143'279, false, {"too short", "(1 byte missing)"}},
        {94'143'281, false, {"too long: 94,143,281 bytes instead of 94,143,280 bytes (1 byte too many)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::filesystem::remove(path);
        if (!c.missing) WriteSparseBase(path, {}, c.size);
        const std::string message = OpenError(path);
        for (const std::string& s : c.says) EXPECT_NE(message.find(s), std::string::npos) << message;
    }
    const std::string onDir = OpenError(dir.Path());
    EXPECT_NE(onDir.find("is a directory"), std::string::npos) << onDir;
    EXPECT_NE(onDir.find("--db PATH"), std::string::npos) << onDir;
}

// The default path names the database in the working directory, and its rebuild hint needs no --db.
TEST(BaseView, DefaultPathNeedsNoDbOption) {
    EXPECT_EQ(DefaultDatabasePath(), std::filesystem::path("Kvorlan.dat"));
    EXPECT_EQ(BuildCommandFor(DefaultDatabasePath()), "kvorlan-cli build");
    EXPECT_EQ(BuildCommandFor("/tmp/k.dat"), "kvorlan-cli build --db /tmp/k.dat");
    // A path the shell would split or expand is quoted, so that the command can be pasted as it is.
    EXPECT_EQ(BuildCommandFor("/tmp/no such/k.dat"), "kvorlan-cli build --db '/tmp/no such/k.dat'");
    EXPECT_EQ(BuildCommandFor("it's $HOME.dat"), "kvorlan-cli build --db 'it'\\''s $HOME.dat'");
}

// The view reads bytes as the file holds them, 99 and values above 31 included, unlike the packed
// store; a file of another size opens only when the caller asks for no check.
TEST(BaseView, ReadsTheFileBytesInPlace) {
    TScratchDir dir;
    const auto path = dir / "x.dat";
    const TValues values = {{0, 7}, {GoalIndex, 0}, {5'000'000, 99}, {94'143'279, 255}, {94'143'278, 30}};
    WriteSparseBase(path, values);
    const auto view = OpenDatabase(path);
    EXPECT_TRUE(view->Complete());
    EXPECT_EQ(view->Size(), 94'143'280u);
    for (const auto& [index, value] : values) EXPECT_EQ(view->Distance(index), value) << index;
    EXPECT_EQ(view->Distance(1), 0);
    EXPECT_EQ(SizeText(view->WrongSize()), "");

    WriteSparseBase(path, {{3, 12}}, 10);
    EXPECT_NE(OpenError(path).find("too short"), std::string::npos);
    EXPECT_EQ(OpenError(path, false), "");
    const auto shortView = OpenDatabase(path, false);
    EXPECT_FALSE(shortView->Complete());
    EXPECT_EQ(shortView->Size(), 10u);
    EXPECT_EQ(shortView->Distance(3), 12);
    EXPECT_THROW(shortView->RequireComplete(), TBaseDamaged);
}
