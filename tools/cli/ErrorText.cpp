#include "ErrorText.h"

#include <unistd.h>

#include <cstring>

#include "GroupDigits.h"
#include "Overloaded.h"
#include "SafePath.h"

namespace kvorlan::cli {

namespace {

// Appended piece by piece: GCC 12 misreads `"\"" + std::string&&` as an overlapping copy.
std::string Quoted(const std::filesystem::path& path) {
    std::string text = "\"";
    text.append(path.string()).append("\"");
    return text;
}

std::string FailureText(const TFileFailure& f) {
    std::string msg = FileOpText(f.Op);
    msg.append(" ").append(Quoted(f.Path));
    if (f.Error != 0) msg.append(": ").append(std::strerror(f.Error));
    return msg;
}

std::string NotAFileText(const TNotAFile& f) {
    std::string text = Quoted(f.Path);
    text.append(" is ").append(FileKindName(f.Kind)).append(", not a database file");
    return text;
}

std::string InTheWayText(const TFileInTheWay& f) {
    const std::string user = UserText(f.Owner);
    switch (f.What) {
        case TFileInTheWay::TWhat::Link:
            return "the symbolic link " + Quoted(f.File) + " belongs to another user, " + user +
                   ", in the shared folder " + Quoted(f.Folder) + ": it is not followed";
        case TFileInTheWay::TWhat::Lock:
            if (f.Kind != TFileKind::Regular)
                return Quoted(f.File) + ", the place of the lock file of " + Quoted(f.Target) + ", is " +
                       FileKindName(f.Kind) + (f.Own() ? std::string() : " of " + user);
            return "the lock file " + Quoted(f.File) + " of " + Quoted(f.Target) + " belongs to another user, " + user +
                   ": a build of theirs holds it or left it behind";
        case TFileInTheWay::TWhat::Database:
            return Quoted(f.File) + " belongs to another user, " + user + ", in the sticky folder " + Quoted(f.Folder) +
                   ", where only its owner may replace it";
    }
    return Quoted(f.File) + " is in the way";
}

}  // namespace

const char* FileOpText(TFileOp op) {
    switch (op) {
        case TFileOp::Create: return "cannot create";
        case TFileOp::Lock: return "cannot lock";
        case TFileOp::Write: return "cannot write";
        case TFileOp::Flush: return "cannot flush";
        case TFileOp::SetPermissions: return "cannot set permissions of";
        case TFileOp::Close: return "cannot close";
        case TFileOp::Replace: return "cannot replace";
        case TFileOp::Open: return "cannot open database";
        case TFileOp::Read: return "cannot read database";
        case TFileOp::Map: return "cannot map database";
        case TFileOp::Enter: return "cannot enter the folder";
    }
    return "cannot use";
}

const char* FileKindName(TFileKind kind) {
    switch (kind) {
        case TFileKind::Missing:
        case TFileKind::Regular: return "";
        case TFileKind::Directory: return "a directory";
        case TFileKind::Fifo: return "a FIFO (named pipe)";
        case TFileKind::CharDevice: return "a character device";
        case TFileKind::BlockDevice: return "a block device";
        case TFileKind::Socket: return "a socket";
        case TFileKind::BrokenLink: return "a symbolic link to nothing";
        case TFileKind::Link: return "a symbolic link";
        case TFileKind::Other: break;
    }
    return "not a regular file";
}

std::string FaultText(const TFileFault& fault) {
    return std::visit(
        TOverloaded{
            [](const TFileFailure& f) { return FailureText(f); },
            [](const TNotAFile& f) { return NotAFileText(f); },
            [](const TFileInTheWay& f) { return InTheWayText(f); },
            [](const TClosedFolder& f) {
                return "cannot enter the folder " + Quoted(f.Folder) + " on the way to " + Quoted(f.Target) + ": " +
                       std::strerror(f.Error);
            },
            [](const TNoSpace& f) {
                return "not enough free space for " + Quoted(f.Path) + ": needed " + GroupDigits(f.Needed) +
                       " bytes, available " + GroupDigits(f.Available);
            },
            [](const TFileSizeLimit& f) {
                return "the file size limit (ulimit -f) of " + GroupDigits(f.Limit) + " bytes is too small for " +
                       Quoted(f.Path) + ": it needs " + GroupDigits(f.Needed) + " bytes";
            },
            [](const TTargetBusy& f) {
                return "another build is writing " + Quoted(f.Path) + "; wait until it has finished";
            },
            [](const TTargetMoved& f) {
                return Quoted(f.Path) +
                       " no longer leads to the folder it led to when the build started: a folder or a link on the "
                       "way was moved or replaced";
            },
            [](const TProcLinkTarget& f) {
                return Quoted(f.Path) +
                       " is a link of /proc to something this process holds open, which a build does not replace; "
                       "give the file's own path";
            },
        },
        fault);
}

}  // namespace kvorlan::cli
