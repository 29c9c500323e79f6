/*
 * Answers three questions about a file fault, whatever its kind: which operation failed, which
 * path it concerns and which errno stands for it. TIOError's accessors call these functions on the
 * fault it carries. Each is a visit with one case per alternative, so a new kind of fault does not
 * compile until all three have an answer for it.
 */
#include "files/IOError.h"

#include <unistd.h>

#include <cerrno>

#include "base/Overloaded.h"

namespace kvorlan {

// Compares with the effective user, the one new files normally belong to.
bool TFileInTheWay::Own() const { return Owner == ::geteuid(); }

// Faults that store no operation get a fixed one, the step they belong to: a busy target counts as
// Lock, a moved one as Replace.
TFileOp FaultOperation(const TFileFault& fault) {
    return std::visit(TOverloaded{
                          [](const TFileFailure& f) { return f.Op; },
                          [](const TNotAFile& f) { return f.Op; },
                          [](const TFileInTheWay& f) { return f.Op; },
                          [](const TClosedFolder&) { return TFileOp::Enter; },
                          [](const TNoSpace&) { return TFileOp::Create; },
                          [](const TFileSizeLimit&) { return TFileOp::Create; },
                          [](const TTargetBusy&) { return TFileOp::Lock; },
                          [](const TTargetMoved&) { return TFileOp::Replace; },
                          [](const TProcLinkTarget&) { return TFileOp::Create; },
                      },
                      fault);
}

// The result refers into `fault` and must not outlive it. The lambdas spell out their return type
// because a deduced one would be a path by value, and the reference returned here would dangle.
const std::filesystem::path& FaultPath(const TFileFault& fault) {
    return std::visit(TOverloaded{
                          [](const TFileFailure& f) -> const std::filesystem::path& { return f.Path; },
                          [](const TNotAFile& f) -> const std::filesystem::path& { return f.Path; },
                          [](const TFileInTheWay& f) -> const std::filesystem::path& { return f.File; },
                          [](const TClosedFolder& f) -> const std::filesystem::path& { return f.Folder; },
                          [](const TNoSpace& f) -> const std::filesystem::path& { return f.Path; },
                          [](const TFileSizeLimit& f) -> const std::filesystem::path& { return f.Path; },
                          [](const TTargetBusy& f) -> const std::filesystem::path& { return f.Path; },
                          [](const TTargetMoved& f) -> const std::filesystem::path& { return f.Path; },
                          [](const TProcLinkTarget& f) -> const std::filesystem::path& { return f.Path; },
                      },
                      fault);
}

int FaultError(const TFileFault& fault) {
    return std::visit(TOverloaded{
                          [](const TFileFailure& f) { return f.Error; },
                          [](const TNotAFile& f) { return f.Kind == TFileKind::Directory ? EISDIR : EINVAL; },
                          [](const TFileInTheWay& f) {
                              // A directory in the lock's place gives EISDIR, while a FIFO there
                              // or a link that may not be followed gives EPERM.
                              return f.What == TFileInTheWay::TWhat::Lock && f.Kind == TFileKind::Directory ? EISDIR
                                                                                                         : EPERM;
                          },
                          [](const TClosedFolder& f) { return f.Error; },
                          [](const TNoSpace&) { return ENOSPC; },
                          [](const TFileSizeLimit&) { return EFBIG; },
                          [](const TTargetBusy&) { return EWOULDBLOCK; },
                          [](const TTargetMoved&) { return ESTALE; },
                          [](const TProcLinkTarget&) { return EINVAL; },
                      },
                      fault);
}

}  // namespace kvorlan
