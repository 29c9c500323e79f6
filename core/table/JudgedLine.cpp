/*
 * Builds a line of judged moves whose copies share one move list. Each copy reads only its own
 * first made_ entries, so a longer copy can append without disturbing a shorter one.
 */
#include "table/JudgedLine.h"

namespace kvorlan {

TJudgedLine TJudgedLine::StartingAt(const TBoard& start, int distance) {
    TJudgedLine line;
    line.Start = line.End = start;
    line.StartDistance = distance;
    return line;
}

int TJudgedLine::Lost() const {
    int lost = 0;
    for (int k = 0; k < made_; ++k) lost += At(k).Lost;
    return lost;
}

std::vector<TMove> TJudgedLine::MoveList() const {
    std::vector<TMove> moves;
    for (int k = 0; k < made_; ++k) moves.push_back(At(k).Move);
    return moves;
}

// A copy with made_ 3 on a list of 5 takes the first three into a new list, then appends its
// fourth. Existing entries are never overwritten, which SharesMoves relies on.
void TJudgedLine::Add(const TMove& move, const TBoard& after, int before, int distanceAfter) {
    // Moves beyond made_ belong to a copy that went on differently: this line gets a list of its own.
    if (!moves_ || moves_->size() != static_cast<std::size_t>(made_))
        moves_ = std::make_shared<std::vector<TJudgedMove>>(
            moves_ ? std::vector<TJudgedMove>(moves_->begin(), moves_->begin() + made_) : std::vector<TJudgedMove>());
    moves_->push_back({move, before, distanceAfter, LostMoves(before, distanceAfter)});
    ++made_;
    End = after;
    HintStage = 0;
}

bool TJudgedLine::SharesMoves(const TJudgedLine& other) const {
    if (other.made_ > made_) return false;
    // The same list means the same leading moves, so the comparison one by one is needed only for
    // separate lists.
    if (moves_ == other.moves_) return true;
    for (int k = 0; k < other.made_; ++k)
        if (!(At(k) == other.At(k))) return false;
    return true;
}

bool TJudgedLine::Extends(const TJudgedLine& other) const { return Start == other.Start && SharesMoves(other); }

// With equal counts, SharesMoves covers every move rather than just a beginning.
bool operator==(const TJudgedLine& a, const TJudgedLine& b) {
    return a.Start == b.Start && a.End == b.End && a.StartDistance == b.StartDistance && a.Hints == b.Hints &&
           a.HintStage == b.HintStage && a.made_ == b.made_ && a.SharesMoves(b);
}

}  // namespace kvorlan
