/*
 * Keeps the shown steps as a single path without branches, bounded in length.
 */
#include "table/History.h"

#include <utility>

namespace kvorlan {

void THistory::Record(TShownPosition step) {
    // With five steps and current_ at 2, steps 3 and 4 go and the new one becomes step 3.
    if (!steps_.empty()) steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, steps_.end());
    steps_.push_back(std::move(step));
    if (steps_.size() > MaxSteps) steps_.pop_front();
    current_ = steps_.size() - 1;
}

}  // namespace kvorlan
