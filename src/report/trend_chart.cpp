/*
 * Draws the trend chart of first-attempt scores and works out where everything in it goes.
 * TrendBand sets aside room in the area for dots and day labels, TrendPoints places the newest
 * values in that band, and TrendDayLabels picks day labels that do not overlap. DrawTrendChart
 * runs these in that order on any painter. TrendChart wraps it in an image for the screen.
 */
#include "report/trend_chart.h"

#include "report/report_figures.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace quillmark {

namespace {

const QColor kGrid(224, 224, 224);
const QColor kBaseLine(160, 160, 160);
const QColor kTrendBlue(0, 0, 255);
const QColor kDayText(80, 80, 80);

// Big enough for a child to see, even when it is the only one.
const double kDotRadius = 4;

} // namespace

QList<TrendDayLabel> TrendDayLabels(const QList<QPointF> &points, const QList<QDate> &days,
                                    const QRectF &area, const QFontMetricsF &metrics, double scale,
                                    const QLocale &locale)
{
    const QRectF band = TrendBand(area, metrics, scale);
    QList<TrendDayLabel> firsts;
    QDate previous;
    // First pass: one label per run of papers sharing a day, centred under the run's first point
    // and clamped so it stays inside the area.
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QDate day = days.value(i);
        if (!day.isValid() || day == previous)
            continue;
        previous = day;
        const QString text = TrendDayText(day, locale);
        const double width = metrics.horizontalAdvance(text);
        const double left =
            std::clamp(points[i].x() - width / 2, area.left(), area.right() - width);
        firsts << TrendDayLabel{text,
                                QRectF(left, band.bottom() + 3 * scale, width, metrics.height())};
    }
    // Second pass walks from the newest label back and keeps a label only if, with a two-space
    // gap, it ends at or before the earliest label kept so far. The newest day is therefore always
    // shown.
    QList<TrendDayLabel> chosen;
    const double gap = metrics.horizontalAdvance(QStringLiteral("  "));
    for (auto label = firsts.crbegin(); label != firsts.crend(); ++label) {
        if (chosen.isEmpty() || label->place.right() + gap <= chosen.first().place.left())
            chosen.prepend(*label);
    }
    return chosen;
}

QString TrendDayText(const QDate &day, const QLocale &locale)
{
    return locale.toString(day, QStringLiteral("d MMM"));
}

QRectF TrendBand(const QRectF &area, const QFontMetricsF &days, double scale)
{
    // Area 200 high, font 15 high, scale 1: 5 above and 20 below leave a band 175 high.
    const double above = (kDotRadius + 1) * scale;
    const double below = days.height() + 5 * scale;
    return QRectF(area.left(), area.top() + above, area.width(), area.height() - above - below);
}

QList<QPointF> TrendPoints(const QList<double> &values, const QRectF &band)
{
    // With more than kTrendLength values, only the last kTrendLength are placed. Their x positions
    // run from one step to kTrendLength steps past the left edge. A value of 75 in a band 200 high
    // sits 50 below its top.
    const double stepX = band.width() / (kTrendLength + 1);
    const double stepY = band.height() / 100;
    QList<QPointF> points;
    for (qsizetype i = std::max<qsizetype>(0, values.size() - kTrendLength); i < values.size(); ++i)
        points << QPointF(band.left() + double(points.size() + 1) * stepX,
                          band.top() + (100 - std::clamp(values[i], 0.0, 100.0)) * stepY);
    return points;
}

void DrawTrendChart(QPainter &painter, const QList<double> &values, const QList<QDate> &days,
                    const QRectF &area, double scale, const QLocale &locale)
{
    // Save and restore give the caller back its pen, brush and render hints unchanged.
    painter.save();
    painter.fillRect(area, Qt::white);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QRectF band = TrendBand(area, metrics, scale);
    painter.setPen(QPen(kGrid, scale));
    // Nine inner lines at 10 % to 90 %. The grey base lines mark 100 % and 0 %.
    for (int k = 10; k < 100; k += 10)
        painter.drawLine(QPointF(band.left(), band.top() + k * band.height() / 100),
                         QPointF(band.right(), band.top() + k * band.height() / 100));
    painter.setPen(QPen(kBaseLine, scale));
    painter.drawLine(band.topLeft(), band.topRight());
    painter.drawLine(band.bottomLeft(), band.bottomRight());

    const QList<QPointF> points = TrendPoints(values, band);
    // The days are shifted by as many entries as TrendPoints dropped, so each day stays under its
    // own value. The min keeps mid in range when there are fewer days than values.
    const qsizetype skipped = values.size() - points.size();
    const QList<QDate> shownDays = days.mid(std::min(skipped, days.size()));
    painter.setPen(kDayText);
    for (const TrendDayLabel &label :
         TrendDayLabels(points, shownDays, area, metrics, scale, locale))
        painter.drawText(label.place, Qt::AlignCenter, label.text);

    // Antialiasing is turned on only after the grid and labels, so it affects only the line and
    // the dots.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kTrendBlue, 2 * scale));
    // A single paper gets its dot and no line.
    if (points.size() > 1)
        painter.drawPolyline(points.constData(), int(points.size()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrendBlue);
    for (const QPointF &point : points)
        painter.drawEllipse(point, kDotRadius * scale, kDotRadius * scale);
    painter.restore();
}

QImage TrendChart(const QList<double> &values, const QList<QDate> &days, const QSize &size,
                  const QFont &font, qreal pixelRatio)
{
    // The image is pixelRatio times larger in pixels, but the set ratio lets painting use logical
    // coordinates. The white fill covers the image's uninitialised pixels.
    QImage chart(size * pixelRatio, QImage::Format_RGB32);
    chart.setDevicePixelRatio(pixelRatio);
    QPainter painter(&chart);
    painter.setFont(font);
    DrawTrendChart(painter, values, days, QRectF(QPointF(), QSizeF(size)));
    return chart;
}

} // namespace quillmark
