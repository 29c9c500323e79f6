#pragma once
// The review of a played line: a window beside the main one listing every move with the distance
// before and after it and its verdict, and the totals. The row of the move that led to the
// position shown is current, so the history's back and forward keys step through the line.

#include <QDialog>
#include <functional>

#include "table/JudgedLine.h"

class QLabel;
class QTableWidget;

namespace kvorlan {

// What the review asks of the main window.
struct TReviewActions {
    std::function<void()> Back;     // one history step back
    std::function<void()> Forward;  // one history step forward
    std::function<void()> Copy;     // copy the line as text
};

class TReviewDialog final : public QDialog {
public:
    TReviewDialog(QWidget* owner, TReviewActions actions);

    // Turns the review's own keys (stepping through the line, copying it) off or on again: off
    // while a build owns the board.
    void SetKeysEnabled(bool enabled);

    // Lists `line` when it is not the one listed, and makes the row of move `shown` (its count
    // of moves, 0 at the start) current.
    void Show(const TJudgedLine& line, int shown);

    // The line listed.
    const TJudgedLine& Listed() const { return listed_; }
    // The table of moves: one row per move, columns move, before, after, verdict.
    const QTableWidget& Table() const { return *table_; }
    // The totals under it.
    QString Totals() const;

private:
    void List(const TJudgedLine& line);

    TReviewActions actions_;
    QTableWidget* table_ = nullptr;
    QLabel* totals_ = nullptr;
    TJudgedLine listed_;
};

}  // namespace kvorlan
