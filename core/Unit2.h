#pragma once
// The core of Kvorlan, with no window code. Where each concept lives:
//   Board.h          the mailbox board the program shows and edits, square names
//   PositionText.h   a position read from text (square names in any order and case)
//   BitLayout.h      the two bit layouts of a position (TMask by ordinal, TWide row-padded), the
//                    direction shifts, the mirror
//   PositionIndex.h  the numbering of positions: every rank and unrank routine
//   MoveRanker.h     the indices of all successors of one position, incrementally
//   IndexWalker.h    positions in increasing index order
//   MoveGen.h        the full successor list in its fixed order (the advisor's and the window's)
//   WideMoves.h      the distinct successors on the row-padded word (the builder's and the scans')
//   WorkerPool.h     the worker threads and the one parallel loop over chunks
//   Builder.h        the breadth-first build of the distance table
//   Overloaded.h     the visitor of a typed error, one case per alternative
//   IOError.h        a failed file operation as a value: every kind of file fault, TFileOp
//   Store.h          the distance table in memory and its file
//   FileKind.h       what a path names, opening a database file without blocking, the
//                    descriptor guard
//   SafePath.h       following a path as the kernel's link and sticky-folder protections would,
//                    folder descriptor by folder descriptor
//   SaveTarget.h     where a build writes: its folder held open, lock, stale temporaries, free
//                    space, the atomic save past the page cache
//   BuildBase.h      the build-then-save routine of the window and the terminal tool
//   Damage.h         a database that cannot be the table, as a value: its size, a level verdict,
//                    a block
//   BaseView.h       a read-only view of the file
//   SpotCheck.h      the quick look at a whole file for damage that shows everywhere
//   DataHome.h       the user's data folder, where one copy of the database serves every start
//   LevelCheck.h     the level check of one position and of a move table's neighbourhood
//   OptimalLine.h    optimal lines to the goal corner
//   Checksum.h       the whole-file checksum of the one correct database
//   BlockCheck.h     the known checksum of every block of the one correct table
//   VerifiedBlocks.h a database read block by block into memory of its own, each block checked
//   DistanceSource.h where the advisor and the checks read distances from
//   Line.h           a played line as text: the start position and the moves (e3f4 e4f5)
//   JudgedLine.h     a line with every move's distances and verdict: the one model of a judged
//                    line, the window's as it is played and the review's
//   LineRecord.h     the record of a line as played: who made each move, moves taken back,
//                    hints counted once, the summary at the goal
//   Review.h         a line played through the generator, each move judged from the table
//   Game.h           the player's game: the position, play or edit mode, the piece picked, the
//                    advice hidden, the building state; each act's result as a typed value
//   GroupDigits.h    counts grouped in thousands for messages
//   Duration.h       a span of time as hours:minutes:seconds, the same in every locale
//   Advice.h         the advisor's evaluation of a position's moves
//   RandomPick.h     random positions at a chosen distance, the same on every machine for a seed
//   Sqlite.h         the owning layer over SQLite's C library: connection, statement, transaction
//   Leitner.h        when a drilled mistake comes back: the Leitner boxes and their intervals
//   JournalTypes.h   what the journal keeps: games, events, records, exercises
//   JournalSchema.h  the journal's tables by version and the migrations between them
//   Journal.h        the journal file: opened safely, each event committed as it happens
//   JournalJson.h    a journal as JSON for export and import, judged again from the table

#include "Advice.h"
#include "BaseView.h"
#include "BitLayout.h"
#include "Board.h"
#include "BuildBase.h"
#include "Builder.h"
#include "BlockCheck.h"
#include "Checksum.h"
#include "Damage.h"
#include "DataHome.h"
#include "DistanceSource.h"
#include "Duration.h"
#include "FileKind.h"
#include "Game.h"
#include "GroupDigits.h"
#include "IOError.h"
#include "IndexWalker.h"
#include "Journal.h"
#include "JournalJson.h"
#include "JournalProgress.h"
#include "JournalSchema.h"
#include "JournalTypes.h"
#include "JudgedLine.h"
#include "Leitner.h"
#include "LevelCheck.h"
#include "LevelCounts.h"
#include "LineRecord.h"
#include "Line.h"
#include "MoveGen.h"
#include "MoveRanker.h"
#include "OptimalLine.h"
#include "Overloaded.h"
#include "PositionIndex.h"
#include "PositionText.h"
#include "RandomPick.h"
#include "Review.h"
#include "SafePath.h"
#include "SaveTarget.h"
#include "SpotCheck.h"
#include "Sqlite.h"
#include "Store.h"
#include "VerifiedBlocks.h"
#include "WideMoves.h"
#include "WorkerPool.h"
