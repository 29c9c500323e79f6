#pragma once
// The coach panel's texts: a row for each move of the record, the running count, the summary at
// the goal corner and the panel's accessible names. Russian in the sources, returned in the
// window's language.

#include <QString>

#include "table/LineRecord.h"

namespace kvorlan {

// The row of move `number` (from 1; 0 for a move taken back): the move, its verdict and, for a
// move that lost, a best move from where it was made.
QString RecordRowText(const TRecordedMove& move, int number);

// The count under the rows while the line is played: the moves made against the optimum, the
// hints taken and the moves shown.
QString RunningCountText(const TLineSummary& summary);

// The summary at the goal corner: the moves made, the optimum, which moves lost, the moves taken
// back and what they lost, the hints taken and the moves shown, or that nothing was shown.
QString SummaryText(const TLineSummary& summary);

// The labels of the panel's buttons: the practice's start again, and a new one.
QString RetryButtonText();
QString NextButtonText();

// The panel's accessible name and that of its list of moves.
QString CoachPanelName();
QString CoachMovesName();

}  // namespace kvorlan
