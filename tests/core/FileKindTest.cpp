// Database readers on paths that are not regular files: each is refused at once, naming what it
// is, instead of hanging on a FIFO or reading a device without end.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "ChildProcess.h"
#include "FaultSupport.h"
#include "TestSupport.h"
#include "Unit2.h"

using namespace kvorlan;
using namespace kvorlan::test;

namespace {

// Binds a Unix socket at `path`; the socket file stays after the descriptor is closed.
void MakeSocket(const std::filesystem::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0) << std::strerror(errno);
    ::close(fd);
}

// One path that is no database file, and how the readers must name it.
struct TOddPath {
    const char* Name;
    TFileKind Kind;
    const char* Says;
};

const TOddPath OddPaths[] = {
    {"fifo", TFileKind::Fifo, "is a FIFO (named pipe), not a database file"},
    {"dir", TFileKind::Directory, "is a directory, not a database file"},
    {"device", TFileKind::CharDevice, "is a character device, not a database file"},
    {"socket", TFileKind::Socket, "is a socket, not a database file"},
    {"dangling", TFileKind::BrokenLink, "is a symbolic link to nothing, not a database file"},
};

// A folder holding one object of each odd kind under its name in OddPaths.
class FileKind : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
        std::filesystem::create_directory(dir_ / "dir");
        // A symbolic link stands for the device: making a device node needs privileges.
        std::filesystem::create_symlink("/dev/zero", dir_ / "device");
        MakeSocket(dir_ / "socket");
        std::filesystem::create_symlink(dir_ / "nowhere", dir_ / "dangling");
    }
    TScratchDir dir_;
};

// "kind|message" of the TNotAFile `read` raises, or what happened instead.
std::string Refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const TIOError& raised) {
        const auto& e = FaultOf<TNotAFile>(raised);
        return std::to_string(static_cast<int>(e.Kind)) + "|" + Said(raised);
    } catch (const std::exception& e) {
        return std::string("other error: ") + e.what();
    }
    return "read without error";
}

}  // namespace

TEST_F(FileKind, KindsAreToldApartWithoutOpening) {
    for (const TOddPath& p : OddPaths) EXPECT_EQ(FileKindAt(dir_ / p.Name), p.Kind) << p.Name;
    EXPECT_EQ(FileKindAt(dir_ / "absent"), TFileKind::Missing);
    WriteFile(dir_ / "file", 3, [](std::uint64_t) { return 1; });
    EXPECT_EQ(FileKindAt(dir_ / "file"), TFileKind::Regular);
}

// The packed-store load (the window) and the mapped view (the terminal tool) both refuse every
// odd kind within the time limit; a hang or a crash fails the case.
TEST_F(FileKind, ReadersRefuseAnythingButARegularFile) {
    const std::function<void(const std::filesystem::path&)> readers[] = {
        [](const std::filesystem::path& path) {
            auto store = std::make_unique<THuf>();
            LoadBase(*store, path);
        },
        [](const std::filesystem::path& path) { TBaseView view(path); },
    };
    for (const auto& read : readers) {
        for (const TOddPath& p : OddPaths) {
            SCOPED_TRACE(p.Name);
            const auto path = dir_ / p.Name;
            const TChildResult r = RunInChild([&] { return Refusal([&] { read(path); }); }, 5);
            EXPECT_FALSE(r.TimedOut()) << "the reader hung";
            EXPECT_EQ(r.Signal, 0);
            const std::string want = std::to_string(static_cast<int>(p.Kind)) + "|\"" + path.string() + "\" " + p.Says;
            EXPECT_EQ(r.Text, want);
        }
    }
    EXPECT_EQ(FileKindAt(dir_ / "fifo"), TFileKind::Fifo) << "the FIFO itself must stay";
}

// A symbolic link to a database file reads the file it leads to.
TEST_F(FileKind, SymlinkToAFileReadsTheFile) {
    std::filesystem::create_directory(dir_ / "real");
    WriteFile(dir_ / "real" / "small.dat", 16, [](std::uint64_t i) { return static_cast<std::uint8_t>(i + 1); });
    std::filesystem::create_symlink("real/small.dat", dir_ / "link.dat");
    auto store = std::make_unique<THuf>();
    const TLoadResult r = LoadBase(*store, dir_ / "link.dat");
    EXPECT_EQ(r.FileBytes, 16u);
    EXPECT_EQ(HufGet(*store, 15), 16);
    TBaseView view(dir_ / "link.dat");
    EXPECT_EQ(view.Size(), 16u);
    EXPECT_EQ(view.Distance(3), 4);
}
