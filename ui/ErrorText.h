#pragma once
// Failures as the window's user reads them: the file operation, the file and the operating
// system's reason, worded in the window's language rather than in the C library's English.

#include <QString>
#include <exception>

#include "files/IOError.h"

namespace kvorlan {

// The reason for the failure `error`, for a message box.
QString ErrorReason(const std::exception& error);

// The file fault `fault`, worded whole.
QString FaultReason(const TFileFault& fault);

// The operating system's reason for the error number `err` (an errno value).
QString SystemReason(int err);

}  // namespace kvorlan
