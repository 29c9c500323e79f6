#pragma once
// The window's words about the mistakes drilled again: the count due, the exercise set up, the
// verdict on its answer and what comes next. Russian in the sources, returned in the window's
// language.

#include <QString>
#include <optional>

#include "puzzle/Line.h"

namespace kvorlan {

// The count under the coach panel: how many exercises are due now, and the key that shows them.
QString DueCountText(int due);

// The note when an exercise is set up: what to find, and how many are due with it.
QString ExerciseTaskText(int due);

// The verdict on an answer: `move` brought the goal nearer, or it did not and `best` does; the
// exercise comes back in `days` days; then what the key shows next (`due` exercises left).
QString ExerciseRightText(const TMove& move, int days, int due);
QString ExerciseWrongText(const TMove& move, const TMove& best, int days, int due);

// The note when the advice made the move or helped with it: no answer, the exercise stays due.
QString ExerciseAidedText();

// The key with nothing due: and, when the journal holds exercises, when the next one is due
// (milliseconds since the epoch).
QString NoExerciseDueText(std::optional<qint64> next);

}  // namespace kvorlan
