#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>

#include "FaultSupport.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using kvorlan::test::Said;
using kvorlan::test::ReadFile;
using kvorlan::test::TScratchDir;
using kvorlan::test::WriteFile;

namespace {

// A byte pattern that uses every slot value and differs between neighbours.
std::uint8_t Pattern(std::uint64_t i) { return static_cast<std::uint8_t>((i * 7 + i / 8) % 31); }

}  // namespace

TEST(Store, GroupLayoutIsMostSignificantBitFirst) {
    THuf store;
    for (int i = 0; i < 8; ++i) HufPut(store, i, static_cast<std::uint8_t>(i + 1));
    const std::uint8_t expected[] = {0x08, 0x86, 0x42, 0x98, 0xE8};
    EXPECT_EQ(std::memcmp(store.Data(), expected, 5), 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(HufGet(store, i), i + 1);
    EXPECT_EQ(HufGet(store, 8), 0);
}

TEST(Store, OverwritingASlotKeepsItsNeighbours) {
    THuf store;
    for (int i = 0; i < 24; ++i) HufPut(store, i, 31);
    for (int slot = 0; slot < 8; ++slot) {
        HufPut(store, 8 + slot, 0);
        for (int i = 0; i < 24; ++i) EXPECT_EQ(HufGet(store, i), (i == 8 + slot) ? 0 : 31) << "slot " << slot;
        HufPut(store, 8 + slot, 31);
    }
}

TEST(Store, LastIndexIsTheLastSlotOfTheLastGroup) {
    THuf store;
    const std::int64_t last = PositionCount - 1;
    EXPECT_EQ(last / 8, 11'767'909);
    EXPECT_EQ(HufBytes, 58'839'550);
    HufPut(store, last, 21);
    EXPECT_EQ(HufGet(store, last), 21);
    EXPECT_EQ(store.Data()[HufBytes - 1], 21);
    EXPECT_EQ(store.Data()[HufBytes - 2], 0);
    EXPECT_EQ(HufGet(store, last - 1), 0);
}

TEST(Store, ValuesAboveThirtyOneReadBackAsUnknown) {
    THuf store;
    HufPut(store, 10, 5);
    HufPut(store, 11, Unreached);
    HufPut(store, 12, 7);
    EXPECT_EQ(HufGet(store, 11), UnknownDistance);
    EXPECT_EQ(HufGet(store, 10), 5);
    EXPECT_EQ(HufGet(store, 12), 7);
}

TEST(Store, MissingFileLeavesTheStoreZero) {
    TScratchDir dir;
    THuf store;
    const TLoadResult r = LoadBase(store, dir / BaseFileName);
    EXPECT_FALSE(r.Found);
    EXPECT_FALSE(r.Complete());
    EXPECT_EQ(r.ValuesRead, 0u);
    for (std::int64_t i : {std::int64_t{0}, std::int64_t{GoalIndex}, std::int64_t{PositionCount - 1}})
        EXPECT_EQ(HufGet(store, i), 0);
}

TEST(Store, UnreadablePathsRaiseWithPathAndReason) {
    TScratchDir dir;
    THuf store;
    try {
        LoadBase(store, dir.Path());
        FAIL() << "a directory loaded";
    } catch (const TIOError& e) {
        EXPECT_EQ(e.Path(), dir.Path());
        EXPECT_EQ(e.Error(), EISDIR);
        EXPECT_NE(Said(e).find(dir.Path().string()), std::string::npos) << Said(e);
        EXPECT_EQ(e.Error(), EISDIR);
        EXPECT_NE(Said(e).find("is a directory"), std::string::npos) << Said(e);
    }
    TBuf table;
    try {
        SaveBase(table, dir / "no-such-dir" / BaseFileName);
        FAIL() << "saved into a missing folder";
    } catch (const TIOError& e) {
        EXPECT_EQ(e.Operation(), TFileOp::Create);
        EXPECT_EQ(e.Error(), ENOENT);
    }
}

// Files of odd sizes: a short file fills what it covers, an over-long one never spills.
TEST(Store, LoadReportsHowMuchItRead) {
    struct Case { std::uint64_t size; std::uint64_t read; bool complete; };
    const std::uint64_t n = PositionCount;
    const Case cases[] = {{0, 0, false}, {13, 13, false}, {n - 3, n - 3, false}, {n, n, true}, {n + 5000, n, false}};
    TScratchDir dir;
    for (const Case& c : cases) {
        const auto path = dir / "db.dat";
        WriteFile(path, c.size, Pattern);
        THuf store;
        const TLoadResult r = LoadBase(store, path);
        EXPECT_TRUE(r.Found);
        EXPECT_EQ(r.FileBytes, c.size);
        EXPECT_EQ(r.ValuesRead, c.read) << c.size;
        EXPECT_EQ(r.Complete(), c.complete) << c.size;
        for (std::uint64_t i : {std::uint64_t{0}, std::uint64_t{12}, std::uint64_t{13}, n - 4, n - 3, n - 1}) {
            const std::uint8_t want = i < c.read ? Pattern(i) : 0;
            EXPECT_EQ(HufGet(store, static_cast<std::int64_t>(i)), want) << "size " << c.size << " index " << i;
        }
    }
}

// Every byte value in every slot of a group: a load keeps 0..31 and stores anything above as 31,
// slot by slot as HufPut does, and a partial last group gives its values and zeros after them.
TEST(Store, LoadStoresEveryByteValueInEverySlot) {
    // 256 values x 8 slots, then a group cut short after three values. Each value meets all eight
    // slots because the pattern's step of 37 is odd.
    const std::uint64_t size = 256 * 8 + 3;
    const auto byteAt = [](std::uint64_t i) { return static_cast<std::uint8_t>(i * 37 + i / 256); };
    TScratchDir dir;
    const auto path = dir / "db.dat";
    WriteFile(path, size, byteAt);
    THuf loaded;
    EXPECT_EQ(LoadBase(loaded, path).ValuesRead, size);
    THuf expected;
    for (std::uint64_t i = 0; i < size; ++i) {
        const std::uint8_t value = byteAt(i);
        HufPut(expected, static_cast<std::int64_t>(i), value);
        ASSERT_EQ(HufGet(loaded, static_cast<std::int64_t>(i)), value > 31 ? 31 : value) << "index " << i;
    }
    EXPECT_EQ(std::memcmp(loaded.Data(), expected.Data(), size / 8 * 5 + 5), 0);
}

TEST(Store, SaveThenLoadGivesTheTableBack) {
    TScratchDir dir;
    TBuf table;
    for (std::int64_t i = 0; i < PositionCount; ++i) table[i] = Pattern(static_cast<std::uint64_t>(i));
    table[77] = Unreached;
    const auto path = dir / BaseFileName;
    SaveBase(table, path);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(PositionCount));
    THuf store;
    const TLoadResult r = LoadBase(store, path);
    EXPECT_TRUE(r.Complete());
    // Exactly one value, the one above 31, was stored as something else.
    std::int64_t clamped = 0;
    for (std::int64_t i = 0; i < PositionCount; ++i) clamped += HufGet(store, i) != table[i] ? 1 : 0;
    EXPECT_EQ(clamped, 1);
    for (std::int64_t i = 0; i < PositionCount; i += 1'013) {
        if (i == 77) continue;
        ASSERT_EQ(HufGet(store, i), table[i]) << i;
    }
    EXPECT_EQ(HufGet(store, 77), UnknownDistance);
    // Nothing but the database is left in the directory.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1);
}

// A save that runs out of room on the way (a file size limit set after the target was made ready,
// so that the target's own check passes, stands in for a disk that fills during the build) raises
// one error naming the write, removes its temporary file, which held the first blocks, and leaves
// the old database untouched.
TEST(Store, FailedSaveLeavesTheOldFileUntouched) {
    TScratchDir dir;
    const auto path = dir / BaseFileName;
    {
        std::ofstream(path) << "old database";
    }
    TBuf table;
    std::memset(table.Data(), 3, static_cast<std::size_t>(PositionCount));

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    std::string message;
    std::uintmax_t heldBytes = 0;
    {
        TSaveTarget target(path);
        struct rlimit small = old;
        small.rlim_cur = 20 << 20;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        try {
            // Asked before each 8 MiB block: before the third, two lie in the temporary file.
            int asked = 0;
            target.Save(table, [&] {
                if (++asked == 3)
                    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
                        if (IsTemporaryName(e.path().filename().string(), BaseFileName)) heldBytes = e.file_size();
                return false;
            });
        } catch (const TIOError& e) {
            message = Said(e);
        }
        setrlimit(RLIMIT_FSIZE, &old);
    }
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(message, "cannot write \"" + path.string() + "\": " + std::strerror(EFBIG));
    EXPECT_EQ(heldBytes, std::uintmax_t{16} << 20) << "the save failed before its temporary file held data";
    EXPECT_EQ(ReadFile(path), "old database");
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1) << "the temporary file was left behind";
}
