#pragma once
// The core's errors as the terminal tool's user reads them: one English line each, without the
// hint of what to do next, which the command that met the error adds.

#include <string>

#include "table/BaseView.h"
#include "table/Damage.h"
#include "files/IOError.h"
#include "table/LevelCheck.h"
#include "base/WorkerPool.h"

namespace kvorlan::cli {

// The operation as a message starts: "cannot create", "cannot open database", ...
const char* FileOpText(TFileOp op);

// What stands where a database file was wanted: "a directory", "a FIFO (named pipe)", ...; ""
// for Missing and Regular.
const char* FileKindName(TFileKind kind);

// `fault` in one line: "cannot open database \"Kvorlan.dat\": No such file or directory", ...
std::string FaultText(const TFileFault& fault);

// A short name of a level fault for reports ("no successor one level nearer").
const char* LevelFaultName(TLevelFault fault);

// The fault of `verdict` at its position, with the squares and the values that disagree:
// "position 0 (f7 g7 ...) holds 7, but a move leads to a position at distance 2".
std::string LevelFaultText(const TLevelVerdict& verdict);

// How the size of `wrong` differs from one byte per position ("the database \"x\" is too short:
// ..."), or "" when it does not.
std::string SizeText(const TWrongSize& wrong);

// "block 12 (positions 196,608..212,991) is not the one correct distance table's": why a file is
// refused, naming the block.
std::string UnsoundBlockText(std::int32_t block);

// `damage` in one line: the size, the position or the block that shows it.
std::string DamageText(const TDamage& damage);

// "the database \"x\" changed while it was read; run the command again".
std::string ChangedText(const TBaseChanged& changed);

// "cannot start worker thread 3 of 8: Resource temporarily unavailable".
std::string ThreadStartText(const TThreadStartError& error);

}  // namespace kvorlan::cli
