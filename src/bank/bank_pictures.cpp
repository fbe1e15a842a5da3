#include "bank/bank_pictures.h"

#include <QHash>
#include <QPointF>
#include <QtMath>

#include <cmath>

namespace quillmark::bank {

namespace {

const QString kInk = QStringLiteral("#1d2a3a");
const QString kBlue = QStringLiteral("#2b5d9b");
const QString kFont = QStringLiteral("font-family=\"Andika, DejaVu Sans, sans-serif\"");

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString N(double value)
{
    return QString::number(value, 'f', 1);
}

QByteArray Svg(int width, int height, const QString &body)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\">%3</svg>")
        .arg(width)
        .arg(height)
        .arg(body)
        .toUtf8();
}

QString Text(double x, double y, const QString &text, int size, const QString &extra = {})
{
    return QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"%3\" %4 fill=\"%5\" "
                          "text-anchor=\"middle\" %6>%7</text>")
        .arg(N(x), N(y))
        .arg(size)
        .arg(kFont, kInk, extra, Escaped(text));
}

QString Line(double x1, double y1, double x2, double y2, const QString &colour, double width)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                          "stroke-width=\"%6\" stroke-linecap=\"round\"/>")
        .arg(N(x1), N(y1), N(x2), N(y2), colour, N(width));
}

QString Circle(double x, double y, double r, const QString &fill, const QString &stroke = {},
               double width = 0)
{
    QString svg = QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"")
                      .arg(N(x), N(y), N(r), fill);
    if (!stroke.isEmpty())
        svg += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(stroke, N(width));
    return svg + QStringLiteral("/>");
}

QString Rect(double x, double y, double w, double h, const QString &fill, const QString &stroke,
             double radius = 0, double width = 2)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
                          "fill=\"%6\" stroke=\"%7\" stroke-width=\"%8\"/>")
        .arg(N(x), N(y), N(w), N(h), N(radius), fill, stroke, N(width));
}

QString Polygon(const QList<QPointF> &points, const QString &fill, const QString &stroke = {},
                double width = 0)
{
    QStringList coords;
    for (const QPointF &p : points)
        coords << N(p.x()) + u',' + N(p.y());
    QString svg = QStringLiteral("<polygon points=\"%1\" fill=\"%2\"").arg(coords.join(u' '), fill);
    if (!stroke.isEmpty())
        svg += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\"")
                   .arg(stroke, N(width));
    return svg + QStringLiteral("/>");
}

// A point at `radius` from the centre, `degrees` clockwise from twelve o'clock.
QPointF Polar(double cx, double cy, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return {cx + radius * std::sin(a), cy - radius * std::cos(a)};
}

QList<QPointF> RegularPolygon(double cx, double cy, double r, int sides)
{
    QList<QPointF> points;
    for (int i = 0; i < sides; ++i)
        points << Polar(cx, cy, r, 360.0 * i / sides);
    return points;
}

// ---- clock ---------------------------------------------------------------

QByteArray ClockSvg(const Picture &p)
{
    const double c = 140;
    const double r = 124;
    QString body = Circle(c, c, r, "#fffdf3", kBlue, 8);
    for (int i = 0; i < 60; ++i) {
        const bool hour = i % 5 == 0;
        const QPointF a = Polar(c, c, r - 6, i * 6);
        const QPointF b = Polar(c, c, r - (hour ? 16 : 11), i * 6);
        body += Line(a.x(), a.y(), b.x(), b.y(), kInk, hour ? 4 : 2);
    }
    // As on a classroom clock: the long hand reaches the minute marks, the
    // short hand stops short of the numbers (the slanting "10" reaches in
    // furthest, to about 66). The numbers are drawn over the long hand, each
    // in a ring of the face's colour, so the one it points at stays whole.
    const double minuteAngle = p.minutes * 6.0;
    const double hourAngle = (p.hours % 12) * 30.0 + p.minutes * 0.5;
    const QPointF hourEnd = Polar(c, c, 58, hourAngle);
    const QPointF minuteEnd = Polar(c, c, r - 9, minuteAngle);
    body += Line(c, c, minuteEnd.x(), minuteEnd.y(), "#c0392b", 5);
    for (int h = 1; h <= 12; ++h) {
        const QPointF at = Polar(c, c, r - 39, h * 30);
        body += Text(at.x(), at.y() + 8.5, QString::number(h), 24,
                     "font-weight=\"bold\" stroke=\"#fffdf3\" stroke-width=\"5\" "
                     "paint-order=\"stroke\"");
    }
    body += Line(c, c, hourEnd.x(), hourEnd.y(), kInk, 10);
    body += Circle(c, c, 9, kInk);
    return Svg(280, 280, body);
}

// ---- ruler -----------------------------------------------------------------

QString RulerObject(const QString &object, double x0, double x1, double y)
{
    const double length = x1 - x0;
    if (object == "pencil" || object == "crayon") {
        const bool pencil = object == "pencil";
        const double tip = std::min(28.0, length / 3);
        QString svg =
            Rect(x0, y - 13, length - tip, 26, pencil ? "#f4c430" : "#3a7bd5", "#7a5c00", 3, 2);
        if (pencil)
            svg += Rect(x0, y - 13, 14, 26, "#f29bb2", "#7a5c00", 3, 2);
        svg += Polygon({{x1 - tip, y - 13}, {x1, y}, {x1 - tip, y + 13}},
                       pencil ? "#f1d6a8" : "#3a7bd5", "#7a5c00", 2);
        if (pencil)
            svg += Polygon({{x1 - 8, y - 3.7}, {x1, y}, {x1 - 8, y + 3.7}}, kInk);
        return svg;
    }
    if (object == "ribbon")
        return Rect(x0, y - 9, length, 18, "#e74c3c", "#a93226", 2, 2);
    if (object == "straw")
        return Rect(x0, y - 6, length, 12, "#ffffff", "#2e86c1", 6, 3);
    if (object == "worm")
        return Rect(x0, y - 10, length, 20, "#f1948a", "#b03a2e", 10, 2) +
               Circle(x1 - 10, y - 3, 2.5, kInk);
    // key: a round bow at the left and a shaft with teeth to the right
    const double bow = std::min(16.0, length / 4);
    return Circle(x0 + bow, y, bow, "#d4ac0d", "#7d6608", 2) +
           Circle(x0 + bow, y, bow / 3, "#ffffff") +
           Rect(x0 + 2 * bow - 2, y - 5, length - 2 * bow + 2, 10, "#d4ac0d", "#7d6608", 2, 2) +
           Rect(x1 - 14, y + 5, 6, 8, "#d4ac0d", "#7d6608", 0, 1.5) +
           Rect(x1 - 26, y + 5, 6, 6, "#d4ac0d", "#7d6608", 0, 1.5);
}

QByteArray RulerSvg(const Picture &p)
{
    const double cm = 36;
    const int marks = RulerLength(p);
    const double x0 = 30;
    const int width = int(x0 * 2 + marks * cm);
    const double top = 86;
    QString body = RulerObject(p.unit, x0, x0 + p.amount * cm, 48);
    body += Line(x0, 62, x0, top, "#7f8c8d", 1.5) +
            Line(x0 + p.amount * cm, 62, x0 + p.amount * cm, top, "#7f8c8d", 1.5);
    body += Rect(x0 - 18, top, marks * cm + 36, 70, "#fbe7a1", "#b7950b", 6, 2);
    for (int i = 0; i <= marks * 2; ++i) {
        const double x = x0 + i * cm / 2;
        const bool whole = i % 2 == 0;
        body += Line(x, top, x, top + (whole ? 24 : 13), kInk, whole ? 2 : 1.2);
        if (whole)
            body += Text(x, top + 46, QString::number(i / 2), 17);
    }
    body += Text(x0 + marks * cm - 4, top + 64, "cm", 13);
    return Svg(width, int(top + 80), body);
}

// ---- scales ----------------------------------------------------------------

QByteArray ScalesSvg(const Picture &p)
{
    const bool grams = p.unit == "g";
    const ScalesDial dial = DialOf(p);
    const int max = dial.top;
    const int minor = dial.markStep;
    const int major = dial.numberStep;
    const double cx = 160;
    const double cy = 185;
    const double r = 128;
    // From the centre out: the needle, the ring of marks, the numbers. The
    // needle stops just before the marks and the numbers lie beyond them, so
    // nothing the pupil reads is ever hidden by the needle.
    const double markFrom = 62;  // every mark starts on this circle
    const double minorTo = 75;   // the marks between the numbers
    const double majorTo = 82;   // the marks with a number
    const double numberAt = 104; // the middle of the numbers
    const double needleTip = markFrom - 3;
    QString body = Rect(60, 16, 200, 22, "#bfc9ca", "#707b7c", 10, 2); // the pan
    body += Rect(148, 36, 24, 16, "#95a5a6", "#707b7c", 0, 2);
    body += Rect(20, 50, 280, 270, "#eaf2f8", "#2e4053", 24, 3); // the body
    body += Circle(cx, cy, r, "#ffffff", "#2e4053", 4);
    const QPointF arcStart = Polar(cx, cy, markFrom, -135);
    const QPointF arcEnd = Polar(cx, cy, markFrom, 135);
    body +=
        QStringLiteral("<path d=\"M%1 %2 A%3 %3 0 1 1 %4 %5\" fill=\"none\" stroke=\"%6\" "
                       "stroke-width=\"1.5\"/>")
            .arg(N(arcStart.x()), N(arcStart.y()), N(markFrom), N(arcEnd.x()), N(arcEnd.y()), kInk);
    const int size = grams ? 15 : 19;
    for (int v = 0; v <= max; v += minor) {
        const double angle = -135 + 270.0 * v / max;
        const bool isMajor = v % major == 0;
        const QPointF a = Polar(cx, cy, markFrom, angle);
        const QPointF b = Polar(cx, cy, isMajor ? majorTo : minorTo, angle);
        body += Line(a.x(), a.y(), b.x(), b.y(), kInk, isMajor ? 3.5 : 2.5);
        if (isMajor) {
            const QPointF t = Polar(cx, cy, numberAt, angle);
            body +=
                Text(t.x(), t.y() + size * 0.36, QString::number(v), size, "font-weight=\"bold\"");
        }
    }
    // A tapering needle whose point shows the mark it stands at.
    const double needleAngle = -135 + 270.0 * p.amount / max;
    body += Polygon({Polar(cx, cy, 4.5, needleAngle - 90), Polar(cx, cy, needleTip, needleAngle),
                     Polar(cx, cy, 4.5, needleAngle + 90)},
                    "#c0392b");
    body += Text(cx, cy + 58, p.unit, 22, "font-weight=\"bold\"");
    body += Circle(cx, cy, 8, "#c0392b");
    return Svg(320, 330, body);
}

// ---- coins and notes -------------------------------------------------------

QString CoinSvg(int pence, double x, double y)
{
    auto label = [&](const QString &text, int size) {
        return Text(x, y + size / 3.0, text, size, "font-weight=\"bold\"");
    };
    switch (pence) {
    case 1:
        return Circle(x, y, 22, "#d08a4a", "#8e5a2b", 2) + label("1p", 16);
    case 2:
        return Circle(x, y, 30, "#d08a4a", "#8e5a2b", 2) + label("2p", 18);
    case 5:
        return Circle(x, y, 20, "#d5d8dc", "#808b96", 2) + label("5p", 15);
    case 10:
        return Circle(x, y, 28, "#d5d8dc", "#808b96", 2) + label("10p", 17);
    case 20:
        return Polygon(RegularPolygon(x, y, 26, 7), "#d5d8dc", "#808b96", 2) + label("20p", 16);
    case 50:
        return Polygon(RegularPolygon(x, y, 32, 7), "#d5d8dc", "#808b96", 2) + label("50p", 18);
    case 100:
        return Polygon(RegularPolygon(x, y, 27, 12), "#f0c93a", "#9a7d0a", 2) + label("£1", 18);
    case 200:
        return Circle(x, y, 32, "#f0c93a", "#9a7d0a", 2) +
               Circle(x, y, 22, "#d5d8dc", "#808b96", 2) + label("£2", 18);
    default: {
        const QString colour = pence == 500 ? "#76c7b7" : pence == 1000 ? "#f0a35e" : "#b39ddb";
        return Rect(x - 60, y - 32, 120, 64, colour, "#4d5656", 6, 2) +
               Rect(x - 52, y - 24, 104, 48, "none", "#ffffff", 4, 1.5) +
               label(QStringLiteral("£%1").arg(pence / 100), 26);
    }
    }
}

QByteArray CoinsSvg(const Picture &p)
{
    const int perRow = kInARow;
    const int rows = int((p.coinsInPence.size() + perRow - 1) / perRow);
    QString body;
    for (int i = 0; i < p.coinsInPence.size(); ++i) {
        const double x = 75 + (i % perRow) * 135;
        const double y = 45 + (i / perRow) * 90;
        body += CoinSvg(p.coinsInPence[i], x, y);
    }
    const int columns = std::min<int>(perRow, int(p.coinsInPence.size()));
    return Svg(15 + columns * 135, rows * 90 + 5, body);
}

// ---- objects ---------------------------------------------------------------

// One object drawn in a 40 × 40 cell centred on (x, y).
QString ThingSvg(const QString &thing, double x, double y)
{
    if (thing == "apple")
        return Circle(x, y + 3, 15, "#e74c3c", "#922b21", 1.5) +
               Line(x, y - 12, x + 2, y - 19, "#6e2c00", 3) +
               QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"7\" ry=\"3.5\" fill=\"#27ae60\"/>")
                   .arg(N(x + 8), N(y - 15));
    if (thing == "star") {
        QList<QPointF> points;
        for (int i = 0; i < 10; ++i)
            points << Polar(x, y + 2, i % 2 ? 8 : 19, i * 36);
        return Polygon(points, "#f7dc6f", "#b7950b", 1.5);
    }
    if (thing == "ball")
        return Circle(x, y, 16, "#3498db", "#1b4f72", 1.5) +
               QStringLiteral(
                   "<path d=\"M%1 %2 Q%3 %4 %5 %6\" stroke=\"#ffffff\" stroke-width=\"3\" "
                   "fill=\"none\"/>")
                   .arg(N(x - 15), N(y - 3), N(x), N(y + 10), N(x + 15), N(y - 3));
    if (thing == "flower") {
        QString svg;
        for (int i = 0; i < 5; ++i) {
            const QPointF petal = Polar(x, y, 10, i * 72);
            svg += Circle(petal.x(), petal.y(), 8, "#f5a9c6", "#c0397b", 1);
        }
        return svg + Circle(x, y, 6, "#f4d03f");
    }
    if (thing == "heart")
        return QStringLiteral("<path d=\"M%1 %2 C%3 %4 %5 %6 %1 %7 C%8 %6 %9 %4 %1 %2 Z\" "
                              "fill=\"#e74c3c\" stroke=\"#922b21\" stroke-width=\"1.5\"/>")
            .arg(N(x), N(y - 7), N(x - 6), N(y - 20), N(x - 22), N(y - 6), N(y + 16), N(x + 22),
                 N(x + 6));
    if (thing == "fish")
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"14\" ry=\"10\" fill=\"#f39c12\" "
                              "stroke=\"#9c640c\" stroke-width=\"1.5\"/>")
                   .arg(N(x - 3), N(y)) +
               Polygon({{x + 9, y}, {x + 19, y - 9}, {x + 19, y + 9}}, "#f39c12", "#9c640c", 1.5) +
               Circle(x - 9, y - 3, 2.2, kInk);
    if (thing == "cake")
        return Rect(x - 15, y - 4, 30, 18, "#f5cba7", "#935116", 3, 1.5) +
               Rect(x - 15, y - 9, 30, 8, "#fdfefe", "#935116", 3, 1.5) +
               Circle(x, y - 13, 4, "#e74c3c");
    if (thing == "car")
        return Rect(x - 18, y - 4, 36, 13, "#5dade2", "#1b4f72", 4, 1.5) +
               Rect(x - 10, y - 13, 20, 10, "#aed6f1", "#1b4f72", 3, 1.5) +
               Circle(x - 10, y + 10, 5, kInk) + Circle(x + 10, y + 10, 5, kInk);
    if (thing == "book")
        return Rect(x - 13, y - 16, 26, 32, "#58d68d", "#1d8348", 2, 1.5) +
               Line(x - 8, y - 16, x - 8, y + 16, "#1d8348", 2);
    // sweet: a round sweet in a twisted wrapper
    return Polygon({{x - 10, y}, {x - 19, y - 8}, {x - 19, y + 8}}, "#af7ac5", "#6c3483", 1) +
           Polygon({{x + 10, y}, {x + 19, y - 8}, {x + 19, y + 8}}, "#af7ac5", "#6c3483", 1) +
           Circle(x, y, 11, "#bb8fce", "#6c3483", 1.5);
}

QByteArray ObjectsSvg(const Picture &p)
{
    const int perRow = kInARow;
    const double cell = 40;
    const int rows = (p.amount + perRow - 1) / perRow;
    QString body;
    for (int i = 0; i < p.amount; ++i)
        body += ThingSvg(p.thing, 30 + (i % perRow) * cell, 30 + (i / perRow) * cell);
    const int columns = std::min(perRow, p.amount);
    return Svg(int(12 + columns * cell), int(12 + rows * cell), body);
}

QByteArray GroupsSvg(const Picture &p)
{
    const double cell = 40;
    const int inRow = std::min(p.each, kInARow);
    const int rowsInGroup = (p.each + kInARow - 1) / kInARow;
    const double groupWidth = inRow * cell + 20;
    const double groupHeight = rowsInGroup * cell + 20;
    const int groupsPerRow = std::max(1, std::min(p.groups, int(640 / (groupWidth + 16))));
    QString body;
    for (int g = 0; g < p.groups; ++g) {
        const double gx = 8 + (g % groupsPerRow) * (groupWidth + 16);
        const double gy = 8 + (g / groupsPerRow) * (groupHeight + 16);
        body += Rect(gx, gy, groupWidth, groupHeight, "#fdfefe", kBlue, 22, 3);
        for (int i = 0; i < p.each; ++i)
            body += ThingSvg(p.thing, gx + 10 + cell / 2 + (i % kInARow) * cell,
                             gy + 10 + cell / 2 + (i / kInARow) * cell);
    }
    const int groupRows = (p.groups + groupsPerRow - 1) / groupsPerRow;
    return Svg(int(16 + groupsPerRow * (groupWidth + 16)), int(16 + groupRows * (groupHeight + 16)),
               body);
}

// ---- graphs ----------------------------------------------------------------

// The symbol of a picture graph: a plain counter, so that it never looks like
// one kind of thing more than another.
QString Counter(double x, double y, double r)
{
    return Circle(x, y, r, "#5dade2", "#1f618d", 2) +
           Circle(x - r / 3, y - r / 3, r / 4, "#d6eaf8");
}

// Graphs are drawn to stand beside the questions: narrow, with type the
// pupil reads easily at their natural size.
QByteArray PictureGraphSvg(const Picture &p)
{
    const double symbol = 28; // from one counter to the next
    const double radius = 12;
    const double rowHeight = 34;
    int longestLabel = 0;
    for (const auto &row : p.rows)
        longestLabel = std::max(longestLabel, int(row.first.size()));
    const double labelWidth = std::max(64.0, 18 + longestLabel * 10.0);
    int widest = 0;
    for (const auto &row : p.rows)
        widest = std::max(widest, (2 * row.second + p.key - 1) / p.key);
    // The key under the rows: "Key:", then each picture and what it stands for.
    const bool halves = GraphHasHalf(p);
    const QString wholeText = StandsFor(p.key, p.unit);
    const QString halfText = StandsFor(p.key / 2, p.unit);
    const double keyCounter = 66; // the key's pictures stand right of "Key:"
    const double keyWidth = keyCounter + symbol / 2 + 4 +
                            std::max(wholeText.size(), halves ? halfText.size() : 0) * 8.8;
    double width = std::max({220.0, labelWidth + 14 + (widest / 2.0 + 0.5) * symbol, keyWidth + 8});
    // A title wider than the graph goes on two lines rather than widening it.
    const auto titleWidth = [](const QString &text) { return text.size() * 9.6 + 12; };
    QStringList titleLines{p.title};
    if (titleWidth(p.title) > width) {
        const qsizetype middle = p.title.size() / 2;
        qsizetype split = p.title.lastIndexOf(u' ', middle);
        const qsizetype after = p.title.indexOf(u' ', middle);
        if (split < 0 || (after >= 0 && after - middle < middle - split))
            split = after;
        if (split > 0)
            titleLines = {p.title.left(split), p.title.mid(split + 1)};
    }
    for (const QString &line : std::as_const(titleLines))
        width = std::max(width, titleWidth(line));
    const double top = 14 + 20 * titleLines.size();
    QString body;
    for (int i = 0; i < titleLines.size(); ++i)
        body += Text(width / 2, 20 + 20 * i, titleLines[i], 16, "font-weight=\"bold\"");
    body += QStringLiteral("<defs><clipPath id=\"half\"><rect x=\"-20\" y=\"-20\" width=\"20\" "
                           "height=\"40\"/></clipPath></defs>");
    for (int i = 0; i < p.rows.size(); ++i) {
        const double y = top + i * rowHeight;
        const double middle = y + (rowHeight - 4) / 2;
        body += Rect(2, y, width - 4, rowHeight - 4, i % 2 ? "#f4f6f7" : "#ebf5fb", "none", 6, 0);
        body += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"16\" %3 fill=\"%4\">%5</text>")
                    .arg(N(9), N(middle + 5.5), kFont, kInk, Escaped(p.rows[i].first));
        const int rowHalves = GraphHalves(p, i);
        for (int s = 0; s < rowHalves / 2; ++s)
            body += Counter(labelWidth + symbol / 2 + s * symbol, middle, radius);
        if (rowHalves % 2)
            body +=
                QStringLiteral("<g transform=\"translate(%1 %2)\" clip-path=\"url(#half)\">%3</g>")
                    .arg(N(labelWidth + symbol / 2 + (rowHalves / 2) * symbol), N(middle),
                         Counter(0, 0, radius));
    }
    const double keyY = top + p.rows.size() * rowHeight + 14;
    body += QStringLiteral("<text x=\"9\" y=\"%1\" font-size=\"16\" font-weight=\"bold\" %2 "
                           "fill=\"%3\">Key:</text>")
                .arg(N(keyY + 5.5), kFont, kInk);
    auto keyLine = [&](double y, bool half, const QString &text) {
        body += QStringLiteral("<g transform=\"translate(%1 %2)\"%3>%4</g>")
                    .arg(N(keyCounter), N(y),
                         half ? QStringLiteral(" clip-path=\"url(#half)\"") : QString(),
                         Counter(0, 0, radius));
        body += QStringLiteral("<text x=\"%1\" y=\"%2\" font-size=\"16\" %3 fill=\"%4\">%5</text>")
                    .arg(N(keyCounter + symbol / 2 + 4), N(y + 5.5), kFont, kInk, Escaped(text));
    };
    keyLine(keyY, false, wholeText);
    double bottom = keyY + 20;
    if (halves) {
        keyLine(keyY + 30, true, halfText);
        bottom += 30;
    }
    return Svg(int(width), int(bottom), body);
}

QByteArray BlockGraphSvg(const Picture &p)
{
    int top = 5;
    for (const auto &row : p.rows)
        top = std::max(top, row.second);
    // Numbers and labels as large as a young reader needs, drawn at their own
    // size: the page shows a graph wider than the room beside the questions
    // smaller, so long labels are set a little smaller instead. The columns
    // are no wider than their labels and tall graphs have lower squares, so
    // that the questions beside the graph keep as much of the page as they
    // can.
    const int textSize = 16;
    const double widest = 380; // beside the questions, at full size
    const double unit = top > 7 ? 18 : 22;
    const double left = 30;
    int longestLabel = 0;
    for (const auto &row : p.rows)
        longestLabel = std::max(longestLabel, int(row.first.size()));
    int labelSize = textSize;
    auto columnFor = [&](int size) { return std::max(44.0, longestLabel * size * 0.52 + 8); };
    while (labelSize > 13 && left + 10 + p.rows.size() * columnFor(labelSize) > widest)
        --labelSize;
    const double column = columnFor(labelSize);
    const double bar = column - 14;
    const double titleSpace = 30;
    const double baseline = titleSpace + top * unit + 8;
    const double width =
        std::max(p.title.size() * textSize * 0.52 + 12, left + 10 + p.rows.size() * column);
    QString body = Text(width / 2, 20, p.title, textSize, "font-weight=\"bold\"");
    for (int v = 0; v <= top; ++v) {
        const double y = baseline - v * unit;
        body += Line(left, y, width - 4, y, v == 0 ? kInk : "#d5dbdb", v == 0 ? 2 : 1);
        body += Text(left - 13, y + 5.5, QString::number(v), textSize);
    }
    for (int i = 0; i < p.rows.size(); ++i) {
        const double x = left + 6 + i * column + (column - bar) / 2;
        for (int b = 0; b < p.rows[i].second; ++b)
            body += Rect(x, baseline - (b + 1) * unit, bar, unit, "#7fb3d5", "#1f618d", 0, 1.5);
        body += Text(x + bar / 2, baseline + 22, p.rows[i].first, labelSize);
    }
    return Svg(int(width), int(baseline + 30), body);
}

} // namespace

QByteArray PictureSvg(const Picture &picture)
{
    if (picture.kind == "clock")
        return ClockSvg(picture);
    if (picture.kind == "ruler")
        return RulerSvg(picture);
    if (picture.kind == "scales")
        return ScalesSvg(picture);
    if (picture.kind == "coins")
        return CoinsSvg(picture);
    if (picture.kind == "objects")
        return ObjectsSvg(picture);
    if (picture.kind == "groups")
        return GroupsSvg(picture);
    if (picture.kind == "graph")
        return PictureGraphSvg(picture);
    return BlockGraphSvg(picture);
}

int RulerLength(const Picture &ruler)
{
    return std::max(ruler.amount + 2, 10);
}

ScalesDial DialOf(const Picture &scales)
{
    if (scales.unit == "g")
        return {1000, 50, 100};
    return {10, 1, 1};
}

int GraphHalves(const Picture &graph, qsizetype row)
{
    return 2 * graph.rows[row].second / graph.key;
}

bool GraphHasHalf(const Picture &graph)
{
    for (qsizetype row = 0; row < graph.rows.size(); ++row) {
        if (GraphHalves(graph, row) % 2 == 1)
            return true;
    }
    return false;
}

QString StandsFor(int amount, const QString &pluralUnit)
{
    QString unit = pluralUnit;
    if (amount == 1) {
        static const QHash<QString, QString> irregular{{"children", "child"},
                                                       {"people", "person"},
                                                       {"mice", "mouse"},
                                                       {"sheep", "sheep"},
                                                       {"fish", "fish"}};
        if (irregular.contains(unit))
            unit = irregular.value(unit);
        else if (unit.endsWith(QLatin1String("ies")))
            unit = unit.chopped(3) + QLatin1Char('y');
        else if (unit.endsWith(QLatin1String("ches")) || unit.endsWith(QLatin1String("shes")) ||
                 unit.endsWith(QLatin1String("xes")) || unit.endsWith(QLatin1String("sses")))
            unit.chop(2);
        else if (unit.endsWith(QLatin1Char('s')))
            unit.chop(1);
    }
    return QStringLiteral("stands for %1 %2").arg(amount).arg(unit);
}

} // namespace quillmark::bank
