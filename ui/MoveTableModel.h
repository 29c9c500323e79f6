#pragma once
// The move table's rows: the advice's moves with their scores, or, while a database is built and
// until the first evaluation after it, the build's level statistics. StringGrid1 shows them.

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <vector>

#include "table/Advice.h"

namespace kvorlan {

class TMoveTableModel final : public QAbstractTableModel {
public:
    // What the table holds.
    enum class TShows {
        Blank,   // the empty rows the window starts with, before any evaluation or build
        Moves,   // one row per move: the move text, then the score
        Levels,  // one row per level, row level - 1: the positions first reached, then the level
    };

    // A table of two columns showing `blankRows` empty rows; the level statistics take at least as
    // many rows, the levels not yet reached left empty.
    TMoveTableModel(int blankRows, QObject* parent);

    TShows Shows() const { return shows_; }
    // Shows `rows`, best first as the advice lists them, one table row each.
    void ShowMoves(std::vector<TMoveRow> rows);
    // The moves shown, or last shown when the table shows levels now.
    const std::vector<TMoveRow>& Moves() const { return moves_; }
    // Shows the level statistics as kept so far.
    void ShowLevels();
    // Keeps `count`, the positions first reached at `level`, and shows the levels; a level below 1
    // is no level and changes nothing.
    void SetLevel(int level, std::int64_t count);
    // Forgets the level statistics, for a new build.
    void ClearLevels();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The columns' names, which the table does not show and a screen reader reads.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Every cell can be selected and none edited.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // One level's row: Level is 0 for a level not reached yet.
    struct TLevelRow {
        int Level = 0;
        std::int64_t Count = 0;
    };

    // The rows the level statistics take.
    int LevelRows() const;
    // Makes `change` to the data and shows `shows` in `rows` rows: rows are added or taken off at
    // the end and the rest are told that they changed, so that the current cell and the selection
    // stay where they were, as they do in a grid whose cells are rewritten.
    void Reshape(TShows shows, int rows, const std::function<void()>& change);

    const int blankRows_;
    TShows shows_ = TShows::Blank;
    std::vector<TMoveRow> moves_;
    std::vector<TLevelRow> levels_;
};

}  // namespace kvorlan
