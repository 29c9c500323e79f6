/*
 * Serves one two-column table from two separate stores, the moves and the level statistics, with
 * shows_ choosing which of them the view reads. Changes to either store pass through Reshape,
 * which tells the views about added, removed and rewritten rows. The stores outlive a switch, so
 * levels can be shown again after moves without being collected anew.
 */
#include "MoveTableModel.h"

#include <QString>
#include <algorithm>
#include <utility>

#include "WindowAccessible.h"

namespace kvorlan {

namespace {

constexpr int Columns = 2;

}  // namespace

TMoveTableModel::TMoveTableModel(int blankRows, QObject* parent)
    : QAbstractTableModel(parent), blankRows_(blankRows) {}

void TMoveTableModel::ShowMoves(std::vector<TMoveRow> rows) {
    // Counted before the lambda moves the rows away.
    const int count = static_cast<int>(rows.size());
    Reshape(TShows::Moves, count, [&] { moves_ = std::move(rows); });
}

void TMoveTableModel::ShowLevels() { Reshape(TShows::Levels, LevelRows(), [] {}); }

void TMoveTableModel::SetLevel(int level, std::int64_t count) {
    if (level < 1) return;
    const auto row = static_cast<std::size_t>(level - 1);
    // Has to equal what LevelRows() gives after the resize below. With 3 blank rows and no levels
    // yet, level 5 gives 5 rows, and the skipped levels 1 to 4 keep Level 0; a later level 2
    // leaves the count at 5.
    const int rows = std::max(LevelRows(), level);
    Reshape(TShows::Levels, rows, [&] {
        if (row >= levels_.size()) levels_.resize(row + 1);
        levels_[row] = {level, count};
    });
}

void TMoveTableModel::ClearLevels() {
    // Only a table showing levels changes its height, back to the blank rows; otherwise the rows
    // on show don't depend on levels_ and their count stays.
    Reshape(shows_, shows_ == TShows::Levels ? blankRows_ : rowCount(), [this] { levels_.clear(); });
}

int TMoveTableModel::LevelRows() const { return std::max(blankRows_, static_cast<int>(levels_.size())); }

// `rows` must be what rowCount() returns once `change` has run and shows_ is set. Both happen
// between the begin and end calls, as Qt requires of a model whose row count changes. Going from
// 10 rows to 4 removes rows 4 to 9, and from 4 to 10 inserts the same range.
void TMoveTableModel::Reshape(TShows shows, int rows, const std::function<void()>& change) {
    const int before = rowCount();
    // Blank and Moves share their column names, so only entering or leaving Levels renames the
    // header.
    const bool renamed = (shows == TShows::Levels) != (shows_ == TShows::Levels);
    if (rows < before) {
        beginRemoveRows({}, rows, before - 1);
        change();
        shows_ = shows;
        endRemoveRows();
    } else if (rows > before) {
        beginInsertRows({}, before, rows - 1);
        change();
        shows_ = shows;
        endInsertRows();
    } else {
        change();
        shows_ = shows;
    }
    // Sent after the rows have settled, so both corners are valid indexes; with no rows there is
    // no last row to name.
    if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, Columns - 1), {Qt::DisplayRole, Qt::EditRole});
    if (renamed) emit headerDataChanged(Qt::Horizontal, 0, Columns - 1);
}

int TMoveTableModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children: a table model answers 0 for any valid parent.
    if (parent.isValid()) return 0;
    switch (shows_) {
        case TShows::Blank: return blankRows_;
        case TShows::Moves: return static_cast<int>(moves_.size());
        case TShows::Levels: return LevelRows();
    }
    return 0;
}

int TMoveTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Columns; }

QVariant TMoveTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const bool first = index.column() == 0;
    switch (shows_) {
        // Cells never written hold no text at all.
        case TShows::Blank: return {};
        case TShows::Moves: return first ? QString::fromStdString(moves_[row].Move) : QString::number(moves_[row].Score);
        case TShows::Levels: {
            // A level not reached yet shows an empty text.
            if (row >= levels_.size() || levels_[row].Level == 0) return QString();
            return first ? QString::number(levels_[row].Count) : QString::number(levels_[row].Level);
        }
    }
    return {};
}

QVariant TMoveTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Columns)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Until the first build or evaluation the empty table is named as the move table.
    return (shows_ == TShows::Levels ? LevelTableColumnNames() : MoveTableColumnNames()).value(section);
}

Qt::ItemFlags TMoveTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace kvorlan
