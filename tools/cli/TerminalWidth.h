#pragma once
// How many columns the terminal behind a descriptor shows, for lines redrawn in place.

namespace kvorlan::cli {

// The columns of the terminal on `fd`: what the terminal driver reports, else the COLUMNS
// variable, else 80. Asked afresh at every redraw, so a resized window is followed.
int TerminalWidth(int fd);

// The columns `columns` (the value of COLUMNS, or null) names: a positive decimal, else 0.
int ColumnsFromEnvironment(const char* columns);

}  // namespace kvorlan::cli
