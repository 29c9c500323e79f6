// The window's play mode: moves made on the board by a press on a piece and one on its target (or
// a drag), each judged from the database; hints; the review of the line played, and the line as
// text.

#include <QGuiApplication>
#include <QClipboard>
#include <QDateTime>
#include <memory>

#include "BoardView.h"
#include "CoachPanel.h"
#include "CoachTexts.h"
#include "ErrorText.h"
#include "ExerciseTexts.h"
#include "Form1.h"
#include "JournalTexts.h"
#include "table/LevelCounts.h"
#include "puzzle/PositionIndex.h"
#include "PositionClipboard.h"
#include "ReviewDialog.h"
#include "Shortcuts.h"
#include "Texts.h"

namespace kvorlan {

void TForm1::BindPlayKeys() {
    positionActions_.push_back(BindShortcut(*this, PlayModeShortcut, [this] { SetPlayMode(!PlayMode()); }));
    positionActions_.push_back(BindShortcut(*this, HintShortcut, [this] { ShowHint(); }));
    positionActions_.push_back(BindShortcut(*this, ReviewShortcut, [this] { ShowReview(); }));
    positionActions_.push_back(BindShortcut(*this, CopyLineShortcut, [this] { CopyLine(); }));
    positionActions_.push_back(BindShortcut(*this, ProgressShortcut, [this] { ShowProgress(); }));
    positionActions_.push_back(BindShortcut(*this, ExercisesShortcut, [this] { ShowExercise(); }));
}

void TForm1::SetPlayMode(bool play) {
    if (session_.SetPlayMode(play).Kind != TActResult::TKind::Changed) return;
    if (!play) CoachPanel->Say(QString());
    SayNotes();
    ShowSidePanel();
    Repaint();
    Say(play ? PlayModeOnText() : PlayModeOffText());
}

void TForm1::SayVerdict() {
    const TJudgedLine& line = Line();
    if (!line.Judged() || line.Made() == 0 || !(line.End == Board)) {
        Say(NotJudgedText());
        return;
    }
    Say(line.Distance() == 0 ? SolvedText(line) : MoveNoteText(line));
}

bool TForm1::PlayBoardMove(const TMove& move) { return TakeAct(session_.Play(move)); }

void TForm1::ScenePlay(TBoardScene& scene) const {
    scene.Picked = PickedCell();
    scene.Hint = {HintFrom(), HintTo()};
    // After a wrong answer, a best move of the exercise, as long as it stands on the board.
    const std::optional<TShownExercise>& exercise = Exercise();
    if (exercise && exercise->Wrong && Board == exercise->Board)
        scene.Answer = {exercise->Best.From, exercise->Best.To};
    scene.NoteLine = NoteLineText();
}

void TForm1::ShowHint() {
    const TActResult hint = session_.Hint();
    SayNotes();
    if (hint.Kind == TActResult::TKind::Refused) {
        SayRefusal(hint);
        return;
    }
    const TMoveRow& best = Advice().Rows.front();
    ShowRecord();
    Repaint();
    Say(Line().HintStage == 1 ? HintPieceText(best.From) : HintMoveText(best.From, best.To));
}

namespace {

// Why the journal failed, as the error it threw says.
QString FailureReason(const std::exception_ptr& failure) {
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return ErrorReason(error);
    } catch (...) {
    }
    return {};
}

}  // namespace

QString TForm1::JournalProblemText() const {
    const TJournalProblem& problem = session_.JournalProblem();
    switch (problem.Kind) {
        case TJournalProblem::TKind::None: return NoJournalText();
        case TJournalProblem::TKind::Unopened: return kvorlan::JournalProblemText(problem.Error);
        case TJournalProblem::TKind::WriteFailed: return JournalWriteFailedText(FailureReason(problem.Failure));
    }
    return NoJournalText();
}

void TForm1::SayNotes() {
    // Saying a note may read the journal again (the count due), which may leave notes of its own.
    for (std::vector<TSessionNote> notes = session_.TakeNotes(); !notes.empty(); notes = session_.TakeNotes())
        for (const TSessionNote& note : notes) switch (note.Kind) {
                case TSessionNote::TKind::JournalUnopened: Say(kvorlan::JournalProblemText(note.Error)); break;
                case TSessionNote::TKind::JournalFailed:
                    CoachPanel->ShowDue(QString());
                    Say(JournalWriteFailedText(FailureReason(note.Failure)));
                    break;
                case TSessionNote::TKind::StartRecord: Say(StartRecordText(note.Record)); break;
                case TSessionNote::TKind::DueChanged: ShowDueCount(); break;
                case TSessionNote::TKind::ExerciseAided: Say(ExerciseAidedText()); break;
                case TSessionNote::TKind::ExerciseRight: Say(ExerciseRightText(note.Move, note.Days, note.Due)); break;
                case TSessionNote::TKind::ExerciseWrong:
                    Say(ExerciseWrongText(note.Move, note.Best, note.Days, note.Due));
                    break;
            }
}

void TForm1::ShowProgress() {
    const bool open = session_.OpenJournalOnce();
    SayNotes();
    if (!open) {
        Say(JournalProblemText());
        return;
    }
    TJournal& journal = *session_.Journal();
    std::vector<std::uint64_t> levels;
    // The table's own histogram only from a sound table.
    if (Base && HasSoundTable()) levels = CountLevels(*Base).Levels;
    if (!progress_) {
        progress_ = new TProgressWindow(journal, levels, this);
        progress_->setWindowFlag(Qt::Window);
        progress_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        progress_->Reload(journal);
    }
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

void TForm1::ShowRecord() {
    if (Record())
        CoachPanel->ShowRecord(*Record());
    else
        CoachPanel->Clear();
}

void TForm1::ShowSidePanel() {
    StringGrid1->setVisible(!AdviceHidden());
    CoachPanel->setVisible(PlayMode() && AdviceHidden());
    // Exercises fall due as time goes by, and another window or the terminal tool answers them.
    if (Journal()) ShowDueCount();
}

void TForm1::GoToRecordedPosition(const TBoard& position) { TakeAct(session_.GoToRecordedPosition(position)); }

void TForm1::ShowReview() {
    if (!Line().Judged()) {
        Say(NoLineText());
        return;
    }
    if (!review_) {
        review_ = new TReviewDialog(this, {[this] { StepBack(); }, [this] { StepForward(); }, [this] { CopyLine(); }});
        review_->setAttribute(Qt::WA_DeleteOnClose);
    }
    UpdateReview();
    review_->show();
    review_->raise();
    review_->activateWindow();
}

void TForm1::UpdateReview() {
    if (!review_) return;
    // Stepping back through the line listed keeps it listed; any other line replaces it.
    const TJudgedLine& listed = review_->Listed();
    const TJudgedLine& line = Line();
    const bool part = line.Judged() && listed.Judged() && listed.Extends(line);
    review_->Show(part ? listed : line, line.Made());
}

void TForm1::CopyLine() {
    const TJudgedLine& line = Line();
    if (CountPieces(line.Start) != PieceCount) {
        Say(NothingToCopyText());
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(FormatLine(line.Start, line.MoveList())));
}

}  // namespace kvorlan
