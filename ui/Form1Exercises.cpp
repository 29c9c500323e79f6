// The window's drill of the player's mistakes: every position where a move of theirs lost comes
// back when the journal's scheduler says it is due, set up in play mode; the first move played
// there is its answer, judged from the table and journalled.

#include <QDateTime>
#include <algorithm>
#include <memory>

#include "Advisor.h"
#include "CoachPanel.h"
#include "DatabaseTexts.h"
#include "ExerciseTexts.h"
#include "Form1.h"
#include "JournalTexts.h"
#include "puzzle/PositionIndex.h"

namespace kvorlan {

namespace {

std::int64_t Now() { return QDateTime::currentMSecsSinceEpoch(); }

// When the first of `exercises` is due; absent for none.
std::optional<qint64> NextDue(const std::vector<TExercise>& exercises) {
    const auto first = std::min_element(exercises.begin(), exercises.end(), [](const TExercise& a, const TExercise& b) {
        return a.State.Due < b.State.Due;
    });
    if (first == exercises.end()) return std::nullopt;
    return first->State.Due;
}

}  // namespace

void TForm1::ShowExercise() {
    if (game_.Building()) return;
    if (!OpenJournalOnce()) {
        Say(journalProblem_.isEmpty() ? NoJournalText() : journalProblem_);
        return;
    }
    // Without a sound table no answer could be judged.
    if (!HasSoundTable()) {
        Say(NoDatabaseCaption());
        return;
    }
    std::vector<TExercise> due;
    std::optional<qint64> next;
    try {
        due = journal_->DueExercises(Now());
        if (due.empty()) next = NextDue(journal_->Exercises());
    } catch (const std::exception& error) {
        JournalFailed(error);
        return;
    }
    if (due.empty()) {
        ShowDueCount();
        Say(NoExerciseDueText(next));
        return;
    }
    TShownExercise exercise;
    exercise.Position = due.front().Position;
    IndexToPos(exercise.Position, exercise.Board);
    // Set first, so that the line from it is not journalled as a game.
    exercise_ = exercise;
    PlayFrom(exercise.Board);
    if (!exercise_ || !(Board == exercise_->Board)) return;
    ShowDueCount();
    Say(ExerciseTaskText(static_cast<int>(due.size())));
}

bool TForm1::AnswerExercise(const TBoard& before, const TMove& move, bool adviceOnShow) {
    if (!exercise_ || exercise_->Answered || !(before == exercise_->Board)) return false;
    exercise_->Answered = true;
    // A move the advice made, or one made with its help, answers nothing: the exercise stays due.
    const bool hinted = record_ && record_->Summary().Hints > 0;
    if (nextMaker_ == TMoveMaker::Advice || adviceOnShow || hinted) {
        exercise_.reset();
        Say(ExerciseAidedText());
        return true;
    }
    // Judged as every move is: the verdict the line gave it, from the table on show.
    const TJudgedLine& line = game_.Line();
    if (!journal_ || !line.Judged() || line.Made() == 0 || !(line.End == Board) ||
        !(line.At(line.Made() - 1).Move == move)) {
        exercise_.reset();
        return false;
    }
    const TJudgedMove& judged = line.At(line.Made() - 1);
    const TExerciseAnswer answer{move, judged.Before, judged.After, Now()};
    TLeitnerState state;
    int due = 0;
    try {
        state = journal_->AnswerExercise(exercise_->Position, answer);
        due = journal_->DueCount(Now());
    } catch (const std::exception& error) {
        exercise_.reset();
        JournalFailed(error);
        return true;
    }
    ShowDueCount();
    const int days = BoxDays(state.Box);
    if (answer.Right()) {
        Say(ExerciseRightText(move, days, due));
        return true;
    }
    // Back at the exercise, a best move from there outlined and named.
    const TAdvice advice = Analyse(exercise_->Board, Distances());
    if (advice.Rows.empty()) return true;
    exercise_->Wrong = true;
    exercise_->Best = {advice.Rows.front().From, advice.Rows.front().To};
    const TShownExercise shown = *exercise_;
    if (!StepBack() || !(Board == shown.Board)) ChangePosition(shown.Board);
    exercise_ = shown;
    Repaint();
    Say(ExerciseWrongText(move, shown.Best, days, due));
    return true;
}

std::optional<int> TForm1::DueExercises() {
    if (!journal_) return std::nullopt;
    try {
        return journal_->DueCount(Now());
    } catch (const std::exception& error) {
        JournalFailed(error);
        return std::nullopt;
    }
}

void TForm1::ShowDueCount() {
    const std::optional<int> due = DueExercises();
    CoachPanel->ShowDue(due ? DueCountText(*due) : QString());
}

}  // namespace kvorlan
