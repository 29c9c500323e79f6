/*
 * Turns the core's typed errors into English phrases and sentences, with no full stop or newline
 * at the end. FaultText and DamageText take a variant and pass whichever alternative it holds to
 * the code that words it, while the enum functions map each value through a switch with a neutral
 * text after it. Nothing here keeps state or prints; the text goes back to the caller. Sentences
 * are put together from smaller phrases, so a change to a phrase such as those of FileOpText or
 * FileKindName shows in every sentence built on it.
 */
#include "ErrorText.h"

#include <unistd.h>

#include <cstring>

#include "table/BlockCheck.h"
#include "base/GroupDigits.h"
#include "base/Overloaded.h"
#include "puzzle/PositionIndex.h"
#include "base/Printable.h"
#include "files/SafePath.h"

namespace kvorlan::cli {

namespace {

// Appended piece by piece: GCC 12 misreads `"\"" + std::string&&` as an overlapping copy.
std::string Quoted(const std::filesystem::path& path) {
    // The quotation marks set the path apart from the sentence, so that blanks in a file name are
    // not read as part of the message.
    std::string text = "\"";
    text.append(path.string()).append("\"");
    return text;
}

// Joins the operation's phrase, the quoted path and the system's reason. An Error of 0 means there
// is no errno to explain, so the colon and the reason are left out; strerror(0) would otherwise
// add a text that speaks of success.
std::string FailureText(const TFileFailure& f) {
    std::string msg = FileOpText(f.Op);
    msg.append(" ").append(Quoted(f.Path));
    if (f.Error != 0) msg.append(": ").append(std::strerror(f.Error));
    return msg;
}

// Reads as a sentence only for kinds that FileKindName has a name for: Directory gives "is a
// directory, not a database file", while Missing and Regular give "" and would leave a gap after
// "is".
std::string NotAFileText(const TNotAFile& f) {
    std::string text = Quoted(f.Path);
    text.append(" is ").append(FileKindName(f.Kind)).append(", not a database file");
    return text;
}

// Words the three things that can stand in a build's way: a link, a lock file or the database
// itself. The owner's name is worked out once, before the switch, because each case can need it.
std::string InTheWayText(const TFileInTheWay& f) {
    const std::string user = UserText(f.Owner);
    switch (f.What) {
        case TFileInTheWay::TWhat::Link:
            return "the symbolic link " + Quoted(f.File) + " belongs to another user, " + user +
                   ", in the shared folder " + Quoted(f.Folder) + ": it is not followed";
        case TFileInTheWay::TWhat::Lock:
            // The kind has to be tested before the owner is blamed. Something other than a regular
            // file at the lock's place is named by its kind, and its owner is added only when it
            // is not the user's own; the message after this one, about another user's build, is
            // meant for a regular lock file.
            if (f.Kind != TFileKind::Regular)
                return Quoted(f.File) + ", the place of the lock file of " + Quoted(f.Target) + ", is " +
                       FileKindName(f.Kind) + (f.Own() ? std::string() : " of " + user);
            return "the lock file " + Quoted(f.File) + " of " + Quoted(f.Target) + " belongs to another user, " + user +
                   ": a build of theirs holds it or left it behind";
        case TFileInTheWay::TWhat::Database:
            return Quoted(f.File) + " belongs to another user, " + user + ", in the sticky folder " + Quoted(f.Folder) +
                   ", where only its owner may replace it";
    }
    // Reached only by a value outside the enumerators above. The switch has no default label, so a
    // compiler that checks switches over enums can report a new enumerator that has no case.
    return Quoted(f.File) + " is in the way";
}

// "position N (c3 d3 ...)".
std::string Describe(std::int32_t index) {
    // IndexToPos fills the board from the index, so the reader gets the number that finds the
    // position in the file and the squares that set it up on a board.
    TBoard b;
    IndexToPos(index, b);
    return "position " + std::to_string(index) + " (" + BoardSquares(b) + ")";
}

// "1 byte" or "N bytes" with the count grouped in thousands.
std::string Bytes(std::uint64_t n) { return GroupDigits(n) + (n == 1 ? " byte" : " bytes"); }

}  // namespace

// Each phrase has to end where a path can follow, since FailureText adds a blank and the quoted
// path directly after it. That is why one ends in "of" and others already name the database or the
// folder.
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

// The empty string for Missing and Regular says that there is no odd kind to name, and callers
// that put the result into a sentence have to rule those two out first. Other leaves the switch
// and shares the general text at the end.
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

// The visitor has one lambda for each alternative and no catch-all, so a new alternative in
// TFileFault does not compile until it is worded here. std::visit also needs one return type from
// them all, here std::string.
std::string FaultText(const TFileFault& fault) {
    return std::visit(
        TOverloaded{
            [](const TFileFailure& f) { return FailureText(f); },
            [](const TNotAFile& f) { return NotAFileText(f); },
            [](const TFileInTheWay& f) { return InTheWayText(f); },
            [](const TClosedFolder& f) {
                // Two paths are named because they differ: the folder that stopped the walk and
                // the target the user asked for. The reason is added without a test for 0, unlike
                // in FailureText, so Error has to hold a real errno value.
                return "cannot enter the folder " + Quoted(f.Folder) + " on the way to " + Quoted(f.Target) + ": " +
                       std::strerror(f.Error);
            },
            [](const TNoSpace& f) {
                // Both counts are in bytes and grouped by GroupDigits, so that the two long
                // numbers can be compared by eye.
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

// Names the fault without its position or values, so that it can label a whole group of faults.
// The strings are literals and stay valid for the whole run; LevelFaultText gives the full
// sentence for one position.
const char* LevelFaultName(TLevelFault fault) {
    switch (fault) {
        case TLevelFault::None: return "sound";
        case TLevelFault::Unreached: return "never reached (99)";
        case TLevelFault::NotALevel: return "value that is no distance";
        case TLevelFault::StrayZero: return "0 outside the goal corner";
        case TLevelFault::GoalNotZero: return "goal corner not at 0";
        case TLevelFault::NoPrevious: return "no successor one level nearer";
        case TLevelFault::NextTooLow: return "successor more than one level nearer";
        case TLevelFault::NextTooHigh: return "successor more than one level farther";
    }
    return "?";
}

// The position and its value are worded first because every case uses the position and nearly all
// use the value. Which neighbour is quoted depends on the fault: the nearest successor when one is
// too low or none is a level nearer, the farthest when one is too high.
std::string LevelFaultText(const TLevelVerdict& v) {
    const std::string at = Describe(v.Index);
    const std::string d = std::to_string(v.Distance);
    switch (v.Fault) {
        case TLevelFault::None: return at + " is consistent at distance " + d;
        case TLevelFault::Unreached: return at + " is marked as never reached (99)";
        case TLevelFault::NotALevel: return at + " holds " + d + ", which is no distance";
        case TLevelFault::StrayZero: return at + " holds 0, but only the goal corner is at distance 0";
        case TLevelFault::GoalNotZero: return "the goal corner, " + at + ", holds " + d + " instead of 0";
        // A position at distance 7 needs a successor at 6. If the nearest holds 7, the text ends
        // "no move leads to distance 6 (the nearest successor holds 7)". A negative Nearest means
        // there is no value to quote, and the bracket is dropped.
        case TLevelFault::NoPrevious:
            return at + " holds " + d + ", but no move leads to distance " + std::to_string(v.Distance - 1) +
                   (v.Nearest >= 0 ? " (the nearest successor holds " + std::to_string(v.Nearest) + ")" : "");
        case TLevelFault::NextTooLow:
            return at + " holds " + d + ", but a move leads to a position at distance " + std::to_string(v.Nearest);
        case TLevelFault::NextTooHigh:
            return at + " holds " + d + ", but a move leads to a position at distance " + std::to_string(v.Farthest);
    }
    return at;
}

// The right size is sorted out first and gives "", which callers can test as "no fault". An empty
// file has its own sentence, since a count of missing bytes would say less.
std::string SizeText(const TWrongSize& wrong) {
    const auto want = static_cast<std::uint64_t>(PositionCount);
    const std::uint64_t size = wrong.Size;
    if (size == want) return "";
    // Only the wrong sizes need the path, so it is made printable after the check for the right
    // size.
    const std::string shown = Printable(wrong.Path.native());
    if (size == 0) return "the database \"" + shown + "\" is empty";
    // Sizes are unsigned, so each difference is taken only on the side where it cannot wrap below
    // zero: a file one byte short reports "1 byte missing", one that is a byte over reports "1
    // byte too many".
    if (size < want)
        return "the database \"" + shown + "\" is too short: " + Bytes(size) + " instead of " + Bytes(want) + " (" +
               Bytes(want - size) + " missing)";
    return "the database \"" + shown + "\" is too long: " + Bytes(size) + " instead of " + Bytes(want) + " (" +
           Bytes(size - want) + " too many)";
}

// The block number is widened to 64 bits before the multiplication, so the product cannot overflow
// 32 bits. With 16,384 positions to a block, block 12 starts at 12 * 16,384 = 196,608 and ends at
// 196,608 + 16,384 - 1 = 212,991. The end is taken from BlockBytes, so a block of another length
// is still given its own last position.
std::string UnsoundBlockText(std::int32_t block) {
    const std::int64_t first = std::int64_t{block} * BlockSize;
    const std::int64_t last = first + static_cast<std::int64_t>(BlockBytes(block)) - 1;
    return "block " + std::to_string(block) + " (positions " + GroupDigits(static_cast<std::uint64_t>(first)) + ".." +
           GroupDigits(static_cast<std::uint64_t>(last)) + ") is not the one correct distance table's";
}

// A TWrongSize has to hold a size that really is wrong, because SizeText answers "" for the right
// one and the message would be empty.
std::string DamageText(const TDamage& damage) {
    return std::visit(TOverloaded{
                          [](const TWrongSize& f) { return SizeText(f); },
                          [](const TLevelVerdict& f) { return LevelFaultText(f); },
                          [](const TUnsoundBlock& f) { return UnsoundBlockText(f.Block); },
                      },
                      damage);
}

std::string ChangedText(const TBaseChanged& changed) {
    return "the database \"" + Printable(changed.Path().native()) + "\" changed while it was read; run the command again";
}

// Started() counts the workers that did start, so the one that failed is the next: 2 started out
// of 8 wanted gives "worker thread 3 of 8".
std::string ThreadStartText(const TThreadStartError& error) {
    return "cannot start worker thread " + std::to_string(error.Started() + 1) + " of " + std::to_string(error.Wanted()) +
           ": " + error.Reason().message();
}

}  // namespace kvorlan::cli
