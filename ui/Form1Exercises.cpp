// The window's drill of the player's mistakes: every position where a move of theirs lost comes
// back when the journal's scheduler says it is due, set up in play mode; the first move played
// there is its answer, judged from the table and journalled.

#include "CoachPanel.h"
#include "DatabaseTexts.h"
#include "ExerciseTexts.h"
#include "Form1.h"
#include "JournalTexts.h"

namespace kvorlan {

void TForm1::ShowExercise() {
    const TExerciseResult result = session_.ShowExercise();
    switch (result.Kind) {
        case TExerciseResult::TKind::Building: return;
        case TExerciseResult::TKind::NoJournal:
            SayNotes();
            Say(JournalProblemText());
            return;
        case TExerciseResult::TKind::NoTable:
            SayNotes();
            Say(NoDatabaseCaption());
            return;
        case TExerciseResult::TKind::Failed: SayNotes(); return;
        case TExerciseResult::TKind::NoneDue:
            SayNotes();
            Say(NoExerciseDueText(result.Next));
            return;
        case TExerciseResult::TKind::SetUp: {
            TSessionResult shown;
            shown.Act.Kind = TActResult::TKind::Position;
            ShowPlayFrom(shown);
            Say(ExerciseTaskText(result.Due));
            return;
        }
    }
}

std::optional<int> TForm1::DueExercises() {
    const std::optional<int> due = session_.DueExercises();
    SayNotes();
    return due;
}

void TForm1::ShowDueCount() {
    const bool open = Journal() != nullptr;
    const std::optional<int> due = session_.DueExercises();
    CoachPanel->ShowDue(due ? DueCountText(*due) : QString());
    // A count the journal failed to give sets it aside, which is said at once.
    if (open && !Journal()) SayNotes();
}

}  // namespace kvorlan
