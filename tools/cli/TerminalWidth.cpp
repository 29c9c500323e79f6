/*
 * Finds a terminal's column count by trying sources in turn. A zero from the driver or from
 * ColumnsFromEnvironment means no answer and passes control to the next source.
 */
#include "TerminalWidth.h"

#include <sys/ioctl.h>

#include <cstdlib>
#include <cstring>

namespace kvorlan::cli {

namespace {

// Width assumed when nothing tells: the classic terminal.
constexpr int DefaultColumns = 80;

}  // namespace

int ColumnsFromEnvironment(const char* columns) {
    if (columns == nullptr || *columns == '\0' || std::strspn(columns, "0123456789") != std::strlen(columns)) return 0;
    // The digits-only test matters because strtol alone would accept "+80" or "80x". A number too
    // large for long comes back as LONG_MAX, which the upper bound turns into 0.
    const long n = std::strtol(columns, nullptr, 10);
    return n > 0 && n <= 100000 ? static_cast<int>(n) : 0;
}

int TerminalWidth(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const int n = ColumnsFromEnvironment(std::getenv("COLUMNS")); n > 0) return n;
    return DefaultColumns;
}

}  // namespace kvorlan::cli
