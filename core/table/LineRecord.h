#pragma once
// The record of a line as it was played, for the coach's honest count: every move with its verdict
// and whether the advice made it, the moves taken back (kept, with what they lost), the hints
// counted once for each new thing they showed, and the summary at the goal. Unlike TJudgedLine,
// which the history steps hold as it stood, the record only grows: a step back does not undo what
// was seen.

#include <vector>

#include "table/Advice.h"
#include "puzzle/Board.h"
#include "table/DistanceSource.h"
#include "puzzle/Line.h"

namespace kvorlan {

// Who made a move.
enum class TMoveMaker {
    Player,  // the player on the board, or from the table while the advice was hidden
    Advice,  // the advice: the best-move key, or a table row while the advice was on show
};

// One move of the record.
struct TRecordedMove {
    TMove Move;
    TBoard Before{};  // the position it was played from
    TBoard After{};   // the position it led to
    int DistanceBefore = 0;
    int DistanceAfter = 0;
    int Lost = 0;               // the moves it cost against the best play: 0, 1 or 2
    TMove Best;                 // a best move from Before (the table's first row)
    bool Shown = false;         // the advice made it
    bool AdviceOnShow = false;  // the table and the piece marks were on show when it was made
    bool TakenBack = false;
};

// What the record adds up to.
struct TLineSummary {
    int Made = 0;                // the moves that stand (not taken back)
    int Optimum = 0;             // the start's distance
    int Lost = 0;                // what the moves that stand lost together
    std::vector<int> LostMoves;  // the numbers (from 1) of the standing moves that lost
    int TakenBack = 0;           // the moves taken back
    int TakenBackLost = 0;       // what they had lost together
    int Hints = 0;               // hints taken: each piece or target shown once
    int Shown = 0;               // moves the advice made, taken back or not
    bool Reached = false;        // the line stands at the goal corner
    // True when nothing was shown: no move by the advice, no hint, no move made with the advice
    // on show.
    bool Unaided = false;
};

class TLineRecord {
public:
    // A record of a line from `start`, judged by `base`, which must outlive the record (a new
    // table, after a build, starts a new record). Judged() is false when the start holds no nine
    // pieces.
    TLineRecord(const TBoard& start, const TDistanceSource& base);

    bool Judged() const { return startDistance_ >= 0; }
    const TBoard& Start() const { return start_; }
    // The position the standing moves lead to.
    const TBoard& End() const;
    int StartDistance() const { return startDistance_; }
    // Every move in the order it was made, the taken-back ones among them.
    const std::vector<TRecordedMove>& Moves() const { return moves_; }

    // Plays `move` from End(): false, and nothing recorded, when it is no move there. `atEnd`, when
    // given, is the advice already read at End() from the same table, which is then not read again.
    bool Play(const TMove& move, TMoveMaker maker, bool adviceOnShow, const TAdvice* atEnd = nullptr);
    // Takes back the last standing move, which stays in the record; false when none stands.
    bool TakeBack();
    // A hint at End() showing the best move's piece (`stage` 1) or its target too (2): counts the
    // things it shows that no hint showed at this position before. Returns the number counted.
    int Hint(int stage);

    TLineSummary Summary() const;

private:
    struct TShownHint {
        TBoard Position;
        int Stage;
    };

    TBoard start_;
    int startDistance_ = -1;
    const TDistanceSource* base_;
    std::vector<TRecordedMove> moves_;
    std::vector<TShownHint> hints_;
    int hintCount_ = 0;
};

}  // namespace kvorlan
