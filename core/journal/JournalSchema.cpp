#include "journal/JournalSchema.h"

#include <stdexcept>
#include <string>

#include "journal/Journal.h"

namespace kvorlan {

namespace {

// Version 1: games and their events. Cells are the board's mailbox cells, times milliseconds
// since the epoch, positions their index.
const char* const SchemaV1 = R"(
CREATE TABLE games(
  id INTEGER PRIMARY KEY,
  start INTEGER NOT NULL,
  optimal INTEGER NOT NULL,
  started INTEGER NOT NULL,
  ended INTEGER,
  solved INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX games_by_start ON games(start, started);
CREATE TABLE events(
  game INTEGER NOT NULL REFERENCES games(id),
  seq INTEGER NOT NULL,
  kind INTEGER NOT NULL,
  position INTEGER NOT NULL,
  from_cell INTEGER NOT NULL,
  to_cell INTEGER NOT NULL,
  before INTEGER NOT NULL,
  after INTEGER NOT NULL,
  at INTEGER NOT NULL,
  PRIMARY KEY(game, seq)
) WITHOUT ROWID;
)";

// Version 2: where a game began, and the exercises made of the moves that lost with their
// answers. The positions where a played move lost in the games already kept become exercises,
// due from the latest such move.
const char* const StepTo2 = R"(
ALTER TABLE games ADD COLUMN origin INTEGER NOT NULL DEFAULT 0;
CREATE TABLE exercises(
  position INTEGER PRIMARY KEY,
  box INTEGER NOT NULL,
  due INTEGER NOT NULL,
  updated INTEGER NOT NULL
);
CREATE INDEX exercises_by_due ON exercises(due);
CREATE TABLE answers(
  position INTEGER NOT NULL REFERENCES exercises(position),
  at INTEGER NOT NULL,
  from_cell INTEGER NOT NULL,
  to_cell INTEGER NOT NULL,
  before INTEGER NOT NULL,
  after INTEGER NOT NULL,
  PRIMARY KEY(position, at, from_cell, to_cell)
) WITHOUT ROWID;
INSERT INTO exercises(position, box, due, updated)
  SELECT position, 1, MAX(at), MAX(at) FROM events WHERE kind IN (0, 3) AND after >= before GROUP BY position;
)";

}  // namespace

void CreateJournalV1(TSqlite& db) {
    db.Exec(SchemaV1);
    db.Exec("PRAGMA application_id = " + std::to_string(JournalApplicationId));
    db.Exec("PRAGMA user_version = 1");
}

void MigrateJournal(TSqlite& db, int version) {
    if (version < 1 || version > JournalVersion) throw std::logic_error("kvorlan::MigrateJournal");
    if (version < 2) {
        db.Exec(StepTo2);
        db.Exec("PRAGMA user_version = 2");
    }
}

}  // namespace kvorlan
