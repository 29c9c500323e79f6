#pragma once
// `kvorlan-cli journal`: the games kept in the journal and the exercises due, the journal moved
// between machines as JSON, a line recorded as a game, and a due exercise answered.

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "journal/Journal.h"
#include "journal/JournalJson.h"

namespace kvorlan::cli {

// What `journal` is asked.
struct TJournalArgs {
    std::filesystem::path Db;        // the database, for --record, --answer and --import
    std::filesystem::path Journal;   // the journal file (UserJournalPath)
    std::vector<std::string> Words;  // --record: the line, as review reads it
    bool Json = false;
    std::string Export;              // the file to write, "-" for standard output
    std::string Import;              // the file to read
    bool Record = false;
    std::string Answer;              // the move that answers the first due exercise
};

// The one-line message for a journal that cannot be used.
std::string JournalErrorMessage(const TJournalError& error);

// The one-line message for a file that import refuses.
std::string ImportErrorMessage(const std::string& file, const TImportError& error);

// Runs the command; throws TUsageError for wrong usage and std::runtime_error for a failure.
int RunJournal(const TJournalArgs& args, std::istream& input, std::ostream& out);

}  // namespace kvorlan::cli
