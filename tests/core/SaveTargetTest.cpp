// Making a database target ready and saving to it: only a regular file or nothing is replaced,
// a symbolic link is followed, builds to one file exclude each other, temporary files of killed
// saves are removed, a full disk is found first, and a cancelled save writes nothing.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Names in `dir`, sorted.
std::vector<std::string> Listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A build table with every byte `fill`.
std::unique_ptr<TBuf> FilledTable(std::uint8_t fill) {
    auto table = std::make_unique<TBuf>();
    std::memset(table->Data(), fill, static_cast<std::size_t>(PositionCount));
    return table;
}

// The first bytes of the file at `path` and its size.
std::pair<std::string, std::uintmax_t> Head(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    head.resize(static_cast<std::size_t>(in.gcount()));
    return {head, std::filesystem::file_size(path)};
}

// A probe that claims `bytes` free and records which folder it was asked about.
struct TFakeSpace {
    std::uint64_t Bytes;
    std::filesystem::path Asked;
    TFreeSpaceProbe Probe() {
        return [this](const std::filesystem::path& dir) {
            Asked = dir;
            return Bytes;
        };
    }
};

}  // namespace

// A target leaves nothing behind, and where no file can be created it raises what the save would,
// with the path and the system's reason.
TEST(SaveTarget, UnwritablePlacesFailWithPathAndReason) {
    TScratchDir dir;
    { TSaveTarget target(dir / BaseFileName); }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    std::ofstream(dir / "file") << "in the way";
    const struct {
        std::filesystem::path Path;
        int Error;
    } cases[] = {
        {dir / "missing" / BaseFileName, ENOENT},
        {dir / "file" / BaseFileName, ENOTDIR},
    };
    for (const auto& c : cases) {
        try {
            TSaveTarget target(c.Path);
            ADD_FAILURE() << c.Path << " passed the check";
        } catch (const TIOError& e) {
            EXPECT_EQ(e.Error(), c.Error) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.Path.string()), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(ReadFile(dir / "file"), "in the way");
}

// Nothing but a regular file is ever replaced: a FIFO, a directory, a device or a socket is
// refused, naming what it is, and left as it was.
TEST(SaveTarget, OnlyARegularFileIsReplaced) {
    TScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "dir");
    std::filesystem::create_symlink("/dev/null", dir / "device");
    const struct {
        const char* Name;
        TFileKind Kind;
        std::filesystem::file_type Stays;
    } cases[] = {
        {"fifo", TFileKind::Fifo, std::filesystem::file_type::fifo},
        {"dir", TFileKind::Directory, std::filesystem::file_type::directory},
        {"device", TFileKind::CharDevice, std::filesystem::file_type::character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            SaveBase(*std::make_unique<TBuf>(), dir / c.Name);
            ADD_FAILURE() << "saved over it";
        } catch (const TNotAFile& e) {
            EXPECT_EQ(e.Kind(), c.Kind);
            EXPECT_EQ(std::string(e.what()),
                      "\"" + (dir / c.Name).string() + "\" is " + FileKindName(c.Kind) + ", not a database file");
        }
        EXPECT_EQ(std::filesystem::status(dir / c.Name).type(), c.Stays);
    }
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"device", "dir", "fifo"}));
}

// A symbolic link to a database is followed: the file it leads to is replaced in its own folder,
// and the link stays a link.
TEST(SaveTarget, SymlinkIsFollowedToItsFile) {
    TScratchDir dir;
    std::filesystem::create_directory(dir / "real");
    std::ofstream(dir / "real" / "small.dat") << "old";
    std::filesystem::create_symlink("real/small.dat", dir / "X.dat");
    TFakeSpace space{std::uint64_t{1} << 40, {}};
    {
        TSaveTarget target(dir / "X.dat", space.Probe());
        EXPECT_TRUE(target.Existed());
        EXPECT_EQ(target.RealPath(), std::filesystem::canonical(dir / "real" / "small.dat"));
        EXPECT_EQ(space.Asked, std::filesystem::canonical(dir / "real"));
        ASSERT_TRUE(target.Save(*FilledTable(7)));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "X.dat"));
    EXPECT_EQ(std::filesystem::read_symlink(dir / "X.dat"), "real/small.dat");
    EXPECT_EQ(Head(dir / "real" / "small.dat"), std::make_pair(std::string(4, '\7'), std::uintmax_t{94'143'280}));
    EXPECT_EQ(Listing(dir / "real"), std::vector<std::string>{"small.dat"});
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"X.dat", "real"}));

    // A link made before the first build: the file appears where it leads.
    std::filesystem::create_symlink(dir / "real" / "new.dat", dir / "Y.dat");
    {
        TSaveTarget target(dir / "Y.dat", space.Probe());
        EXPECT_FALSE(target.Existed());
        EXPECT_EQ(target.RealPath(), std::filesystem::canonical(dir / "real") / "new.dat");
    }
    EXPECT_EQ(Listing(dir / "real"), std::vector<std::string>{"small.dat"});
}

// Two builds to one file exclude each other, also when one names it through a link; the lock
// goes with the first, and a third build may then start.
TEST(SaveTarget, SecondBuildToTheSameFileIsRefused) {
    TScratchDir dir;
    std::filesystem::create_symlink(BaseFileName, dir / "alias.dat");
    auto first = std::make_unique<TSaveTarget>(dir / BaseFileName);
    for (const char* name : {BaseFileName, "alias.dat"}) {
        try {
            TSaveTarget second(dir / name);
            ADD_FAILURE() << name << " was not refused";
        } catch (const TTargetBusy& e) {
            EXPECT_EQ(std::string(e.what()),
                      "another build is writing \"" + (dir / name).string() + "\"; wait until it has finished");
        }
    }
    // A different file in the same folder is a different target.
    EXPECT_NO_THROW(TSaveTarget other(dir / "other.dat"));
    first.reset();
    EXPECT_NO_THROW(TSaveTarget third(dir / BaseFileName));
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"alias.dat"});
}

// Temporary files that a killed save left beside its target are removed before the next build,
// and nothing else is: not other targets' files, not near misses of the name, not a folder.
TEST(SaveTarget, StaleTemporaryFilesOfTheTargetAreRemoved) {
    TScratchDir dir;
    const std::vector<std::string> stale = {".Kvorlan.dat.AbC123", ".Kvorlan.dat.zzzzzz"};
    const std::vector<std::string> kept = {
        ".Kvorlan.dat.AbC12", ".Kvorlan.dat.AbC1234", ".Kvorlan.dat.AbC-12", ".Other.dat.AbC123",
        "Kvorlan.dat.AbC123", ".Kvorlan.dat.Dir123", "Kvorlan.dat",
    };
    for (const auto& name : stale) std::ofstream(dir / name) << "partial";
    for (const auto& name : kept) {
        if (name == ".Kvorlan.dat.Dir123") std::filesystem::create_directory(dir / name);
        else std::ofstream(dir / name) << "keep";
    }
    {
        TSaveTarget target(dir / BaseFileName);
        EXPECT_EQ(target.StaleRemoved(), 2);
    }
    std::vector<std::string> want = kept;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Listing(dir.Path()), want);
}

// The name pattern that the cleanup removes is the one the save really writes: the temporary file
// seen while the save runs matches it.
TEST(SaveTarget, SaveWritesATemporaryFileOfTheRemovedPattern) {
    TScratchDir dir;
    TSaveTarget target(dir / BaseFileName);
    std::vector<std::string> seen;
    ASSERT_FALSE(target.Save(*FilledTable(1), [&] {
        for (const auto& name : Listing(dir.Path()))
            if (name != ".Kvorlan.dat.lock") seen.push_back(name);
        return true;
    }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(IsTemporaryName(seen[0], BaseFileName)) << seen[0];
}

// Too little room for the whole file is found before any build, with the figures.
TEST(SaveTarget, TooLittleFreeSpaceIsRefusedWithTheFigures) {
    TScratchDir dir;
    TFakeSpace space{94'143'279, {}};
    try {
        TSaveTarget target(dir / BaseFileName, space.Probe());
        ADD_FAILURE() << "one byte short was accepted";
    } catch (const TNoSpace& e) {
        EXPECT_EQ(e.Needed(), 94'143'280u);
        EXPECT_EQ(e.Available(), 94'143'279u);
        EXPECT_EQ(std::string(e.what()), "not enough free space for \"" + (dir / BaseFileName).string() +
                                             "\": needed 94,143,280 bytes, available 94,143,279");
    }
    EXPECT_EQ(space.Asked, std::filesystem::canonical(dir.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    space.Bytes = 94'143'280;
    EXPECT_NO_THROW(TSaveTarget target(dir / BaseFileName, space.Probe()));
}

// A cancel at any point of the save, the first block, the middle or just before the rename,
// removes the temporary file and leaves the old database as it was; without one the file is
// replaced.
TEST(SaveTarget, CancelledSaveLeavesTheOldFile) {
    TScratchDir dir;
    const auto path = dir / BaseFileName;
    std::ofstream(path) << "old database";
    const auto table = FilledTable(3);
    // 94,143,280 bytes in blocks of 8 MiB make 12 blocks, then one ask before the rename.
    for (int cancelAt : {1, 6, 13}) {
        SCOPED_TRACE(cancelAt);
        TSaveTarget target(path);
        int asked = 0;
        EXPECT_FALSE(target.Save(*table, [&] { return ++asked == cancelAt; }));
        EXPECT_EQ(asked, cancelAt);
        EXPECT_EQ(ReadFile(path), "old database");
        EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{".Kvorlan.dat.lock", "Kvorlan.dat"}));
    }
    TSaveTarget target(path);
    int asked = 0;
    EXPECT_TRUE(target.Save(*table, [&] { return ++asked > 13; }));
    EXPECT_EQ(asked, 13);
    EXPECT_EQ(Head(path), std::make_pair(std::string(4, '\3'), std::uintmax_t{94'143'280}));
}
