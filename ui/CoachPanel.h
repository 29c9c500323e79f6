#pragma once
// The coach panel, in the move table's place: the line being played, a row for each move with its
// verdict (and a best move where it lost), the running count, and at the goal corner a summary
// that stays until the line changes. A note (a verdict, a refusal) stands in the panel's note line
// until the next one, and the last line counts the exercises due. Selecting a row, by mouse or
// keys, asks for that move's position to be shown. Two buttons under it ask for the practice's
// start again and for a new one at its distance.

#include <QWidget>

#include "table/LineRecord.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kvorlan {

class TCoachPanel : public QWidget {
    Q_OBJECT

public:
    // The move table's bounds: the panel stands where the table stands.
    static constexpr int PanelLeft = 280, PanelTop = 8, PanelWidth = 113, PanelHeight = 265;

    explicit TCoachPanel(QWidget* parent);

    // Lists `record`: its moves, the count, or the summary once it stands at the goal corner.
    void ShowRecord(const TLineRecord& record);
    // Lists nothing: no judged line is played.
    void Clear();
    // Puts `note` in the note line, where it stays until the next note or record; a screen reader
    // is told of the change.
    void Say(const QString& note);
    // Puts `due`, the count of exercises due, in the panel's last line; a screen reader is told of
    // the change.
    void ShowDue(const QString& due);

    // What the panel shows, for the window and the tests.
    int RowCount() const;
    QString RowText(int row) const;
    QString CountText() const;
    QString NoteText() const;
    QString DueText() const;
    QListWidget* Rows() const { return rows_; }
    QPushButton* RetryButton() const { return retry_; }
    QPushButton* NextButton() const { return next_; }

signals:
    // Row `row` was selected: `position` is where its move was made, `move` the move.
    void PositionChosen(const kvorlan::TBoard& position, const kvorlan::TMove& move);
    // The retry button: the last practice's start again, as Ctrl+R.
    void RetryAsked();
    // The next button: a new position at the last practice's distance, as Ctrl+Shift+N.
    void NextAsked();

private:
    void Announce(QLabel* label, const QString& text);
    void RowSelected(int row);

    QListWidget* rows_;
    QLabel* count_;
    QLabel* note_;
    QLabel* due_;
    QPushButton* retry_;
    QPushButton* next_;
    std::vector<TRecordedMove> listed_;
};

}  // namespace kvorlan
