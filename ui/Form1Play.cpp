// The window's play mode: moves made on the board by a press on a piece and one on its target (or
// a drag), each judged from the database; hints; the review of the line played, and the line as
// text.

#include <QGuiApplication>
#include <QClipboard>
#include <memory>

#include "BoardView.h"
#include "CoachTexts.h"
#include "Form1.h"
#include "PositionClipboard.h"
#include "ReviewDialog.h"
#include "Shortcuts.h"
#include "Texts.h"

namespace kvorlan {

namespace {

// Where the mode's mark stands: under the file labels, clear of the board and the table.
constexpr int PlayMarkLeft = 10;
constexpr int PlayMarkTop = 271;

}  // namespace

void TForm1::BindPlayKeys() {
    positionActions_.push_back(BindShortcut(*this, PlayModeShortcut, [this] { SetPlayMode(!game_.PlayMode()); }));
    positionActions_.push_back(BindShortcut(*this, HintShortcut, [this] { ShowHint(); }));
    positionActions_.push_back(BindShortcut(*this, ReviewShortcut, [this] { ShowReview(); }));
    positionActions_.push_back(BindShortcut(*this, CopyLineShortcut, [this] { CopyLine(); }));
}

void TForm1::SetPlayMode(bool play) {
    if (game_.SetPlayMode(play).Kind != TActResult::TKind::Changed) return;
    Repaint();
    Say(play ? PlayModeOnText() : PlayModeOffText());
}

bool TForm1::CanJudge() const { return HasSoundTable() && TableAdvisesBoard(); }

void TForm1::FollowLine(const TBoard& before, int distanceBefore, bool judgedBefore, const TMove* move) {
    const bool judged = CanJudge();
    if (move && judgedBefore && judged && line_.Judged() && line_.End == before) {
        line_.Add(*move, Board, distanceBefore, advice_.Distance);
        return;
    }
    line_ = TJudgedLine::StartingAt(Board, judged ? advice_.Distance : -1);
}

void TForm1::SayVerdict() {
    if (!line_.Judged() || line_.Made() == 0 || !(line_.End == Board)) {
        Say(NotJudgedText());
        return;
    }
    Say(line_.Distance() == 0 ? SolvedText(line_) : MoveNoteText(line_));
}

void TForm1::MouseUp(Qt::MouseButton button, int x, int y) {
    if (button != Qt::RightButton) TakeAct(game_.Release(BoardCellAt(x, y)));
}

bool TForm1::PlayBoardMove(const TMove& move) { return TakeAct(game_.Play(move)); }

void TForm1::PaintPlay() {
    if (game_.Picked() >= 0) DrawSquareOutline(Canvas, BoardLeft, BoardTop, game_.Picked(), CellSize);
    if (HintFrom() >= 0) DrawSquareOutline(Canvas, BoardLeft, BoardTop, HintFrom(), CellSize);
    if (HintTo() >= 0) DrawSquareOutline(Canvas, BoardLeft, BoardTop, HintTo(), CellSize);
    if (!game_.PlayMode()) return;
    const TColor brush = Canvas.BrushColor;
    Canvas.BrushColor = Color;
    Canvas.TextOut(PlayMarkLeft, PlayMarkTop, PlayModeMark(line_));
    Canvas.BrushColor = brush;
}

int TForm1::HintFrom() const {
    return line_.HintStage >= 1 && line_.End == Board && TableAdvisesBoard() && !advice_.Rows.empty()
               ? advice_.Rows.front().From
               : -1;
}

int TForm1::HintTo() const { return line_.HintStage >= 2 && HintFrom() >= 0 ? advice_.Rows.front().To : -1; }

void TForm1::ShowHint() {
    if (Board == GoalBoard()) {
        Say(GoalReachedText());
        return;
    }
    if (!CanJudge() || advice_.Rows.empty() || !(line_.End == Board)) {
        Say(NoHintText());
        return;
    }
    if (line_.HintStage < 2) {
        ++line_.HintStage;
        ++line_.Hints;
    }
    const TMoveRow& best = advice_.Rows.front();
    Repaint();
    Say(line_.HintStage == 1 ? HintPieceText(best.From) : HintMoveText(best.From, best.To));
}

void TForm1::ShowReview() {
    if (!line_.Judged()) {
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
    const bool part = line_.Judged() && listed.Judged() && listed.Extends(line_);
    review_->Show(part ? listed : line_, line_.Made());
}

void TForm1::CopyLine() {
    if (CountPieces(line_.Start) != PieceCount) {
        Say(NothingToCopyText());
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(FormatLine(line_.Start, line_.MoveList())));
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
        // The start is on show already: the line starts here afresh.
        line_ = TJudgedLine::StartingAt(Board, CanJudge() ? advice_.Distance : -1);
    }
    for (std::size_t k = 0; k < moves.size(); ++k) ShowPosition(played.Positions[k + 1], &moves[k]);
}

}  // namespace kvorlan
