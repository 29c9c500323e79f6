// A database cut short while a whole-file pass reads it: verify's copy keeps what it read, stats'
// streamed pass stops with one line, and neither dies of a bus error as a mapped reader does.

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <functional>
#include <thread>

#include "BaseScan.h"
#include "ChildProcess.h"
#include "CliTestSupport.h"
#include "Database.h"
#include "ErrorText.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::cli;
using namespace kvorlan::test;

// Each reader is opened on a complete file, the file is cut to 1,000,000 bytes, and the pass
// runs; a child process takes the fault, if there is one, and a time limit the hang.
namespace {

// `pass` with the change of the file it reads said as the tool words it, as an escaped exception
// is said.
std::function<std::string()> Worded(std::function<std::string()> pass) {
    return [pass] {
        try {
            return pass();
        } catch (const TBaseChanged& e) {
            return "exception: " + ChangedText(e);
        }
    };
}

}  // namespace

TEST(ChangedFile, ShrinkingUnderAWholeFilePassNeverCrashes) {
    TScratchDir dir;
    const auto path = dir / BaseFileName;
    const struct {
        const char* Name;
        std::function<std::string()> Pass;
        std::string Says;
    } cases[] = {
        {"verify's check on a copy",
         [&] {
             TBaseView view(path, TBaseAccess::Copied, 2);
             std::filesystem::resize_file(path, 1'000'000);
             const TCheckReport r = CheckLevels(view, 2, 1);
             return "zeros " + std::to_string(r.Histogram[0]);
         },
         "zeros 94143280"},
        {"stats' count on the file",
         [&] {
             TBaseView view(path, TBaseAccess::Streamed);
             std::filesystem::resize_file(path, 1'000'000);
             CountValues(view, 2);
             return std::string("counted");
         },
         "exception: the database \"" + path.string() + "\" changed while it was read; run the command again"},
        {"stats' search for the farthest",
         [&] {
             TBaseView view(path, TBaseAccess::Streamed);
             std::filesystem::resize_file(path, 1'000'000);
             return "found " + std::to_string(FirstWithValue(view, 7, 1).size());
         },
         "exception: the database \"" + path.string() + "\" changed while it was read; run the command again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteSparseBase(path, {});
        const TChildResult r = RunInChild(Worded(c.Pass), 60);
        EXPECT_NE(r.Signal, SIGBUS) << "bus error";
        EXPECT_EQ(r.Signal, 0);
        EXPECT_EQ(r.Text, c.Says);
    }
}

// The copy refuses a file that shrank while it was being copied, with the same line.
TEST(ChangedFile, CopyOfAFileThatShrankIsRefused) {
    TScratchDir dir;
    const auto path = dir / BaseFileName;
    WriteSparseBase(path, {});
    const TChildResult r = RunInChild([&] {
        // A file that claims its full size to the open but holds less once read: a FIFO cannot
        // stand for it, so the cut is made from a thread racing the copy, repeated until it lands.
        for (int attempt = 0; attempt < 200; ++attempt) {
            WriteSparseBase(path, {});
            std::thread cut([&] { std::filesystem::resize_file(path, 1'000); });
            try {
                TBaseView view(path, TBaseAccess::Copied, 1);
                cut.join();
            } catch (const TBaseChanged& e) {
                cut.join();
                return ChangedText(e);
            }
        }
        return std::string("the cut never landed during the copy");
    }, 60);
    EXPECT_EQ(r.Signal, 0);
    EXPECT_EQ(r.Text, "the database \"" + path.string() + "\" changed while it was read; run the command again");
}

// A query on the mapped file that reads a page the file no longer has: one line and status 1
// instead of a bus error.
TEST(ChangedFile, MappedReadOfALostPageEndsWithOneLine) {
    TScratchDir dir;
    const auto path = dir / BaseFileName;
    WriteSparseBase(path, {});
    const TChildResult r = RunInChild([&] {
        ReportChangedDatabase();
        TBaseView view(path);
        std::filesystem::resize_file(path, 1'000);
        return std::to_string(view.Distance(PositionCount - 1));
    });
    EXPECT_EQ(r.Signal, 0);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Text, "");
    EXPECT_EQ(r.Err, "kvorlan-cli: the database changed while it was read; run the command again\n");
}
