#include "journal/JournalTypes.h"

namespace kvorlan {

TGameSummary Summarise(const TJournalGame& game) {
    TGameSummary summary;
    // The lost moves of the line as it stands, one per move, so that a take-back removes its own.
    std::vector<int> line;
    for (const TJournalEvent& event : game.Events) {
        switch (event.Kind) {
            case TEventKind::Move:
                line.push_back(event.Lost());
                summary.LostPlayed += event.Lost();
                break;
            case TEventKind::Shown:
                line.push_back(event.Lost());
                ++summary.Shown;
                break;
            case TEventKind::TakeBack:
                if (!line.empty()) line.pop_back();
                ++summary.TakenBack;
                break;
            case TEventKind::Hint: ++summary.Hints; break;
        }
    }
    summary.Made = static_cast<int>(line.size());
    for (const int lost : line) summary.Lost += lost;
    summary.Perfect = game.Solved && summary.LostPlayed == 0 && summary.TakenBack == 0 && summary.Hints == 0 &&
                      summary.Shown == 0;
    return summary;
}

}  // namespace kvorlan
