#pragma once
// A table of figures, read-only, whose cells are written only when the view asks for them: ten
// thousand games cost nothing until they are scrolled to.

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class QTableView;
class QWidget;

namespace kvorlan {

class TFigureModel final : public QAbstractTableModel {
public:
    using TCell = std::function<QString(int row, int column)>;

    explicit TFigureModel(QStringList headings, QObject* parent = nullptr);
    // `rows` rows whose cells `cell` writes.
    void Reset(int rows, TCell cell);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList headings_;
    int rows_ = 0;
    TCell cell_;
};

// A view of a new TFigureModel of `headings`, named `name` for a screen reader.
QTableView* MakeFigureTable(const QString& name, const QStringList& headings, QWidget* parent);
// The model of a view MakeFigureTable made.
TFigureModel& FigureModel(QTableView& view);

}  // namespace kvorlan
