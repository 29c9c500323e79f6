#pragma once
// A failed file operation: which operation, on which file, and the operating system's reason, each
// part on its own so that a window can word the message in its own language.

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>

namespace kvorlan {

// The file operations of the database routines. A window words each of them; a switch over this
// type without a default is checked by the compiler for every operation.
enum class TFileOp {
    Create,          // a file beside the database, or the database itself, could not be made
    Lock,            // the lock that keeps other builds away could not be taken
    Write,           // the saved table could not be written
    Flush,           // the saved table could not be made durable
    SetPermissions,  // the saved file could not be given the usual permissions
    Close,           // the saved file could not be closed
    Replace,         // the saved file could not be renamed over the database
    Open,            // the database could not be opened for reading
    Read,            // the database could not be read
    Map,             // the database could not be mapped into memory
    Enter,           // a folder on the way to the database could not be looked into
};

// Every operation, in declaration order, for code and tests that go through them all.
inline constexpr TFileOp AllFileOps[] = {
    TFileOp::Create, TFileOp::Lock,  TFileOp::Write, TFileOp::Flush, TFileOp::SetPermissions, TFileOp::Close,
    TFileOp::Replace, TFileOp::Open, TFileOp::Read,  TFileOp::Map,   TFileOp::Enter,
};
static_assert(static_cast<int>(TFileOp::Enter) + 1 == static_cast<int>(std::size(AllFileOps)),
              "AllFileOps lists every operation");

// The operation as the terminal tool's English message starts: "cannot create", ...
const char* FileOpText(TFileOp op);

// A file operation that failed. what() is "<operation> \"<path>\": <reason>", or a message worded
// whole by a derived error that the window tells apart by its type.
class TIOError : public std::runtime_error {
public:
    TIOError(TFileOp op, const std::filesystem::path& path, int err);
    TFileOp Operation() const { return operation_; }
    // The file the operation was working on.
    const std::filesystem::path& Path() const { return path_; }
    // The operating system's error number (errno), or 0.
    int Error() const { return err_; }

protected:
    struct TMessage {
        std::string Text;
    };
    TIOError(TFileOp op, const std::filesystem::path& path, int err, TMessage message);

private:
    TFileOp operation_;
    std::filesystem::path path_;
    int err_;
};

}  // namespace kvorlan
