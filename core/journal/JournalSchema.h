#pragma once
// The journal's tables, version by version, and the steps from each version to the next.

#include "journal/Sqlite.h"

namespace kvorlan {

// Makes the first version's tables in an empty database and marks it version 1. Every new
// journal starts here and is migrated, so the path from version 1 is the one every journal takes.
void CreateJournalV1(TSqlite& db);

// Migrates the journal from `version` to JournalVersion, each step with its user_version, inside
// the caller's transaction.
void MigrateJournal(TSqlite& db, int version);

}  // namespace kvorlan
