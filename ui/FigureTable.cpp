#include "FigureTable.h"

#include <QHeaderView>
#include <QTableView>

namespace kvorlan {

TFigureModel::TFigureModel(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), headings_(std::move(headings)) {}

void TFigureModel::Reset(int rows, TCell cell) {
    beginResetModel();
    rows_ = rows;
    cell_ = std::move(cell);
    endResetModel();
}

int TFigureModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TFigureModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headings_.size());
}

QVariant TFigureModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !cell_) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return cell_(index.row(), index.column());
    // Figures line up on the right, digit under digit.
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TFigureModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
    return headings_.value(section);
}

QTableView* MakeFigureTable(const QString& name, const QStringList& headings, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setModel(new TFigureModel(headings, view));
    view->setAccessibleName(name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    // Columns sized from the rows in sight and a few more, not from every row of a long journal.
    view->horizontalHeader()->setResizeContentsPrecision(100);
    // Rows of one height, so that the view never measures ten thousand rows to lay them out.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return view;
}

TFigureModel& FigureModel(QTableView& view) { return *static_cast<TFigureModel*>(view.model()); }

}  // namespace kvorlan
