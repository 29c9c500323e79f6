#pragma once
// The About box: the program and its version, the licence, the window's language, the database file in use with its
// state, and the window's keys.

#include <QString>

#include "DatabaseState.h"

namespace kvorlan {

// The licence the program is distributed under (the repository's LICENSE file).
inline constexpr const char* LicenceName = "MIT";

// The About box's title.
QString AboutTitle();

// The About box's text (rich text) for the database described by `database`.
QString AboutText(const TDatabaseState& database);

// What the About box says of the window's language: the one in use and how to choose another.
QString LanguageText();

// What the About box says of the database's state.
QString DatabaseStateText(const TDatabaseState& database);

}  // namespace kvorlan
