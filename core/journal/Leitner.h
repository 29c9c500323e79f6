#pragma once
// When a drilled mistake comes back: Leitner boxes.
//
// Each exercise sits in one of five boxes. A new exercise (a position where a move lost) enters
// box 1 and is due at once. A right answer moves it one box up, and its next showing waits that
// box's interval: 1, 3, 7, 14 and 30 days for boxes 1 to 5; box 5 is the last and keeps 30 days.
// A wrong answer puts it back in box 1, due again a day later.
//
// Leitner rather than SM-2: the answer here is right or wrong, judged exactly from the distance
// table, while SM-2 needs a self-graded quality 0..5 and carries an ease factor that drifts with
// it. A box is one small number, so the state reads plainly in the journal and in an export, and
// two journals merge by keeping the state of the later answer.

#include <array>
#include <cstdint>

namespace kvorlan {

inline constexpr int FirstBox = 1;
inline constexpr int LastBox = 5;

// Milliseconds in a day: journal times are milliseconds since the Unix epoch.
inline constexpr std::int64_t DayMs = 24LL * 60 * 60 * 1000;

// The days an exercise in box `box` (FirstBox..LastBox) waits after it was last answered.
int BoxDays(int box);

// Where an exercise stands: its box and when it is next due.
struct TLeitnerState {
    int Box = FirstBox;
    std::int64_t Due = 0;  // milliseconds since the epoch

    friend bool operator==(const TLeitnerState&, const TLeitnerState&) = default;
};

// The state of an exercise made at `now`: box 1, due at once.
TLeitnerState NewExercise(std::int64_t now);

// The state after an answer given at `now`: one box up on a right answer (the last box stays
// the last), back to box 1 on a wrong one; due after the new box's interval.
TLeitnerState Answered(const TLeitnerState& state, bool right, std::int64_t now);

}  // namespace kvorlan
