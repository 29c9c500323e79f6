#include "files/IOError.h"

#include <cstring>

namespace kvorlan {

namespace {

std::string Describe(TFileOp op, const std::filesystem::path& path, int err) {
    std::string msg = FileOpText(op);
    msg.append(" \"").append(path.string()).append("\"");
    if (err != 0) msg.append(": ").append(std::strerror(err));
    return msg;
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

TIOError::TIOError(TFileOp op, const std::filesystem::path& path, int err)
    : std::runtime_error(Describe(op, path, err)), operation_(op), path_(path), err_(err) {}

TIOError::TIOError(TFileOp op, const std::filesystem::path& path, int err, TMessage message)
    : std::runtime_error(message.Text), operation_(op), path_(path), err_(err) {}

}  // namespace kvorlan
