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
    positionActions_.push_back(BindShortcut(*this, PlayModeShortcut, [this] { SetPlayMode(!game_.PlayMode()); }));
    positionActions_.push_back(BindShortcut(*this, HintShortcut, [this] { ShowHint(); }));
    positionActions_.push_back(BindShortcut(*this, ReviewShortcut, [this] { ShowReview(); }));
    positionActions_.push_back(BindShortcut(*this, CopyLineShortcut, [this] { CopyLine(); }));
    positionActions_.push_back(BindShortcut(*this, ProgressShortcut, [this] { ShowProgress(); }));
    positionActions_.push_back(BindShortcut(*this, ExercisesShortcut, [this] { ShowExercise(); }));
}

void TForm1::SetPlayMode(bool play) {
    if (game_.SetPlayMode(play).Kind != TActResult::TKind::Changed) return;
    if (!play) CoachPanel->Say(QString());
    // A position set up and played from: its line is journalled from here.
    if (play && record_ && record_->Moves().empty() && !journalGame_) StartJournalGame();
    ShowSidePanel();
    Repaint();
    Say(play ? PlayModeOnText() : PlayModeOffText());
}

bool TForm1::CanJudge() const { return HasSoundTable() && TableAdvisesBoard(); }

void TForm1::SayVerdict() {
    const TJudgedLine& line = game_.Line();
    if (!line.Judged() || line.Made() == 0 || !(line.End == Board)) {
        Say(NotJudgedText());
        return;
    }
    Say(line.Distance() == 0 ? SolvedText(line) : MoveNoteText(line));
}

bool TForm1::PlayBoardMove(const TMove& move) { return TakeAct(game_.Play(move)); }

void TForm1::ScenePlay(TBoardScene& scene) const {
    scene.Picked = game_.Picked();
    scene.Hint = {HintFrom(), HintTo()};
    // After a wrong answer, a best move of the exercise, as long as it stands on the board.
    if (exercise_ && exercise_->Wrong && Board == exercise_->Board)
        scene.Answer = {exercise_->Best.From, exercise_->Best.To};
    scene.NoteLine = NoteLineText();
}

void TForm1::ShowHint() {
    const TActResult hint = game_.Hint(CanJudge());
    if (hint.Kind == TActResult::TKind::Refused) {
        SayRefusal(hint);
        return;
    }
    const TMoveRow& best = game_.Advice().Rows.front();
    // A hint where the line was gone back to: the player goes on from there.
    if (record_ && !(record_->End() == Board)) FollowRecord(false, false);
    if (record_ && record_->End() == Board && record_->Hint(game_.Line().HintStage) > 0) {
        // The hint names the best move from here: as a move of the record, not played.
        TRecordedMove named;
        named.Best = {best.From, best.To};
        named.DistanceBefore = game_.Advice().Distance;
        named.DistanceAfter = best.Score - 1;
        JournalEvent(TEventKind::Hint, named, Board);
    }
    ShowRecord();
    Repaint();
    Say(game_.Line().HintStage == 1 ? HintPieceText(best.From) : HintMoveText(best.From, best.To));
}

void TForm1::FollowRecord(bool moved, bool adviceOnShow) {
    const TJudgedLine& line = game_.Line();
    if (!record_ || !line.Judged() || !(record_->Start() == line.Start)) {
        StartRecord();
        return;
    }
    // The moves that stand and are still the line's stay; those after them were taken back.
    std::vector<TRecordedMove> standing;
    for (const TRecordedMove& made : record_->Moves())
        if (!made.TakenBack) standing.push_back(made);
    // The move just made is a new one, also where it repeats a move taken back with Ctrl+Z.
    const int kept = line.Made() - (moved ? 1 : 0);
    std::size_t common = 0;
    while (common < standing.size() && static_cast<int>(common) < kept &&
           standing[common].Move == line.At(static_cast<int>(common)).Move)
        ++common;
    for (std::size_t k = common; k < standing.size(); ++k) {
        record_->TakeBack();
        const TRecordedMove& undone = standing[standing.size() - 1 - (k - common)];
        JournalEvent(TEventKind::TakeBack, undone, undone.Before);
    }
    // The line's moves beyond them: the last one the move just made, the others made again with
    // the history's forward key, each by whoever made it first.
    for (int k = static_cast<int>(common); k < line.Made(); ++k) {
        const TMove& next = line.At(k).Move;
        TMoveMaker maker = nextMaker_;
        bool onShow = adviceOnShow;
        if (!moved || k + 1 < line.Made()) {
            maker = TMoveMaker::Player;
            for (const TRecordedMove& made : record_->Moves())
                if (made.TakenBack && made.Move == next && made.Before == record_->End()) {
                    maker = made.Shown ? TMoveMaker::Advice : TMoveMaker::Player;
                    onShow = made.AdviceOnShow;
                }
        }
        if (!record_->Play(next, maker, onShow)) {
            StartRecord();
            return;
        }
        const TRecordedMove& made = record_->Moves().back();
        JournalEvent(made.Shown ? TEventKind::Shown : TEventKind::Move, made, made.Before);
    }
    if (record_->End() == GoalBoard()) EndJournalGame();
    ShowRecord();
}

void TForm1::StartRecord() {
    EndJournalGame();
    record_.reset();
    const TJudgedLine& line = game_.Line();
    if (line.Judged() && HasSoundTable()) {
        recordBase_ = std::make_unique<THufSource>(*Base);
        record_.emplace(line.Start, *recordBase_);
        if (!record_->Judged()) record_.reset();
    }
    if (record_) {
        StartJournalGame();
        // A line that reached the board some other way (a pasted line) is the player's own.
        for (int k = 0; k < line.Made(); ++k)
            if (record_->Play(line.At(k).Move, TMoveMaker::Player, !game_.AdviceHidden()))
                JournalEvent(TEventKind::Move, record_->Moves().back(), record_->Moves().back().Before);
    }
    ShowRecord();
}

bool TForm1::OpenJournalOnce() {
    if (!journalTried_ && !JournalPath.empty()) {
        journalTried_ = true;
        TJournalOpen opened = OpenJournal(JournalPath);
        journal_ = std::move(opened.Journal);
        // Said once; the window goes on without the journal, which stays as it is.
        if (!journal_) {
            journalProblem_ = JournalProblemText(opened.Error);
            Say(journalProblem_);
        }
        ShowDueCount();
    }
    return journal_ != nullptr;
}

namespace {

std::int64_t Now() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

void TForm1::StartJournalGame() {
    // An exercise is answered in the journal's exercises, not played as a game.
    if (exercise_ && exercise_->Board == record_->Start()) return;
    const bool practice = practiceStart_ && *practiceStart_ == record_->Start();
    if (!practice && !game_.PlayMode()) return;
    if (!OpenJournalOnce()) return;
    const std::int32_t start = PosToIndex(record_->Start());
    try {
        const TStartRecord before = journal_->Record(start);
        journalGame_ = journal_->StartGame(start, record_->StartDistance(),
                                           practice ? TGameOrigin::Practice : TGameOrigin::SetUp, Now());
        if (practice && before.Games > 0) Say(StartRecordText(before));
    } catch (const std::exception& error) {
        JournalFailed(error);
    }
}

void TForm1::JournalFailed(const std::exception& error) {
    // A journal that fails a write is set aside for the rest of the session.
    journal_.reset();
    journalGame_.reset();
    journalProblem_ = JournalWriteFailedText(ErrorReason(error));
    CoachPanel->ShowDue(QString());
    Say(journalProblem_);
}

void TForm1::JournalEvent(TEventKind kind, const TRecordedMove& move, const TBoard& at) {
    if (!journal_ || !journalGame_) return;
    TJournalEvent event;
    event.Kind = kind;
    event.Move = kind == TEventKind::Hint ? move.Best : move.Move;
    event.Position = PosToIndex(at);
    event.Before = move.DistanceBefore;
    event.After = move.DistanceAfter;
    event.At = Now();
    try {
        journal_->AddEvent(*journalGame_, event);
    } catch (const std::exception& error) {
        JournalFailed(error);
        return;
    }
    // A move that lost is an exercise from now on.
    if (event.Lost() > 0) ShowDueCount();
}

void TForm1::EndJournalGame() {
    if (!journalGame_) return;
    const std::int64_t game = *journalGame_;
    journalGame_.reset();
    if (!journal_) return;
    try {
        journal_->EndGame(game, Now());
    } catch (const std::exception&) {
        journal_.reset();
    }
}

void TForm1::ShowProgress() {
    if (!OpenJournalOnce()) {
        Say(journalProblem_.isEmpty() ? NoJournalText() : journalProblem_);
        return;
    }
    std::vector<std::uint64_t> levels;
    // The table's own histogram only from a sound table.
    if (Base && HasSoundTable()) levels = CountLevels(*Base).Levels;
    if (!progress_) {
        progress_ = new TProgressWindow(*journal_, levels, this);
        progress_->setWindowFlag(Qt::Window);
        progress_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        progress_->Reload(*journal_);
    }
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

void TForm1::ShowRecord() {
    if (replaying_) return;
    if (record_)
        CoachPanel->ShowRecord(*record_);
    else
        CoachPanel->Clear();
}

void TForm1::ShowSidePanel() {
    StringGrid1->setVisible(!game_.AdviceHidden());
    CoachPanel->setVisible(game_.PlayMode() && game_.AdviceHidden());
    // Exercises fall due as time goes by, and another window or the terminal tool answers them.
    if (journal_) ShowDueCount();
}

void TForm1::GoToRecordedPosition(const TBoard& position) {
    if (!record_) return;
    const TBoard start = record_->Start();
    const auto found = [&] { return Board == position && game_.Line().Start == start; };
    if (found()) return;
    // The history holds the line's positions: behind the one shown, or ahead of it after a step
    // back.
    const std::size_t from = history_.Current();
    while (history_.CanGoBack()) {
        ShowStep(history_.Back());
        if (found()) return;
    }
    while (history_.Current() < from) ShowStep(history_.Forward());
    while (history_.CanGoForward()) {
        ShowStep(history_.Forward());
        if (found()) return;
    }
    while (history_.Current() > from) ShowStep(history_.Back());
}

void TForm1::ShowReview() {
    if (!game_.Line().Judged()) {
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
    const TJudgedLine& line = game_.Line();
    const bool part = line.Judged() && listed.Judged() && listed.Extends(line);
    review_->Show(part ? listed : line, line.Made());
}

void TForm1::CopyLine() {
    const TJudgedLine& line = game_.Line();
    if (CountPieces(line.Start) != PieceCount) {
        Say(NothingToCopyText());
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(FormatLine(line.Start, line.MoveList())));
}

void TForm1::ReplayLine(const TBoard& start, const std::vector<TMove>& moves) {
    auto list = std::make_unique<TSuccessorList>();
    const TPlayedLine played = PlayLine(start, moves, *list);
    if (!played.Legal()) {
        const TMove& move = moves[static_cast<std::size_t>(played.IllegalMove)];
        Say(IllegalLineMoveText(played.IllegalMove + 1, move, played.Fault));
        return;
    }
    if (!ChangePosition(start)) {
        // The start is on show already: the line starts here afresh, and so does its record.
        game_.SetLine(TJudgedLine::StartingAt(Board, CanJudge() ? game_.Advice().Distance : -1));
        StartRecord();
    }
    // Each move is one history step, judged and recorded as if played on the board; the widgets
    // are left alone until the end, so that the replay costs the same for every move, however long
    // the line.
    replaying_ = true;
    for (std::size_t k = 0; k < moves.size(); ++k) ShowPosition(played.Positions[k + 1], &moves[k]);
    replaying_ = false;
    ShowCaption(caption_);
    ShowTable();
    ShowRecord();
    Repaint();
    UpdateReview();
    if (game_.PlayMode()) SayVerdict();
}

void TForm1::RecordReplayed(const TMove& move, bool adviceOnShow, const TAdvice& before) {
    const TJudgedLine& line = game_.Line();
    // The record holds the line's moves but this one, as the replay started it: the move is the
    // next. Anything else (the line restarted where the table could not judge it) is followed the
    // general way.
    const bool next = record_ && line.Judged() && record_->Start() == line.Start &&
                      record_->Moves().size() + 1 == static_cast<std::size_t>(line.Made());
    if (!next || !record_->Play(move, nextMaker_, adviceOnShow, &before)) {
        FollowRecord(true, adviceOnShow);
        return;
    }
    const TRecordedMove& made = record_->Moves().back();
    JournalEvent(TEventKind::Move, made, made.Before);
    if (record_->End() == GoalBoard()) EndJournalGame();
}

}  // namespace kvorlan
