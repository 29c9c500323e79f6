#pragma once
// A journal as JSON, to move it between machines: export writes every game with its events and
// every exercise with its answers; import reads that back and judges every move again from the
// distance table, so that a file can add nothing the table does not prove.
//
// {"format": "kvorlan-journal", "version": 1,
//  "games": [{"start": "e6 g6 ...", "origin": "practice" | "set-up", "started": ms, "ended": ms | null,
//             "events": [{"kind": "move" | "take-back" | "hint" | "shown", "move": "e6f6", "at": ms,
//                         "before": d, "after": d, "lost": n}],
//             "moves": [...], "optimal", "made", "lost", "hints", "shown", "taken_back", "solved"}],
//  "exercises": [{"position": "e6 g6 ...", "box": 1..5, "due": ms, "updated": ms,
//                 "answers": [{"move": "e6f6", "at": ms, "before": d, "after": d, "right": bool}]}]}
//
// Times are milliseconds since the Unix epoch. Import reads only the starts, origins, times,
// event kinds and moves, boxes and answers' moves; every distance, verdict and figure is computed.

#include <cstdint>
#include <string>
#include <string_view>

#include "table/DistanceSource.h"
#include "journal/JournalTypes.h"

namespace kvorlan {

inline constexpr const char* JournalFormatName = "kvorlan-journal";
inline constexpr int JournalFormatVersion = 1;

// The largest export import reads: some 200,000 games of forty moves.
inline constexpr std::uint64_t JournalJsonLimit = 64ULL << 20;

// One game as the JSON object above (the listing of kvorlan-cli journal --json uses it too).
std::string GameJson(const TJournalGame& game, bool pretty = false);

// The whole dump as the export's JSON text.
std::string JournalJson(const TJournalDump& dump);

// What is wrong with a text given to import.
enum class TImportFault {
    None,
    NotJson,        // not JSON at all (Offset: where reading stopped)
    NotAnExport,    // JSON, but no object with "format": "kvorlan-journal"
    WrongVersion,   // another version of the format (Version)
    BadValue,       // a field missing or of the wrong kind or range (Where)
    BadPosition,    // a start or an exercise's position that is not nine pieces on the board (Where)
    IllegalMove,    // a move that is not legal where it is played, or a take-back of nothing (Where, Move)
};

struct TImportError {
    TImportFault Fault = TImportFault::None;
    std::string Where;   // the field, as a JSON pointer: "/games/3/events/7/move"
    std::int64_t Version = 0;
    std::size_t Offset = 0;
    TMoveFault Move = TMoveFault::None;  // IllegalMove: why (None for a take-back of nothing)
};

struct TImportRead {
    TJournalDump Dump;
    TImportError Error;

    bool Ok() const { return Error.Fault == TImportFault::None; }
};

// Reads an export's text and judges it from `base`: the start's distance, each move's distances,
// each answer's verdict. Throws TBaseDamaged when the table fails its checks on the way.
TImportRead ReadJournalJson(std::string_view text, const TDistanceSource& base);

}  // namespace kvorlan
