#pragma once
// Opening the database file for the subcommands that read it, with messages that say what to do.

#include <filesystem>
#include <memory>
#include <string>

#include "table/BaseView.h"
#include "table/VerifiedBlocks.h"

namespace kvorlan::cli {

// The path `build` writes when --db is not given: the database in the working directory.
std::filesystem::path DefaultDatabasePath();

// The database in the user's data folder (UserDataDir), where the window started from the desktop
// keeps it.
std::filesystem::path UserDatabasePath();

// The path the reading subcommands use when --db is not given: DefaultDatabasePath when anything
// is there (so that a broken file in the working directory is reported, not passed over), else
// UserDatabasePath.
std::filesystem::path ReadDatabasePath();

// `text` as one shell word: as it is when it holds only characters no shell treats specially,
// else in single quotes.
std::string ShellWord(const std::string& text);

// The command that builds the database at `path`, as the user would type it (the path quoted
// for the shell where it needs to be).
std::string BuildCommandFor(const std::filesystem::path& path);

// Opens the database at `path` for reading. Throws std::runtime_error with a one-line message
// when it is missing, unreadable, or not one byte per position; `requireComplete` false lets a
// file of any size through (verify reports the size itself); `access` Copied reads a complete file
// into memory for a whole-file pass, on `threads` workers.
std::unique_ptr<TBaseView> OpenDatabase(const std::filesystem::path& path, bool requireComplete = true,
                                        TBaseAccess access = TBaseAccess::Mapped, int threads = 0);

// Opens the database at `path` for reading block by block, each block checked against the known
// answers before a number is taken from it; throws std::runtime_error as OpenDatabase does.
std::unique_ptr<TVerifiedBlocks> OpenVerifiedBlocks(const std::filesystem::path& path);

// OpenDatabase's copy of the whole file, every block of it checked; throws std::runtime_error
// naming the first block that is not the correct table's.
std::unique_ptr<TBaseView> OpenVerifiedCopy(const std::filesystem::path& path, int threads = 0);

// Throws std::runtime_error naming the first block of the complete copy `copy` that is not the
// correct table's.
void RequireSoundBlocks(const TBaseView& copy, int threads = 0);

// Makes a bus error, which a mapped database cut short by another program would raise on a page
// that is gone, end the program with one line on standard error and status 1 instead of a crash.
// The commands no longer map the database (each reads its blocks or a copy into memory of its
// own, where a file cut short ends the read with one TBaseChanged), so this is a last resort.
void ReportChangedDatabase();

// A one-line message for a database found damaged at `path`: the fault and the way out.
std::string DamagedMessage(const std::filesystem::path& path, const std::string& fault);

// Why a complete file whose checksum is `checksum` is not the one correct table (a sentence for
// DamagedMessage), or "" when it is.
std::string ChecksumFault(std::uint32_t checksum);

}  // namespace kvorlan::cli
