#pragma once
// The core of Kvorlan, with no window code. Where each concept lives:
// base: texts, checksums and threads
//   base/WorkerPool.h          the worker threads and the one parallel loop over chunks
//   base/Overloaded.h          the visitor of a typed error, one case per alternative
//   base/CpuLevel.h            what the processor offers beyond plain x86-64, for the hot loops'
//                              second copies
//   base/Checksum.h            the whole-file checksum of the one correct database
//   base/GroupDigits.h         counts grouped in thousands for messages
//   base/Duration.h            a span of time as hours:minutes:seconds, the same in every locale
//   base/Decimal.h             numbers as users write them: decimal digits only, never octal or
//                              signed
//   base/Printable.h           outside text (paths, arguments, pasted text) escaped for a one-line
//                              message
//
// files: paths, kinds and failed operations
//   files/IOError.h            a failed file operation as a value: every kind of file fault,
//                              TFileOp
//   files/FileKind.h           what a path names, opening a database file without blocking, the
//                              descriptor guard
//   files/SafePath.h           following a path as the kernel's link and sticky-folder protections
//                              would, folder descriptor by folder descriptor
//   files/DataHome.h           the user's data folder, where one copy of the database serves every
//                              start
//
// puzzle: the board, its numbering and its moves
//   puzzle/Board.h             the mailbox board the program shows and edits, square names
//   puzzle/PositionText.h      a position read from text (square names in any order and case)
//   puzzle/BitLayout.h         the two bit layouts of a position (TMask by ordinal, TWide row-
//                              padded), the direction shifts, the mirror
//   puzzle/PositionIndex.h     the numbering of positions: every rank and unrank routine
//   puzzle/MoveRanker.h        the indices of all successors of one position, incrementally
//   puzzle/IndexWalker.h       positions in increasing index order
//   puzzle/MoveGen.h           the full successor list in its fixed order (the advisor's and the
//                              window's)
//   puzzle/WideMoves.h         the distinct successors on the row-padded word (the builder's and
//                              the scans')
//   puzzle/Line.h              a played line as text: the start position and the moves (e3f4 e4f5)
//
// table: the distances, their file and what is read from them
//   table/Builder.h            the breadth-first build of the distance table
//   table/Store.h              the distance table in memory and its file
//   table/SaveTarget.h         where a build writes: its folder held open, lock, stale temporaries,
//                              free space, the atomic save past the page cache
//   table/BuildBase.h          the build-then-save routine of the window and the terminal tool
//   table/Damage.h             a database that cannot be the table, as a value: its size, a level
//                              verdict, a block
//   table/BaseView.h           a read-only view of the file
//   table/SpotCheck.h          the quick look at a whole file for damage that shows everywhere
//   table/LevelCheck.h         the level check of one position and of a move table's neighbourhood
//   table/OptimalLine.h        optimal lines to the goal corner
//   table/BlockCheck.h         the known checksum of every block of the one correct table
//   table/VerifiedBlocks.h     a database read block by block into memory of its own, each block
//                              checked
//   table/DistanceSource.h     where the advisor and the checks read distances from
//   table/JudgedLine.h         a line with every move's distances and verdict: the one model of a
//                              judged line, the window's as it is played and the review's
//   table/LineRecord.h         the record of a line as played: who made each move, moves taken
//                              back, hints counted once, the summary at the goal
//   table/Review.h             a line played through the generator, each move judged from the table
//   table/History.h            the steps the shown position went through, each with what was
//                              shown for it (the caption's statement, the table, the line)
//   table/Game.h               the player's game: the position, play or edit mode, the piece
//                              picked, the advice hidden, the building state; each act's result as
//                              a typed value
//   table/Advice.h             the advisor's evaluation of a position's moves
//   table/RandomPick.h         random positions at a chosen distance, the same on every machine for
//                              a seed
//   table/LevelCounts.h        the table's own histogram: positions at each distance from the goal
//                              corner
//
// journal: the player's games and exercises
//   journal/Sqlite.h           the owning layer over SQLite's C library: connection, statement,
//                              transaction
//   journal/Leitner.h          when a drilled mistake comes back: the Leitner boxes and their
//                              intervals
//   journal/JournalTypes.h     what the journal keeps: games, events, records, exercises
//   journal/JournalSchema.h    the journal's tables by version and the migrations between them
//   journal/Journal.h          the journal file: opened safely, each event committed as it happens
//   journal/JournalJson.h      a journal as JSON for export and import, judged again from the table
//   journal/JournalProgress.h  the player's progress: each game's figures, games by start distance,
//                              totals
//   journal/Session.h          the player's session: the game, its history, the outline, the
//                              practice, the record and its journal, the exercise on show; each
//                              act's result and each note as a typed value

#include "base/Checksum.h"
#include "base/CpuLevel.h"
#include "base/Decimal.h"
#include "base/Duration.h"
#include "base/GroupDigits.h"
#include "base/Overloaded.h"
#include "base/Printable.h"
#include "base/WorkerPool.h"

#include "files/DataHome.h"
#include "files/FileKind.h"
#include "files/IOError.h"
#include "files/SafePath.h"

#include "puzzle/BitLayout.h"
#include "puzzle/Board.h"
#include "puzzle/IndexWalker.h"
#include "puzzle/Line.h"
#include "puzzle/MoveGen.h"
#include "puzzle/MoveRanker.h"
#include "puzzle/PositionIndex.h"
#include "puzzle/PositionText.h"
#include "puzzle/WideMoves.h"

#include "table/Advice.h"
#include "table/BaseView.h"
#include "table/BlockCheck.h"
#include "table/BuildBase.h"
#include "table/Builder.h"
#include "table/Damage.h"
#include "table/DistanceSource.h"
#include "table/Game.h"
#include "table/History.h"
#include "table/JudgedLine.h"
#include "table/LevelCheck.h"
#include "table/LevelCounts.h"
#include "table/LineRecord.h"
#include "table/OptimalLine.h"
#include "table/RandomPick.h"
#include "table/Review.h"
#include "table/SaveTarget.h"
#include "table/SpotCheck.h"
#include "table/Store.h"
#include "table/VerifiedBlocks.h"

#include "journal/Journal.h"
#include "journal/JournalJson.h"
#include "journal/JournalProgress.h"
#include "journal/JournalSchema.h"
#include "journal/JournalTypes.h"
#include "journal/Leitner.h"
#include "journal/Session.h"
#include "journal/Sqlite.h"
