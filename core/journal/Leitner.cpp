/*
 * Schedules exercises purely from the box, the answer and the caller's clock, keeping no state.
 */
#include "journal/Leitner.h"

#include <algorithm>
#include <stdexcept>

namespace kvorlan {

int BoxDays(int box) {
    static constexpr std::array<int, LastBox> days = {1, 3, 7, 14, 30};
    if (box < FirstBox || box > LastBox) throw std::out_of_range("kvorlan::BoxDays");
    return days[static_cast<std::size_t>(box - FirstBox)];
}

TLeitnerState NewExercise(std::int64_t now) { return {FirstBox, now}; }

TLeitnerState Answered(const TLeitnerState& state, bool right, std::int64_t now) {
    const int box = right ? std::min(state.Box + 1, LastBox) : FirstBox;
    // DayMs makes the product 64-bit: box 5's 30 days are 2,592,000,000 ms, beyond a 32-bit int.
    return {box, now + BoxDays(box) * DayMs};
}

}  // namespace kvorlan
