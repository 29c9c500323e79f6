// Making a database target ready and saving to it: only a regular file or nothing is replaced,
// a symbolic link is followed, builds to one file exclude each other, temporary files of killed
// saves are removed, a full disk is found first, and a cancelled save writes nothing.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <fstream>
#include <memory>

#include "ChildProcess.h"
#include "FaultSupport.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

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

// A character device node, as root can make one: /dev/null's numbers. Where that is not allowed a
// symbolic link to /dev/null stands for it.
void MakeCharDevice(const std::filesystem::path& path) {
    if (::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0) std::filesystem::create_symlink("/dev/null", path);
}

// The inode number of the file at `path`.
ino_t InodeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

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
            EXPECT_EQ(e.Error(), c.Error) << Said(e);
            EXPECT_NE(Said(e).find(c.Path.string()), std::string::npos) << Said(e);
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
    MakeCharDevice(dir / "device");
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
        } catch (const TIOError& raised) {
            const auto& e = FaultOf<TNotAFile>(raised);
            EXPECT_EQ(e.Kind, c.Kind);
            EXPECT_EQ(Said(raised),
                      "\"" + (dir / c.Name).string() + "\" is " + cli::FileKindName(c.Kind) + ", not a database file");
        }
        EXPECT_EQ(std::filesystem::status(dir / c.Name).type(), c.Stays);
    }
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"device", "dir", "fifo"}));
}

// A symbolic link to a database is followed: the file it leads to is replaced in its own folder
// by a rename, so that a reader holding the old file still reads it whole, and the link stays a
// link.
TEST(SaveTarget, SymlinkIsFollowedToItsFile) {
    TScratchDir dir;
    std::filesystem::create_directory(dir / "real");
    std::ofstream(dir / "real" / "small.dat") << "old";
    std::filesystem::create_symlink("real/small.dat", dir / "X.dat");
    const ino_t before = InodeOf(dir / "real" / "small.dat");
    const int reader = ::open((dir / "real" / "small.dat").c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    {
        TSaveTarget target(dir / "X.dat");
        EXPECT_TRUE(target.Existed());
        EXPECT_EQ(target.RealPath(), std::filesystem::canonical(dir / "real" / "small.dat"));
        ASSERT_TRUE(target.Save(*FilledTable(7)));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "X.dat"));
    EXPECT_EQ(std::filesystem::read_symlink(dir / "X.dat"), "real/small.dat");
    EXPECT_EQ(Head(dir / "real" / "small.dat"), std::make_pair(std::string(4, '\7'), std::uintmax_t{94'143'280}));
    EXPECT_NE(InodeOf(dir / "real" / "small.dat"), before) << "the file was written in place";
    char old[8] = {};
    EXPECT_EQ(::pread(reader, old, sizeof old, 0), 3);
    EXPECT_EQ(std::string(old), "old");
    ::close(reader);
    EXPECT_EQ(Listing(dir / "real"), std::vector<std::string>{"small.dat"});
    EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"X.dat", "real"}));

    // A link made before the first build: the file appears where it leads.
    std::filesystem::create_symlink(dir / "real" / "new.dat", dir / "Y.dat");
    {
        TSaveTarget target(dir / "Y.dat");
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
        } catch (const TIOError& raised) {
            FaultOf<TTargetBusy>(raised);
            EXPECT_EQ(Said(raised),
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
// and nothing else is: a save's temporary name carries a marker of its own, so the user's own
// hidden files beside the database (".Kvorlan.dat.backup", ".Kvorlan.dat.orig01", of the length
// the random part has) stay, as do other targets' files, near misses of the form, a folder, a
// link and, where another user can be made the owner, another user's file of exactly the form.
// Each kept file keeps its bytes.
TEST(SaveTarget, OnlyTheUsersOwnTemporaryFilesOfTheTargetAreRemoved) {
    TScratchDir dir;
    const std::vector<std::string> stale = {".Kvorlan.dat.kvorlan-save-AbC123", ".Kvorlan.dat.kvorlan-save-zzzzzz"};
    const std::vector<std::string> kept = {
        ".Kvorlan.dat.backup", ".Kvorlan.dat.orig01", ".Kvorlan.dat.AbC123", ".Kvorlan.dat.zzzzzz",
        ".Kvorlan.dat.kvorlan-save-AbC12", ".Kvorlan.dat.kvorlan-save-AbC1234", ".Kvorlan.dat.kvorlan-save-AbC-12",
        ".Other.dat.kvorlan-save-AbC123", "Kvorlan.dat.kvorlan-save-AbC123", ".Kvorlan.dat.kvorlan-saveXAbC123",
        "Kvorlan.dat",
    };
    const std::string folder = ".Kvorlan.dat.kvorlan-save-Dir123";
    const std::string link = ".Kvorlan.dat.kvorlan-save-Lnk123";
    const std::string foreign = ".Kvorlan.dat.kvorlan-save-Oth123";
    for (const auto& name : stale) std::ofstream(dir / name) << "partial";
    for (const auto& name : kept) std::ofstream(dir / name) << "keep " << name;
    std::filesystem::create_directory(dir / folder);
    std::ofstream(dir / "target") << "linked";
    std::filesystem::create_symlink(dir / "target", dir / link);
    std::ofstream(dir / foreign) << "theirs";
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((dir / foreign).c_str(), 65534, 65534), 0);
    }
    {
        TSaveTarget target(dir / BaseFileName);
        EXPECT_EQ(target.StaleRemoved(), root ? 2 : 3);
    }
    for (const auto& name : kept) EXPECT_EQ(ReadFile(dir / name), "keep " + name) << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / folder));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / link));
    EXPECT_EQ(ReadFile(dir / "target"), "linked");
    if (root) {
        EXPECT_EQ(ReadFile(dir / foreign), "theirs");
    }
    for (const auto& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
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

// Too little room for the whole file is found before any build, with the figures, on a real small
// file system: the one the link's file lives on, not the link's. A tmpfs counts whole pages of
// 4,096 bytes, so 22,985 pages are the least that hold a database.
TEST(SaveTarget, TooLittleFreeSpaceIsRefusedWithTheFigures) {
    ASSERT_EQ(::sysconf(_SC_PAGESIZE), 4096);
    TScratchDir dir;
    std::filesystem::create_directory(dir / "small");
    std::filesystem::create_symlink(dir / "small" / BaseFileName, dir / "link.dat");
    std::ofstream(dir / "roomy.dat") << "old";
    const struct {
        std::uint64_t Bytes;
        std::string Says;
    } cases[] = {
        {60 << 20, "refused: needed 94,143,280 bytes, available 62,914,560"},
        {22'984 * 4096, "refused: needed 94,143,280 bytes, available 94,142,464"},
        {22'985 * 4096, "ready"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bytes);
        const TChildResult r = RunOnSmallFileSystem(dir / "small", c.Bytes, [&]() -> std::string {
            std::string said;
            for (const std::filesystem::path& path : {dir / "small" / BaseFileName, dir / "link.dat"}) {
                try {
                    TSaveTarget target(path);
                    said += "ready";
                } catch (const TIOError& raised) {
                    const auto& e = FaultOf<TNoSpace>(raised);
                    const std::string start = "not enough free space for \"" + path.string() + "\": ";
                    const std::string what = Said(raised);
                    if (what.rfind(start, 0) != 0 || e.Needed != 94'143'280u) return "unexpected: " + what;
                    said += "refused: " + what.substr(start.size());
                }
                if (!std::filesystem::is_empty(dir / "small")) return "left files behind";
                said += "|";
            }
            // A link from the small file system to a file on a roomy one is judged by the roomy one.
            std::filesystem::create_symlink(dir / "roomy.dat", dir / "small" / "out.dat");
            TSaveTarget out(dir / "small" / "out.dat");
            return said;
        });
        if (r.Text.rfind(NoSmallFileSystem, 0) == 0) GTEST_SKIP() << r.Text;
        EXPECT_EQ(r.Signal, 0);
        EXPECT_EQ(r.Text, c.Says + "|" + c.Says + "|");
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "small")) << "the mount reached this namespace";
}

// A file size limit (ulimit -f) below the database's size is refused before any build, just as
// too little space, instead of the save being killed by SIGXFSZ at the end of the build.
TEST(SaveTarget, FileSizeLimitBelowTheDatabaseIsRefused) {
    TScratchDir dir;
    const std::string refused = " bytes is too small for \"" + (dir / BaseFileName).string() + "\": it needs 94,143,280 bytes";
    const struct {
        rlim_t Limit;
        std::string Says;
    } cases[] = {
        {1'000'000, "the file size limit (ulimit -f) of 1,000,000" + refused},
        {94'143'279, "the file size limit (ulimit -f) of 94,143,279" + refused},
        {94'143'280, "ready"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Limit);
        const TChildResult r = RunInChild([&]() -> std::string {
            const struct rlimit lower = {c.Limit, c.Limit};
            if (::setrlimit(RLIMIT_FSIZE, &lower) != 0) return "no limit";
            try {
                TSaveTarget target(dir / BaseFileName);
                return "ready";
            } catch (const TIOError& raised) {
                FaultOf<TFileSizeLimit>(raised);
                return Said(raised);
            }
        });
        EXPECT_EQ(r.Signal, 0);
        EXPECT_EQ(r.Text, c.Says);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// A save killed outright (SIGKILL, no handler runs) leaves its temporary file; the next target
// made ready for the same file removes it, and the old database is what is left.
TEST(SaveTarget, TemporaryFileOfAKilledSaveIsRemovedByTheNextBuild) {
    TScratchDir dir;
    const auto path = dir / BaseFileName;
    std::ofstream(path) << "old database";
    const auto table = FilledTable(3);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TSaveTarget target(path);
        // Stops before its second block, with the first written, until the parent kills it.
        int asked = 0;
        target.Save(*table, [&] {
            if (++asked == 2) ::raise(SIGSTOP);
            return false;
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::vector<std::string> left;
    for (const auto& name : Listing(dir.Path()))
        if (IsTemporaryName(name, BaseFileName)) left.push_back(name);
    ASSERT_EQ(left.size(), 1u) << "the killed save left no temporary file to find";
    EXPECT_GT(std::filesystem::file_size(dir / left[0]), 0u);
    {
        TSaveTarget next(path);
        EXPECT_EQ(next.StaleRemoved(), 1);
    }
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Kvorlan.dat"});
    EXPECT_EQ(ReadFile(path), "old database");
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

namespace {

// A folder `path` made with `mode` and owned by `owner` (chmod after mkdir, past the umask).
void MakeFolder(const std::filesystem::path& path, mode_t mode, uid_t owner) {
    std::filesystem::create_directory(path);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
}

// A symbolic link at `at` to `to`, owned by `owner`.
void MakeLink(const std::filesystem::path& to, const std::filesystem::path& at, uid_t owner) {
    std::filesystem::create_symlink(to, at);
    ASSERT_EQ(::lchown(at.c_str(), owner, owner), 0);
}

constexpr uid_t Nobody = 65534;

}  // namespace

// A link to the database is followed only as the kernel's protected_symlinks rule would, whatever
// the machine's setting: in a sticky folder that everyone may write, another user's link is
// refused, naming it and its owner, unless that user owns the folder; elsewhere links are
// followed. The refused link's file keeps its bytes, and a refused link to nothing creates
// nothing. Making another user's link needs root.
TEST(SaveTarget, ALinkIsFollowedOnlyWhereTheKernelsLinkRuleAllows) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
    TScratchDir scratch;
    const std::filesystem::path dir = std::filesystem::canonical(scratch.Path());
    std::ofstream(dir / "notes.txt") << "my notes";
    const struct {
        const char* Folder;
        mode_t Mode;
        uid_t FolderOwner;
        uid_t LinkOwner;
        bool Followed;
    } cases[] = {
        {"tmp-like, their link", 01777, 0, Nobody, false},
        {"tmp-like, own link", 01777, 0, 0, true},
        {"their sticky folder, their link", 01777, Nobody, Nobody, true},
        {"not sticky, their link", 0777, 0, Nobody, true},
        {"sticky, not writable by all, their link", 01775, 0, Nobody, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        const std::filesystem::path folder = dir / c.Folder;
        MakeFolder(folder, c.Mode, c.FolderOwner);
        MakeLink(dir / "notes.txt", folder / BaseFileName, c.LinkOwner);
        MakeLink(dir / "made.dat", folder / "new.dat", c.LinkOwner);
        const std::string refused = "the symbolic link \"" + (folder / BaseFileName).string() +
                                    "\" belongs to another user, nobody (uid 65534), in the shared folder \"" +
                                    folder.string() + "\": it is not followed";
        try {
            TSaveTarget target(folder / BaseFileName);
            EXPECT_TRUE(c.Followed) << "followed";
            EXPECT_EQ(target.RealPath(), dir / "notes.txt");
        } catch (const TIOError& raised) {
            const auto& e = FaultOf<TFileInTheWay>(raised);
            EXPECT_FALSE(c.Followed) << Said(raised);
            EXPECT_EQ(e.What, TFileInTheWay::TWhat::Link);
            EXPECT_EQ(e.Owner, Nobody);
            EXPECT_EQ(Said(raised), refused);
        }
        try {
            TFd fd{OpenRegularForReading(folder / BaseFileName)};
            EXPECT_TRUE(c.Followed) << "read through";
        } catch (const TIOError& raised) {
            FaultOf<TFileInTheWay>(raised);
            EXPECT_FALSE(c.Followed) << Said(raised);
        }
        // A link to a file not made yet: followed, the target would be created where it leads.
        try {
            TSaveTarget target(folder / "new.dat");
            EXPECT_TRUE(c.Followed);
            EXPECT_FALSE(target.Existed());
            EXPECT_EQ(target.RealPath(), dir / "made.dat");
        } catch (const TIOError& raised) {
            FaultOf<TFileInTheWay>(raised);
            EXPECT_FALSE(c.Followed) << Said(raised);
        }
        EXPECT_EQ(ReadFile(dir / "notes.txt"), "my notes");
        EXPECT_FALSE(std::filesystem::exists(dir / "made.dat"));
    }
    // A whole save through the refused link: the file it leads to keeps its bytes, the link stays.
    const std::filesystem::path shared = dir / "tmp-like, their link";
    EXPECT_TRUE(ThrowsFault<TFileInTheWay>([&] { SaveBase(*FilledTable(7), shared / BaseFileName); }));
    EXPECT_TRUE(ThrowsFault<TFileInTheWay>([&] { SaveBase(*FilledTable(7), shared / "new.dat"); }));
    EXPECT_TRUE(ReadFile(dir / "notes.txt") == "my notes") << "the file behind the link was overwritten";
    EXPECT_FALSE(std::filesystem::exists(dir / "made.dat"));
    EXPECT_TRUE(std::filesystem::is_symlink(shared / BaseFileName));
    // A link on the way, to a folder, is judged the same.
    MakeLink(dir, shared / "sub", Nobody);
    try {
        TSaveTarget target(shared / "sub" / "notes.txt");
        ADD_FAILURE() << "followed the folder link";
    } catch (const TIOError& raised) {
        FaultOf<TFileInTheWay>(raised);
        EXPECT_EQ(raised.Path(), shared / "sub");
    }
}

// Another user's lock file, or anything but a file in the lock's place, and another user's
// database in a sticky folder, are named before any build, with their owner; each is left as it
// was and nothing else is made.
TEST(SaveTarget, OtherUsersFilesAndLocksAreNamedBeforeTheBuild) {
    TScratchDir scratch;
    const std::filesystem::path dir = std::filesystem::canonical(scratch.Path());
    const bool root = ::geteuid() == 0;
    const std::filesystem::path target = dir / BaseFileName;
    const std::filesystem::path lock = dir / ".Kvorlan.dat.lock";
    const std::string of = "\"" + lock.string() + "\", the place of the lock file of \"" + target.string() + "\", is ";
    const struct {
        const char* Name;
        bool NeedsRoot;
        std::function<void()> Make;
        std::string Says;
    } cases[] = {
        {"their lock file", true,
         [&] {
             std::ofstream(lock) << "their lock";
             ASSERT_EQ(::chown(lock.c_str(), Nobody, Nobody), 0);
         },
         "the lock file \"" + lock.string() + "\" of \"" + target.string() +
             "\" belongs to another user, nobody (uid 65534): a build of theirs holds it or left it behind"},
        {"own folder", false, [&] { std::filesystem::create_directory(lock); }, of + "a directory"},
        {"their folder", true,
         [&] {
             std::filesystem::create_directory(lock);
             ASSERT_EQ(::chown(lock.c_str(), Nobody, Nobody), 0);
         },
         of + "a directory of nobody (uid 65534)"},
        {"own link", false, [&] { std::filesystem::create_symlink(dir / "elsewhere", lock); }, of + "a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.NeedsRoot && !root) continue;
        c.Make();
        const auto before = Listing(dir);
        try {
            TSaveTarget t(target);
            ADD_FAILURE() << "made ready";
        } catch (const TIOError& raised) {
            const auto& e = FaultOf<TFileInTheWay>(raised);
            EXPECT_EQ(e.What, TFileInTheWay::TWhat::Lock);
            EXPECT_EQ(Said(raised), c.Says);
        }
        EXPECT_EQ(Listing(dir), before);
        if (std::filesystem::is_regular_file(lock)) {
            EXPECT_EQ(ReadFile(lock), "their lock");
        }
        std::filesystem::remove(lock);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    if (!root) GTEST_SKIP() << "needs root to give a database to another user";
    // A folder like /tmp of a third user's (the owner of a sticky folder may replace anything in it).
    const std::filesystem::path shared = dir / "shared";
    MakeFolder(shared, 01777, Nobody - 1);
    std::ofstream(shared / BaseFileName) << "their database";
    ASSERT_EQ(::chown((shared / BaseFileName).c_str(), Nobody, Nobody), 0);
    try {
        SaveBase(*FilledTable(3), shared / BaseFileName);
        ADD_FAILURE() << "replaced their database";
    } catch (const TIOError& raised) {
        const auto& e = FaultOf<TFileInTheWay>(raised);
        EXPECT_EQ(e.What, TFileInTheWay::TWhat::Database);
        EXPECT_EQ(Said(raised), "\"" + (shared / BaseFileName).string() +
                                             "\" belongs to another user, nobody (uid 65534), in the sticky folder \"" +
                                             shared.string() + "\", where only its owner may replace it");
    }
    EXPECT_TRUE(ReadFile(shared / BaseFileName) == "their database") << "their database was replaced";
    EXPECT_EQ(Listing(shared), std::vector<std::string>{BaseFileName});
    // Their file in a folder that is not sticky, and one's own in a sticky one, may be replaced.
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    EXPECT_NO_THROW(TSaveTarget t(shared / BaseFileName));
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chown((shared / BaseFileName).c_str(), 0, 0), 0);
    EXPECT_NO_THROW(TSaveTarget t(shared / BaseFileName));
}

// A link into a folder the user may not enter says that, naming the folder and the link, instead
// of calling the link a file of no kind. Run as the user nobody when root, who enters any folder.
TEST(SaveTarget, ALinkIntoAFolderTheUserCannotEnterSaysSo) {
    TScratchDir scratch;
    const std::filesystem::path dir = std::filesystem::canonical(scratch.Path());
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    std::filesystem::create_directory(dir / "closed");
    std::ofstream(dir / "closed" / BaseFileName) << "inside";
    ASSERT_EQ(::chmod((dir / "closed").c_str(), 0), 0);
    std::filesystem::create_symlink(dir / "closed" / BaseFileName, dir / "link.dat");
    const TChildResult r = RunInChild([&]() -> std::string {
        if (::geteuid() == 0 && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) return "cannot become nobody";
        std::string said;
        try {
            TSaveTarget target(dir / "link.dat");
            said += "ready";
        } catch (const TIOError& raised) {
            FaultOf<TClosedFolder>(raised);
            said += Said(raised);
        }
        try {
            TFd fd{OpenRegularForReading(dir / "link.dat")};
            said += "|opened";
        } catch (const TIOError& raised) {
            FaultOf<TClosedFolder>(raised);
            said += std::string("|") + Said(raised);
        }
        return said;
    });
    ::chmod((dir / "closed").c_str(), 0700);
    const std::string says = "cannot enter the folder \"" + (dir / "closed").string() + "\" on the way to \"" +
                             (dir / "link.dat").string() + "\": " + std::strerror(EACCES);
    EXPECT_EQ(r.Signal, 0) << r.Err;
    EXPECT_EQ(r.Text, says + "|" + says);
    EXPECT_EQ(ReadFile(dir / "closed" / BaseFileName), "inside");
}

namespace {

// The hidden temporary files of saves of the database in `dir`.
std::vector<std::string> TemporaryFiles(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    for (const auto& name : Listing(dir))
        if (IsTemporaryName(name, BaseFileName)) found.push_back(name);
    return found;
}

// An old database of some size, with bytes that differ from any table the tests save.
std::string OldDatabase() {
    std::string bytes;
    for (int i = 0; i < 100'000; ++i) bytes.push_back(static_cast<char>(i * 31 % 251));
    return bytes;
}

}  // namespace

// A failure at each step of the save, injected through the target's system calls once the
// temporary file holds data: the write of a middle block, the flush, the close and the rename.
// Each raises one error naming the step, the path and the reason, leaves the old database byte
// for byte and removes the temporary file, which was there when the step failed.
TEST(SaveTarget, AFailureAtEachStepLeavesTheOldFileAndNoTemporaryFile) {
    TScratchDir dir;
    const auto path = dir / BaseFileName;
    const std::string old = OldDatabase();
    const auto table = FilledTable(5);
    const std::string reason = std::strerror(EIO);
    struct TCase {
        const char* Step;
        std::function<void(TSaveCalls&, const std::function<void()>& seen)> Inject;
        std::string Says;
    };
    const TCase cases[] = {
        {"write",
         [](TSaveCalls& calls, const std::function<void()>& seen) {
             // The third block fails, after two have reached the temporary file.
             calls.Write = [seen, written = std::size_t{0}](int fd, const void* data, std::size_t size) mutable {
                 if (written >= std::size_t{16} << 20) {
                     seen();
                     errno = EIO;
                     return ssize_t{-1};
                 }
                 const ssize_t n = ::write(fd, data, size);
                 if (n > 0) written += static_cast<std::size_t>(n);
                 return n;
             };
         },
         "cannot write \"" + path.string() + "\": " + reason},
        {"flush",
         [](TSaveCalls& calls, const std::function<void()>& seen) {
             calls.Flush = [seen](int) {
                 seen();
                 errno = EIO;
                 return -1;
             };
         },
         "cannot flush \"" + path.string() + "\": " + reason},
        {"close",
         [](TSaveCalls& calls, const std::function<void()>& seen) {
             // As on Linux, the descriptor is gone even though close reports the failure.
             calls.Close = [seen](int fd) {
                 seen();
                 ::close(fd);
                 errno = EIO;
                 return -1;
             };
         },
         "cannot close \"" + path.string() + "\": " + reason},
        {"rename",
         [](TSaveCalls& calls, const std::function<void()>& seen) {
             calls.Rename = [seen](int, const char*, const char*) {
                 seen();
                 errno = EIO;
                 return -1;
             };
         },
         "cannot replace \"" + path.string() + "\": " + reason},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Step);
        std::ofstream(path, std::ios::binary) << old;
        std::vector<std::string> atFault;
        std::uintmax_t heldBytes = 0;
        TSaveCalls calls;
        c.Inject(calls, [&] {
            atFault = TemporaryFiles(dir.Path());
            if (atFault.size() == 1) heldBytes = std::filesystem::file_size(dir / atFault[0]);
        });
        std::vector<std::string> errors;
        {
            TSaveTarget target(path, calls);
            try {
                target.Save(*table);
            } catch (const TIOError& e) {
                errors.push_back(Said(e));
            }
            EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{".Kvorlan.dat.lock", "Kvorlan.dat"}));
        }
        EXPECT_EQ(errors, std::vector<std::string>{c.Says});
        ASSERT_EQ(atFault.size(), 1u) << "the step failed before any temporary file existed";
        EXPECT_GE(heldBytes, std::uintmax_t{16} << 20) << "the temporary file held no blocks yet";
        EXPECT_TRUE(ReadFile(path) == old) << "the old database was changed";
        EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Kvorlan.dat"});
    }
}

namespace {

// A table whose bytes differ from their neighbours and from block to block.
std::unique_ptr<TBuf> PatternTable() {
    auto table = std::make_unique<TBuf>();
    for (std::int64_t i = 0; i < PositionCount; ++i) (*table)[i] = static_cast<std::uint8_t>(i * 7 % 251);
    return table;
}

// True when the file at `path` holds exactly the table's bytes.
bool HoldsTable(const std::filesystem::path& path, const TBuf& table) {
    const std::string bytes = ReadFile(path);
    return bytes.size() == static_cast<std::size_t>(PositionCount) &&
           std::memcmp(bytes.data(), table.Data(), bytes.size()) == 0;
}

}  // namespace

// The save writes past the page cache where the file system takes it: whole pages straight from
// the table, then the tail that is no whole page (94,143,280 = 22,984 x 4,096 + 816) buffered. A
// direct write that the file system refuses (EINVAL) is made again buffered, and so is the rest.
// Either way the file holds the table.
TEST(SaveTarget, WritesPastThePageCacheAndTheTailBuffered) {
    TScratchDir dir;
    const auto path = dir / BaseFileName;
    const auto table = PatternTable();
    struct TCall {
        bool Direct;
        std::size_t Size;
    };
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "the second direct write refused" : "direct writes taken");
        std::vector<TCall> calls;
        TSaveCalls io;
        io.Write = [&](int fd, const void* data, std::size_t size) {
            const bool direct = (::fcntl(fd, F_GETFL) & O_DIRECT) != 0;
            calls.push_back({direct, size});
            if (refuse && direct && calls.size() == 2) {
                errno = EINVAL;
                return ssize_t{-1};
            }
            return ::write(fd, data, size);
        };
        {
            TSaveTarget target(path, io);
            ASSERT_TRUE(target.Save(*table));
        }
        EXPECT_TRUE(HoldsTable(path, *table));
        ASSERT_FALSE(calls.empty());
        if (!calls[0].Direct) GTEST_SKIP() << "the file system of " << dir.Path() << " takes no direct writes";
        std::size_t direct = 0, buffered = 0;
        for (const TCall& c : calls) {
            if (c.Direct) {
                EXPECT_EQ(c.Size % 4096, 0u);
            }
            (c.Direct ? direct : buffered) += c.Size;
        }
        EXPECT_FALSE(calls.back().Direct);
        if (!refuse) {
            EXPECT_EQ(calls.back().Size, 816u);
            EXPECT_EQ(direct, 94'142'464u);
            EXPECT_EQ(buffered, 816u);
        } else {
            // The first block went direct, the refused one and all after it buffered.
            EXPECT_FALSE(calls[2].Direct);
            EXPECT_EQ(direct - calls[1].Size, std::size_t{8} << 20);
            EXPECT_EQ(direct - calls[1].Size + buffered, 94'143'280u);
        }
    }
}

namespace {

constexpr uid_t Other = 65533;

// Runs `body` in a child as the user `uid` (and group of the same number).
TChildResult RunAs(uid_t uid, const std::function<std::string()>& body, unsigned seconds = 20) {
    return RunInChild(
        [&]() -> std::string {
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) return "cannot become " + std::to_string(uid);
            return body();
        },
        seconds);
}

}  // namespace

// The save is anchored to the folder its path led to when the build started. User V builds into a
// folder `adir` of user A's; mid-build A swaps `adir` for a link to V's own folder, which holds a
// database of V's. The save does not follow the swap: V's file keeps its bytes, nothing is left in
// either folder, and the build reports that the path now leads elsewhere. Once in a folder of A's,
// once in a shared sticky folder as /tmp. Needs root, to act as the two users.
TEST(SaveTarget, AFolderSwappedMidBuildDoesNotRedirectTheSave) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    TScratchDir scratch;
    const std::filesystem::path dir = std::filesystem::canonical(scratch.Path());
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const std::filesystem::path home = dir / "vhome";
    MakeFolder(home, 0755, Nobody);
    std::ofstream(home / BaseFileName) << "V's database";
    ASSERT_EQ(::chown((home / BaseFileName).c_str(), Nobody, Nobody), 0);
    const struct {
        const char* Name;
        mode_t Mode;
        uid_t Owner;
    } places[] = {{"a folder of A's", 0755, Other}, {"a shared sticky folder", 01777, 0}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.Name);
        const std::filesystem::path outer = dir / place.Name;
        MakeFolder(outer, place.Mode, place.Owner);
        const std::filesystem::path adir = outer / "adir";
        MakeFolder(adir, 0777, Other);
        const std::filesystem::path target = adir / BaseFileName;

        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t builder = ::fork();
        ASSERT_GE(builder, 0);
        if (builder == 0) {
            // V: the target made ready, then the save once A has swapped the folder.
            std::string said;
            if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(3);
            ::alarm(30);
            const auto table = FilledTable(9);
            try {
                TSaveTarget t(target);
                char byte = 'r';
                if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(4);
                said = t.Save(*table) ? "saved" : "cancelled";
            } catch (const TIOError& raised) {
                FaultOf<TTargetMoved>(raised);
                said = std::string("moved: ") + Said(raised);
            } catch (const std::exception& e) {
                said = std::string("other: ") + e.what();
            }
            [[maybe_unused]] const ssize_t n = ::write(ready[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(go[0]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        const TChildResult swap = RunAs(Other, [&]() -> std::string {
            std::error_code ec;
            std::filesystem::rename(adir, outer / "adir.old", ec);
            if (ec) return "rename: " + ec.message();
            std::filesystem::create_symlink(home, adir, ec);
            return ec ? "link: " + ec.message() : "swapped";
        });
        EXPECT_EQ(swap.Text, "swapped");
        byte = 'g';
        ASSERT_EQ(::write(go[1], &byte, 1), 1);
        ::close(go[1]);
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = ::read(ready[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
        ::close(ready[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(builder, &status, 0), builder);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

        EXPECT_EQ(said, "moved: \"" + target.string() +
                            "\" no longer leads to the folder it led to when the build started: a folder or a link on "
                            "the way was moved or replaced");
        EXPECT_TRUE(ReadFile(home / BaseFileName) == "V's database") << "V's database was replaced";
        EXPECT_EQ(Listing(home), std::vector<std::string>{BaseFileName});
        EXPECT_TRUE(std::filesystem::is_empty(outer / "adir.old")) << "the save left files in the folder it held";
    }
}

// Paths through /proc ("/proc/self/cwd/...", "/dev/fd/../cwd/...") are held to the same link rule
// as any other, for reading and for a save: another user's link in a shared sticky folder is not
// followed however the folder is reached, while one's own file there is read and replaced. A link
// of /proc to an open file is read through, but never replaced by a save. Needs root, to give a
// link to another user.
TEST(SaveTarget, PathsThroughProcFollowTheLinkRule) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
    TScratchDir scratch;
    const std::filesystem::path dir = std::filesystem::canonical(scratch.Path());
    std::ofstream(dir / "notes.txt") << "my notes";
    const std::filesystem::path shared = dir / "shared";
    MakeFolder(shared, 01777, 0);
    MakeLink(dir / "notes.txt", shared / BaseFileName, Nobody);
    std::ofstream(shared / "own.dat") << "own";
    const TChildResult r = RunInChild([&]() -> std::string {
        std::filesystem::current_path(shared);
        std::string said;
        for (const std::string via : {"/proc/self/cwd/", "/dev/fd/../cwd/", "/proc/self/fd/../../self/cwd/"}) {
            try {
                TFd fd{OpenRegularForReading(via + BaseFileName)};
                said += "read their link via " + via + ";";
            } catch (const TIOError& raised) {
                FaultOf<TFileInTheWay>(raised);
                if (raised.Path() != shared / BaseFileName) said += std::string("wrong link named: ") + Said(raised) + ";";
            }
            try {
                TSaveTarget target(via + BaseFileName);
                said += "saving through their link via " + via + ";";
            } catch (const TIOError& raised) {
                FaultOf<TFileInTheWay>(raised);
            }
            try {
                TFd fd{OpenRegularForReading(via + "own.dat")};
                TSaveTarget target(via + "own.dat");
                if (target.RealPath() != shared / "own.dat") said += "own file at " + target.RealPath().string() + ";";
            } catch (const std::exception& e) {
                said += std::string("own file refused: ") + e.what() + ";";
            }
        }
        TFd open{::open((shared / "own.dat").c_str(), O_RDONLY)};
        const std::string byFd = "/proc/self/fd/" + std::to_string(open.fd);
        try {
            TFd fd{OpenRegularForReading(byFd)};
            char text[8] = {};
            if (::read(fd.fd, text, sizeof text) != 3 || std::string(text) != "own") said += "read wrong bytes;";
        } catch (const std::exception& e) {
            said += std::string("open file not read: ") + e.what() + ";";
        }
        try {
            TSaveTarget target(byFd);
            said += "a save through an open file's link;";
        } catch (const TIOError& raised) {
            FaultOf<TProcLinkTarget>(raised);
            if (Said(raised) != "\"" + byFd + "\" is a link of /proc to something this process holds open, "
                                                      "which a build does not replace; give the file's own path")
                said += Said(raised);
        }
        return said;
    });
    EXPECT_EQ(r.Signal, 0) << r.Err;
    EXPECT_EQ(r.Text, "");
    EXPECT_EQ(ReadFile(dir / "notes.txt"), "my notes");
    EXPECT_EQ(Listing(shared), (std::vector<std::string>{BaseFileName, "own.dat"}));
}
