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

void TForm1::SayVerdict() {
    const TJudgedLine& line = game_.Line();
    if (!line.Judged() || line.Made() == 0 || !(line.End == Board)) {
        Say(NotJudgedText());
        return;
    }
    Say(line.Distance() == 0 ? SolvedText(line) : MoveNoteText(line));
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
    Canvas.TextOut(PlayMarkLeft, PlayMarkTop, PlayModeMark(game_.Line()));
    Canvas.BrushColor = brush;
}

void TForm1::ShowHint() {
    const TActResult hint = game_.Hint(CanJudge());
    if (hint.Kind == TActResult::TKind::Refused) {
        SayRefusal(hint);
        return;
    }
    const TMoveRow& best = game_.Advice().Rows.front();
    Repaint();
    Say(game_.Line().HintStage == 1 ? HintPieceText(best.From) : HintMoveText(best.From, best.To));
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
        // The start is on show already: the line starts here afresh.
        game_.SetLine(TJudgedLine::StartingAt(Board, CanJudge() ? game_.Advice().Distance : -1));
    }
    for (std::size_t k = 0; k < moves.size(); ++k) ShowPosition(played.Positions[k + 1], &moves[k]);
}

}  // namespace kvorlan
