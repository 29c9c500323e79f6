// The window's position keys: the position copied and pasted as text, practice positions at a
// chosen distance, and the advice hidden and shown.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "DatabaseTexts.h"
#include "Form1.h"
#include "PositionClipboard.h"
#include "puzzle/PositionIndex.h"
#include "PracticeDialog.h"
#include "table/RandomPick.h"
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
    positionActions_.push_back(BindShortcut(*this, RetryShortcut, [this] { RetryPractice(); }));
    positionActions_.push_back(BindShortcut(*this, NextShortcut, [this] { NextPractice(); }));
}

void TForm1::CopyPosition() {
    if (CountPieces(Board) != PieceCount) {
        Say(NothingToCopyText());
        return;
    }
    QGuiApplication::clipboard()->setText(PositionNotation(Board));
}

void TForm1::PastePosition() {
    const QString text = QGuiApplication::clipboard()->text();
    // Refused before it is read, so that no paste keeps the window busy.
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > MaxPastedBytes) {
        Say(TooLongToPasteText());
        return;
    }
    const TPastedPosition pasted = ReadPastedPosition(text);
    if (pasted.Ok) {
        ChangePosition(pasted.Board);
        return;
    }
    // A line, as Ctrl+Shift+C copies one: the start, then its moves.
    const TLineParse line = ParseLineText(bytes.toStdString());
    if (line.Moves.size() > MaxPastedMoves) {
        Say(TooLongToPasteText());
        return;
    }
    if (line.Ok() && !line.Moves.empty()) {
        ReplayLine(line.Position.Board, line.Moves);
        return;
    }
    // After a move or more, a word that is no move is the line's fault; before any, the text is
    // read as a position that went wrong.
    Say(line.Fault == TLineFault::NotAMove && !line.Moves.empty() ? LineFaultText(line) : pasted.Reason);
}

void TForm1::Practise() {
    // Without a sound table there is no distance to draw at.
    if (!HasSoundTable()) {
        Say(NoDatabaseCaption());
        return;
    }
    const std::optional<int> distance = AskPracticeDistance(this, practiceDistance_);
    // The question takes only a distance of PracticeMinDistance..PracticeMaxDistance.
    if (!distance) return;
    practiceDistance_ = *distance;
    StartPractice(*distance);
}

void TForm1::StartPractice(int distance) {
    TPick pick;
    {
        // The whole store is counted for each draw, a fraction of a second on every core; the
        // positions at a distance are not kept, so a draw never reads a count gone stale.
        const TWaitCursor wait;
        pick = PickAtDistance(*Base, distance, PracticeSeed());
    }
    if (pick.Index < 0) {
        Say(NoPracticePositionText(distance));
        return;
    }
    TBoard position;
    IndexToPos(pick.Index, position);
    practicedDistance_ = distance;
    PlayPractice(position);
}

void TForm1::PlayPractice(const TBoard& position) {
    if (game_.Building()) return;
    practiceStart_ = position;
    PlayFrom(position);
}

void TForm1::PlayFrom(const TBoard& position) {
    // A practice is played, not read off the advice: it starts in play mode with the advice hidden.
    if (!game_.AdviceHidden()) ToggleAdvice();
    game_.SetPlayMode(true);
    ShowSidePanel();
    if (!ChangePosition(position)) {
        // The start is on show already: the line starts here afresh.
        game_.SetLine(TJudgedLine::StartingAt(Board, CanJudge() ? game_.Advice().Distance : -1));
        StartRecord();
        Repaint();
    }
}

void TForm1::RetryPractice() {
    if (!practiceStart_) {
        Say(NoPracticeYetText());
        return;
    }
    PlayPractice(*practiceStart_);
}

void TForm1::NextPractice() {
    if (!practicedDistance_) {
        Practise();
        return;
    }
    if (!HasSoundTable()) {
        Say(NoDatabaseCaption());
        return;
    }
    StartPractice(*practicedDistance_);
}

void TForm1::ToggleAdvice() {
    if (game_.SetAdviceHidden(!game_.AdviceHidden()).Kind != TActResult::TKind::Changed) return;
    ShowSidePanel();
    if (game_.AdviceHidden()) DropOutline();
    ShowTable();
    Repaint();
}

}  // namespace kvorlan
