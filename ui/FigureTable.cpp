#include "FigureTable.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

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

namespace {

// Sizes each column of `view` to its heading and the cells of the first and the last rows: the
// widest figures stand there (numbers grow down a list), and a journal of ten thousand games is
// not measured row by row.
void FitColumns(QTableView& view) {
    constexpr int Sample = 50;
    const QAbstractItemModel& model = *view.model();
    const int rows = model.rowCount();
    QHeaderView& header = *view.horizontalHeader();
    for (int column = 0; column < model.columnCount(); ++column) {
        int width = header.sectionSizeHint(column);
        for (int row = 0; row < rows; ++row) {
            if (row == Sample && rows > 2 * Sample) row = rows - Sample;
            width = std::max(width, view.sizeHintForIndex(model.index(row, column)).width());
        }
        // The grid line takes a pixel of the column, as the view's own sizing allows for.
        header.resizeSection(column, width + (view.showGrid() ? 1 : 0));
    }
}

}  // namespace

QTableView* MakeFigureTable(const QString& name, const QStringList& headings, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setModel(new TFigureModel(headings, view));
    view->setAccessibleName(name);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->setWordWrap(false);
    view->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [view] { FitColumns(*view); });
    // Rows of one height, so that the view never measures ten thousand rows to lay them out.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return view;
}

TFigureModel& FigureModel(QTableView& view) { return *static_cast<TFigureModel*>(view.model()); }

}  // namespace kvorlan
