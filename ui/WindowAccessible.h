#pragma once
// The window as a screen reader finds it: a frame named after the program, its description what
// the caption shows (the distance of the position on the board, or why there is none).

#include <QAccessibleWidget>
#include <QStringList>

#include "platform/Form.h"

namespace kvorlan {

// The move table as a screen reader names it.
QString MoveTableName();
// The move table's columns as a screen reader names them: the move and the game's total after it.
QStringList MoveTableColumnNames();
// Its columns while it shows a build's levels: the positions first reached at a level, and the level.
QStringList LevelTableColumnNames();

class TWindowAccessible final : public QAccessibleWidget {
public:
    explicit TWindowAccessible(TFormBase* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QString text(QAccessible::Text type) const override;
};

}  // namespace kvorlan
