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
    const QByteArray bytes = QGuiApplication::clipboard()->text().toUtf8();
    const TPasteResult pasted = session_.Paste(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    switch (pasted.Kind) {
        case TPasteResult::TKind::Building:
        case TPasteResult::TKind::OnShow: return;
        case TPasteResult::TKind::TooLong: Say(TooLongToPasteText()); return;
        case TPasteResult::TKind::NoPosition: Say(PastedPositionFaultText(pasted.Position)); return;
        case TPasteResult::TKind::BadLine: Say(LineFaultText(pasted.Line)); return;
        case TPasteResult::TKind::IllegalMove: {
            const int k = pasted.Played.IllegalMove;
            Say(IllegalLineMoveText(k + 1, pasted.Line.Moves[static_cast<std::size_t>(k)], pasted.Played.Fault));
            return;
        }
        case TPasteResult::TKind::Position: {
            TSessionResult shown;
            shown.Act.Kind = TActResult::TKind::Position;
            ShowChange(shown);
            return;
        }
        case TPasteResult::TKind::Line: {
            // The line is drawn once, at its end.
            TSessionResult shown;
            shown.Act.Kind = TActResult::TKind::Position;
            ShowChange(shown);
            if (PlayMode()) SayVerdict();
            return;
        }
    }
}

void TForm1::Practise() {
    // Without a sound table there is no distance to draw at.
    if (!HasSoundTable()) {
        Say(NoDatabaseCaption());
        return;
    }
    const std::optional<int> distance = AskPracticeDistance(this, session_.PracticeDistance());
    // The question takes only a distance of PracticeMinDistance..PracticeMaxDistance.
    if (!distance) return;
    session_.SetPracticeDistance(*distance);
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
    const TSessionResult started = session_.StartPractice(pick.Index, distance);
    if (started.Act.Kind == TActResult::TKind::Refused && started.Act.Reason == TRefusal::NoPracticePosition) {
        Say(NoPracticePositionText(distance));
        return;
    }
    ShowPlayFrom(started);
}

void TForm1::ShowPlayFrom(const TSessionResult& result) {
    if (result.Act.Kind == TActResult::TKind::Refused) {
        SayRefusal(result.Act);
        return;
    }
    ShowSidePanel();
    if (result.Shown()) {
        ShowChange(result);
        return;
    }
    // The start was on show already: its line starts afresh.
    DropOutline();
    ShowTable();
    ShowRecord();
    Repaint();
    SayNotes();
}

void TForm1::RetryPractice() { ShowPlayFrom(session_.RetryPractice()); }

void TForm1::NextPractice() {
    if (!session_.PracticedDistance()) {
        Practise();
        return;
    }
    if (!HasSoundTable()) {
        Say(NoDatabaseCaption());
        return;
    }
    StartPractice(*session_.PracticedDistance());
}

void TForm1::ToggleAdvice() {
    if (session_.SetAdviceHidden(!AdviceHidden()).Kind != TActResult::TKind::Changed) return;
    ShowSidePanel();
    if (AdviceHidden()) DropOutline();
    ShowTable();
    Repaint();
}

}  // namespace kvorlan
