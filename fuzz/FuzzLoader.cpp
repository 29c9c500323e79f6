// Fuzz target: the two database readers on arbitrary file contents. The packed store must hold
// every byte it was given (values above 31 as 31), and the view must read back what the file holds.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ErrorText.h"
#include "Unit2.h"

using namespace kvorlan;

namespace {

// Stops the run with a crash the fuzzer records when an invariant fails.
void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A file in memory, reached by a path like any other: no disk traffic per run.
    const int fd = ::memfd_create("kvorlan-fuzz", MFD_CLOEXEC);
    Require(fd >= 0);
    for (std::size_t done = 0; done < size;) {
        const ssize_t n = ::write(fd, data + done, size - done);
        Require(n > 0);
        done += static_cast<std::size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    // The store outlives the runs: a fresh one per run would cost more than the run.
    static const auto store = std::make_unique<THuf>();
    const TLoadResult loaded = LoadBase(*store, path);
    Require(loaded.Found && loaded.FileBytes == size && loaded.ValuesRead == size && !loaded.Complete());
    for (std::size_t i = 0; i < size; ++i)
        Require(HufGet(*store, static_cast<std::int64_t>(i)) == std::min<std::uint8_t>(data[i], UnknownDistance));

    for (TBaseAccess access : {TBaseAccess::Mapped, TBaseAccess::Streamed, TBaseAccess::Copied}) {
        TBaseView view(path, access);
        Require(view.Size() == size && !view.Complete());
        const std::string problem = cli::SizeText(view.WrongSize());
        Require(!problem.empty() && problem.find('\n') == std::string::npos);
        try {
            view.RequireComplete();
            Require(false);
        } catch (const TBaseDamaged&) {
        }
        if (access == TBaseAccess::Copied) continue;
        std::vector<std::uint8_t> back(size);
        if (size > 0) view.Read(0, size, back.data());
        for (std::size_t i = 0; i < size; ++i) {
            Require(back[i] == data[i]);
            Require(view.Distance(static_cast<std::int32_t>(i)) == data[i]);
        }
    }
    ::close(fd);
    return 0;
}
