#pragma once

// The trend chart of the report panel and the printed card: the latest
// first-attempt scores, oldest first, as dots joined by one line across a
// band from 0 % to 100 %, and under it the day each was marked.

#include <QDate>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRectF>

class QFont;
class QFontMetricsF;
class QPainter;

namespace quillmark {

// The band of a chart drawn in `area` that runs from 100 % at its top to 0 %
// at its bottom: room is left above it for a dot at 100 % and below it for a
// line of days in the font of `days`.
QRectF TrendBand(const QRectF &area, const QFontMetricsF &days, double scale = 1);

// Where the chart puts the values (oldest first; of more than 20 the newest
// 20) in the band: a step of 1/21 of its width apart from its left edge, 100 %
// on its top edge and 0 % on its bottom one.
QList<QPointF> TrendPoints(const QList<double> &values, const QRectF &band);

// Draws the chart into `area` of any painter (a picture, a printed page) on
// white: grey grid lines at the 10 % steps, a blue dot at each of the
// TrendPoints joined in order by a blue line, and under the band the days in
// the painter's font (TrendDayLabels). Only marked papers are drawn: one
// paper is a dot, not a climb from an invented 0 %. Lines and dots are
// `scale` times as thick as on the screen. `days` lines up with `values`; an
// invalid day is left out.
void DrawTrendChart(QPainter &painter, const QList<double> &values, const QList<QDate> &days,
                    const QRectF &area, double scale = 1, const QLocale &locale = QLocale());

// The days written under a chart in `area`, for its points and the day of
// each: each day once, under the first of its papers, chosen from the newest
// back so that none touches the one after it.
struct TrendDayLabel {
    QString text;
    QRectF place;
};
QList<TrendDayLabel> TrendDayLabels(const QList<QPointF> &points, const QList<QDate> &days,
                                    const QRectF &area, const QFontMetricsF &metrics,
                                    double scale = 1, const QLocale &locale = QLocale());

// That chart as a picture of the given size, drawn in `font` for a screen of
// the given pixel ratio.
QImage TrendChart(const QList<double> &values, const QList<QDate> &days, const QSize &size,
                  const QFont &font, qreal pixelRatio = 1);

// A day as the chart shows it: "14 Dec".
QString TrendDayText(const QDate &day, const QLocale &locale = QLocale());

} // namespace quillmark
