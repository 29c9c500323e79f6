// The window's position keys: the position copied and pasted as text, practice positions at a
// chosen distance, and the advice hidden and shown.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "Form1.h"
#include "PositionClipboard.h"
#include "PositionIndex.h"
#include "PracticeDialog.h"
#include "RandomPick.h"
#include "Shortcuts.h"

namespace kvorlan {

namespace {

// The wait cursor for the lifetime of the object.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

}  // namespace

void TForm1::BindPositionKeys() {
    positionActions_.push_back(BindShortcut(*this, CopyShortcut, [this] { CopyPosition(); }));
    positionActions_.push_back(BindShortcut(*this, PasteShortcut, [this] { PastePosition(); }));
    positionActions_.push_back(BindShortcut(*this, PracticeShortcut, [this] { Practise(); }));
    positionActions_.push_back(BindShortcut(*this, AdviceShortcut, [this] { ToggleAdvice(); }));
}

void TForm1::CopyPosition() {
    if (CountPieces(Board) != PieceCount) {
        Say(NothingToCopyText());
        return;
    }
    QGuiApplication::clipboard()->setText(PositionNotation(Board));
}

void TForm1::PastePosition() {
    const TPastedPosition pasted = ReadPastedPosition(QGuiApplication::clipboard()->text());
    if (!pasted.Ok) {
        Say(pasted.Reason);
        return;
    }
    ChangePosition(pasted.Board);
}

void TForm1::Practise() {
    const std::optional<int> distance = AskPracticeDistance(this, practiceDistance_);
    // The question's number field keeps the answer within PracticeMinDistance..PracticeMaxDistance.
    if (!distance) return;
    practiceDistance_ = *distance;
    TPick pick;
    if (HasSoundTable()) {
        // The whole store is counted for each draw, a fraction of a second on every core; the
        // positions at a distance are not kept, so a draw never reads a count gone stale.
        const TWaitCursor wait;
        pick = PickAtDistance(*Base, *distance, PracticeSeed());
    }
    if (pick.Index < 0) {
        Say(NoPracticePositionText(*distance));
        return;
    }
    TBoard position;
    IndexToPos(pick.Index, position);
    ChangePosition(position);
}

void TForm1::ToggleAdvice() {
    adviceHidden_ = !adviceHidden_;
    StringGrid1->setVisible(!adviceHidden_);
    if (adviceHidden_) DropOutline();
    Repaint();
}

}  // namespace kvorlan
