#pragma once
// A plot of the progress window, drawn with QPainter in the widget's own coordinates, so that it is
// vector-drawn and sharp at every device pixel ratio: bars of counts over categories, and
// optionally a line of shares (0..1) read against a percent scale on the right.
//
// Qt Charts would draw the same, but it is offered under the GPL-3 only, which would make the
// whole package GPL-3; these few bars and lines are not worth that.
//
// A screen reader reads the plot's name and, as its description, every figure it draws.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace kvorlan {

// A share a category does not have (a game without a move of the player's): no point is drawn.
inline constexpr double NoShare = -1;

struct TPlotData {
    QStringList Categories;        // one label per bar, under the bar
    std::vector<double> Bars;      // one value per category, >= 0
    QString BarsName;              // what a bar counts ("positions")
    std::vector<double> Shares;    // none, or one share 0..1 (or NoShare) per category
    QString SharesName;
    QStringList BarTexts;          // the bars' values as shown to a reader, one per category
    QStringList ShareTexts;        // the shares as shown to a reader
    // What a reader is told instead of every bar, for a plot of too many bars to list.
    QString Summary;
};

class TProgressPlot final : public QWidget {
public:
    explicit TProgressPlot(const QString& name, QWidget* parent = nullptr);

    void SetData(TPlotData data);
    const TPlotData& Data() const { return data_; }

    // The largest value of the bars' scale: `most` rounded up to 1, 2 or 5 times a power of ten.
    static double ScaleTop(double most);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the bars are drawn, within the axes' labels.
    QRectF PlotArea() const;
    // `values` as drawn across `width`: one per value, or one per pixel column when they are more.
    std::vector<double> Columns(const std::vector<double>& values, double width) const;
    void DrawScale(class QPainter& painter, const QRectF& area, double top) const;
    void DrawBars(QPainter& painter, const QRectF& area, double top) const;
    void DrawShares(QPainter& painter, const QRectF& area) const;
    void DrawCategories(QPainter& painter, const QRectF& area) const;
    void DrawLegend(QPainter& painter, const QRectF& area) const;
    QString Description() const;

    TPlotData data_;
};

}  // namespace kvorlan
