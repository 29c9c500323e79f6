#pragma once
// The core's errors as the terminal tool's user reads them: one English line each, without the
// hint of what to do next, which the command that met the error adds.

#include <string>

#include "IOError.h"

namespace kvorlan::cli {

// The operation as a message starts: "cannot create", "cannot open database", ...
const char* FileOpText(TFileOp op);

// What stands where a database file was wanted: "a directory", "a FIFO (named pipe)", ...; ""
// for Missing and Regular.
const char* FileKindName(TFileKind kind);

// `fault` in one line: "cannot open database \"Kvorlan.dat\": No such file or directory", ...
std::string FaultText(const TFileFault& fault);

}  // namespace kvorlan::cli
