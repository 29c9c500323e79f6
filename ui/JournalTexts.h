#pragma once
// The window's words about the journal: why it could not be opened, and the player's record at a
// start played before. Russian in the sources, returned in the window's language.

#include <QString>

#include "journal/Journal.h"

namespace kvorlan {

// One line: the journal at error.Path is not used, why, and that the window goes on without it.
QString JournalProblemText(const TJournalError& error);

// One line: a write to the open journal failed (`reason` says why, in the window's words), and the
// window keeps no journal for the rest of the session.
QString JournalWriteFailedText(const QString& reason);

// What the progress key says when the window keeps no journal.
QString NoJournalText();

// The player's best from a start played before, or that none of its games was solved.
QString StartRecordText(const TStartRecord& record);

}  // namespace kvorlan
