/*
 * Paints bars with an optional line of shares over them and gives a screen reader the same figures
 * as text. SetData stores the data, renews the description and asks for a repaint; paintEvent then
 * works out the area and the top of the scale once and hands them to the drawing methods, so that
 * grid, bars and labels agree. Bars, shares and categories each divide the same width by their own
 * count, so they line up only when the counts are equal. Long series are thinned by Columns before
 * they are drawn.
 */
#include "ProgressPlot.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QPalette>
#include <algorithm>
#include <cmath>

#include "ProgressTexts.h"
#include "Texts.h"

namespace kvorlan {

namespace {

// This counts the intervals, so five lines are drawn, and the share scale reads 0, 25, 50, 75 and
// 100 percent.
constexpr int ScaleLines = 4;
const QColor BarColour(70, 110, 170);
const QColor ShareColour(200, 90, 40);

// A scale value as the window's language writes it, whole or with one decimal.
QString ScaleText(double value) {
    // Whole values are grouped and the others get a decimal: a top of 50 is labelled 0, 12.5, 25,
    // 37.5 and 50. The cast needs a value that is not negative.
    if (value == std::floor(value)) return GroupedCount(static_cast<std::uint64_t>(value));
    return OneDecimalText(value);
}

// A plot is a chart to a screen reader, which reads its name and description.
QAccessibleInterface* ChartFactory(const QString&, QObject* object) {
    // The object is tested by its type because the class declares no Q_OBJECT, so its class name
    // is that of QWidget. Null for other objects leaves them to Qt's other factories.
    if (auto* plot = dynamic_cast<TProgressPlot*>(object)) return new QAccessibleWidget(plot, QAccessible::Chart);
    return nullptr;
}

}  // namespace

TProgressPlot::TProgressPlot(const QString& name, QWidget* parent) : QWidget(parent) {
    // The static initialiser runs once in the process, with the first plot, so further plots do
    // not install the factory again.
    static const bool chartsInstalled = [] {
        QAccessible::installFactory(ChartFactory);
        return true;
    }();
    (void)chartsInstalled;
    setAccessibleName(name);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Reachable with Tab, so that a screen reader can be brought to the plot's figures.
    setFocusPolicy(Qt::TabFocus);
}

void TProgressPlot::SetData(TPlotData data) {
    data_ = std::move(data);
    // Description reads data_, so the new data must be stored first.
    setAccessibleDescription(Description());
    update();
}

double TProgressPlot::ScaleTop(double most) {
    // An empty or all-zero plot gets the scale 0..1, which keeps log10 away from zero and DrawBars
    // from dividing by zero.
    if (most <= 0) return 1;
    // The power of ten at or below the value: 37 gives 10, and of 10, 20 and 50 the first that
    // reaches 37 is 50. For 700 the power is 100 and only the last step, 1000, is enough.
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= most) return step * power;
    // Only rounding in log10 or pow can bring a finite value this far.
    return 10 * power;
}

QSize TProgressPlot::sizeHint() const { return {560, 280}; }
QSize TProgressPlot::minimumSizeHint() const { return {240, 160}; }

QRectF TProgressPlot::PlotArea() const {
    const QFontMetricsF metrics(font());
    // The left margin is sized for a fixed nine-digit number, not for the data, so the plot does
    // not shift when the data changes.
    const double left = metrics.horizontalAdvance(GroupedCount(100'000'000)) + 8;
    const double right = data_.Shares.empty() ? 12 : metrics.horizontalAdvance(PercentText(1.0)) + 10;
    const double line = metrics.height();
    // The 1.6 lines above hold the legend and the 1.5 below the category labels. In a very small
    // widget the size can fall to zero or less, which paintEvent checks.
    return QRectF(left, line * 1.6, width() - left - right, height() - line * 1.6 - line * 1.5);
}

void TProgressPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRectF area = PlotArea();
    if (area.width() <= 0 || area.height() <= 0) return;
    // The scale is taken from the full data, not from the thinned columns; a mean cannot exceed
    // the largest value, so no bar leaves the area.
    const double most = data_.Bars.empty() ? 0 : *std::max_element(data_.Bars.begin(), data_.Bars.end());
    const double top = ScaleTop(most);
    DrawScale(painter, area, top);
    DrawBars(painter, area, top);
    if (!data_.Shares.empty()) DrawShares(painter, area);
    DrawCategories(painter, area);
    DrawLegend(painter, area);
}

void TProgressPlot::DrawScale(QPainter& painter, const QRectF& area, double top) const {
    const QColor text = palette().color(QPalette::Text);
    QColor grid = text;
    grid.setAlphaF(0.18);
    const QFontMetricsF metrics(font());
    for (int k = 0; k <= ScaleLines; ++k) {
        const double y = area.bottom() - area.height() * k / ScaleLines;
        // A pen of width 0 is cosmetic: one device pixel wide at every pixel ratio.
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(text);
        const QRectF left(0, y - metrics.height() / 2, area.left() - 5, metrics.height());
        painter.drawText(left, Qt::AlignRight | Qt::AlignVCenter, ScaleText(top * k / ScaleLines));
        if (data_.Shares.empty()) continue;
        const QRectF right(area.right() + 5, y - metrics.height() / 2, width() - area.right(), metrics.height());
        painter.setPen(ShareColour);
        painter.drawText(right, Qt::AlignLeft | Qt::AlignVCenter, PercentText(double(k) / ScaleLines));
    }
    painter.setPen(QPen(text, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
}

std::vector<double> TProgressPlot::Columns(const std::vector<double>& values, double width) const {
    // More values than the screen has pixel columns (ten thousand games): each column drawn is the
    // mean of the values that fall on it, those it has (not NoShare), so that a painting costs the
    // pixels, not the games.
    const std::size_t n = values.size();
    // Columns are counted in device pixels: a width of 500 at ratio 2 gives 1000. At least one is
    // kept, so the divisions below are defined.
    const auto pixels = static_cast<std::size_t>(std::max(1.0, std::floor(width * devicePixelRatioF())));
    if (n <= pixels) return values;
    std::vector<double> columns(pixels);
    for (std::size_t c = 0; c < pixels; ++c) {
        // Neighbouring ranges meet without gap or overlap: 10 values on 4 columns give 0..2, 2..5,
        // 5..7 and 7..10, the end excluded.
        const std::size_t from = c * n / pixels, to = std::max(from + 1, (c + 1) * n / pixels);
        double sum = 0;
        int held = 0;
        for (std::size_t i = from; i < to; ++i) {
            if (values[i] < 0) continue;
            sum += values[i];
            ++held;
        }
        // A column whose values are all missing stays missing, so the line breaks there instead of
        // falling to zero.
        columns[c] = held > 0 ? sum / held : NoShare;
    }
    return columns;
}

void TProgressPlot::DrawBars(QPainter& painter, const QRectF& area, double top) const {
    const std::vector<double> bars = Columns(data_.Bars, area.width());
    const std::size_t n = bars.size();
    if (n == 0) return;
    const double slot = area.width() / double(n);
    // Narrow bars touch, so that many games read as one outline.
    const double gap = slot > 6 ? slot * 0.2 : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double h = area.height() * bars[i] / top;
        if (h <= 0) continue;
        painter.fillRect(QRectF(area.left() + slot * double(i) + gap / 2, area.bottom() - h, slot - gap, h), BarColour);
    }
}

void TProgressPlot::DrawShares(QPainter& painter, const QRectF& area) const {
    const std::vector<double> shares = Columns(data_.Shares, area.width());
    const std::size_t n = shares.size();
    // The division relies on paintEvent calling this only when there are shares.
    const double slot = area.width() / double(n);
    painter.setPen(QPen(ShareColour, 1.5));
    painter.setBrush(Qt::NoBrush);
    // A line through the shares held, broken where one is missing; a point standing alone is a dot.
    QPolygonF line;
    const auto flush = [&] {
        if (line.size() == 1) painter.drawEllipse(line.front(), 2.5, 2.5);
        else if (line.size() > 1) painter.drawPolyline(line);
        line.clear();
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (shares[i] < 0) {
            flush();
            continue;
        }
        // The half slot puts the point over the middle of its bar.
        line << QPointF(area.left() + slot * (double(i) + 0.5), area.bottom() - area.height() * shares[i]);
    }
    // The last run has no missing share after it to end it, so it is drawn here.
    flush();
}

void TProgressPlot::DrawCategories(QPainter& painter, const QRectF& area) const {
    const int n = static_cast<int>(data_.Categories.size());
    if (n == 0) return;
    const QFontMetricsF metrics(font());
    const double slot = area.width() / n;
    // The labels are numbers growing to the right, or few: the widest is the last or among the first.
    double widest = metrics.horizontalAdvance(data_.Categories.back());
    for (int i = 0; i < std::min(n, 64); ++i) widest = std::max(widest, metrics.horizontalAdvance(data_.Categories[i]));
    // Every label where they fit, else every step-th, so that they never overlap.
    const int step = std::max(1, static_cast<int>(std::ceil((widest + 6) / slot)));
    painter.setPen(palette().color(QPalette::Text));
    for (int i = 0; i < n; i += step) {
        const double x = area.left() + slot * (i + 0.5);
        painter.drawText(QRectF(x - widest, area.bottom() + 2, 2 * widest, metrics.height()), Qt::AlignHCenter,
                         data_.Categories[i]);
    }
}

void TProgressPlot::DrawLegend(QPainter& painter, const QRectF& area) const {
    const QFontMetricsF metrics(font());
    const double y = area.top() - metrics.height() * 1.3;
    double x = area.left();
    // The entry moves x past its own square and text, so the next one starts where it ended.
    const auto entry = [&](const QColor& colour, const QString& text) {
        painter.fillRect(QRectF(x, y + metrics.height() * 0.25, metrics.height() * 0.5, metrics.height() * 0.5), colour);
        x += metrics.height() * 0.8;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPointF(x, y + metrics.ascent()), text);
        x += metrics.horizontalAdvance(text) + metrics.height();
    };
    entry(BarColour, data_.BarsName);
    if (!data_.Shares.empty()) entry(ShareColour, data_.SharesName);
}

QString TProgressPlot::Description() const {
    // The summary replaces the whole list, so for a long series no text is built for each bar.
    if (!data_.Summary.isEmpty()) return data_.Summary;
    QStringList parts;
    for (int i = 0; i < data_.Categories.size(); ++i) {
        // value(i) gives an empty string past the end, so a short BarTexts list does no harm;
        // ShareTexts is checked by its size below.
        QString value = data_.BarTexts.value(i) + QLatin1Char(' ') + data_.BarsName;
        if (i < data_.ShareTexts.size()) value += QStringLiteral(", ") + data_.SharesName + QLatin1Char(' ') + data_.ShareTexts[i];
        parts << BarDescriptionText(data_.Categories[i], value);
    }
    return parts.join(QStringLiteral("; "));
}

}  // namespace kvorlan
