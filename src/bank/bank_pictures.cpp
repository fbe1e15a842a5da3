/*
 * Draws each kind of Picture as an SVG picture with SvgCanvas. PictureSvg chooses one drawing
 * function by picture.kind, and any kind it does not name is drawn as a block graph. Each drawing
 * function first works out the canvas size from the picture's numbers, then draws the shapes in
 * order, later shapes covering earlier ones, and returns svg.finish(). Polar places every point on
 * a dial, a ring or a star by clock angle. The layout rules at the end (RulerLength, DialOf,
 * GraphHalves, GraphHasHalf, StandsFor) are declared in the header for other code too, and the
 * drawing here uses them itself.
 */
#include "bank/bank_pictures.h"

#include "bank/svg_canvas.h"

#include <QHash>
#include <QPointF>
#include <QtMath>

#include <cmath>

namespace quillmark::bank {

namespace {

const QString kInk = QStringLiteral("#1d2a3a");
const QString kBlue = QStringLiteral("#2b5d9b");
// Text styles handed to SvgCanvas::text, all with an empty halo; the clock's numbers build their
// own style with the face colour as halo.
const TextStyle kBold{.bold = true, .fromLeft = false, .halo = {}};
const TextStyle kFromLeft{.bold = false, .fromLeft = true, .halo = {}};
const TextStyle kBoldFromLeft{.bold = true, .fromLeft = true, .halo = {}};

// A point at `radius` from the centre, `degrees` clockwise from twelve o'clock.
QPointF Polar(QPointF centre, double radius, double degrees)
{
    // Sine gives x and minus cosine gives y because SVG's y grows downwards, so 0 degrees points
    // straight up and 90 points right: centre (140, 140), radius 124, 90 degrees gives (264, 140).
    const double a = qDegreesToRadians(degrees);
    return {centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a)};
}

// The first vertex points straight up and the rest follow clockwise at equal angles; seven sides
// are 360 / 7, about 51.4 degrees, apart.
QList<QPointF> RegularPolygon(QPointF centre, double r, int sides)
{
    QList<QPointF> points;
    for (int i = 0; i < sides; ++i)
        points << Polar(centre, r, 360.0 * i / sides);
    return points;
}

// ---- clock ---------------------------------------------------------------

QByteArray ClockSvg(const Picture &p)
{
    // A 280-pixel square with the face's radius of 124 leaves a 16-pixel margin, enough for the
    // rim's stroke of 8.
    const QPointF c(140, 140);
    const double r = 124;
    const QString face = QStringLiteral("#fffdf3");
    SvgCanvas svg(280, 280);
    svg.circle(c, r, face, kBlue, 8);
    // Sixty marks, 6 degrees apart; every fifth is an hour mark, longer (reaching r - 16 rather
    // than r - 11) and twice as thick.
    for (int i = 0; i < 60; ++i) {
        const bool hour = i % 5 == 0;
        svg.line(Polar(c, r - 6, i * 6), Polar(c, r - (hour ? 16 : 11), i * 6), kInk, hour ? 4 : 2);
    }
    // As on a classroom clock: the long hand reaches the minute marks, the
    // short hand stops short of the numbers (the slanting "10" reaches in
    // furthest, to about 66). The numbers are drawn over the long hand, each
    // in a ring of the face's colour, so the one it points at stays whole.
    const double minuteAngle = p.minutes * 6.0;
    // The hour hand turns 30 degrees an hour and half a degree a minute, so 3:30 gives 90 + 15 =
    // 105 degrees, halfway between 3 and 4; hours % 12 points 0 and 12 the same way. The minute
    // hand turns 6 degrees a minute, so 45 minutes gives 270, at nine.
    const double hourAngle = (p.hours % 12) * 30.0 + p.minutes * 0.5;
    svg.line(c, Polar(c, r - 9, minuteAngle), "#c0392b", 5);
    // The numbers lie 85 from the centre and are moved 8.5 down, about a third of their size of
    // 24, as DrawCoin's labels are.
    for (int h = 1; h <= 12; ++h)
        svg.text(Polar(c, r - 39, h * 30) + QPointF(0, 8.5), QString::number(h), 24,
                 {.bold = true, .fromLeft = false, .halo = face});
    // The hour hand is drawn after the numbers and lies over them; at 58 long it stays inside
    // them.
    svg.line(c, Polar(c, 58, hourAngle), kInk, 10);
    // The dark centre cap is drawn last to cover the ends of both hands.
    svg.circle(c, 9, kInk);
    return svg.finish();
}

// ---- ruler -----------------------------------------------------------------

void DrawRulerObject(SvgCanvas &svg, const QString &object, double x0, double x1, double y)
{
    // The object runs from x0 to x1 along the line at height y. Only the names tested below are
    // told apart; any other name is drawn as a key.
    const double length = x1 - x0;
    if (object == "pencil" || object == "crayon") {
        const bool pencil = object == "pencil";
        // The point takes at most 28 pixels or a third of the length: a 2 cm object of 72 pixels
        // gets a point of 24 and a body of 48.
        const double tip = std::min(28.0, length / 3);
        svg.rect(x0, y - 13, length - tip, 26, pencil ? "#f4c430" : "#3a7bd5", "#7a5c00", 3, 2);
        // Only a pencil gets the pink band over the left end of its body.
        if (pencil)
            svg.rect(x0, y - 13, 14, 26, "#f29bb2", "#7a5c00", 3, 2);
        svg.polygon({{x1 - tip, y - 13}, {x1, y}, {x1 - tip, y + 13}},
                    pencil ? "#f1d6a8" : "#3a7bd5", "#7a5c00", 2);
        if (pencil)
            svg.polygon({{x1 - 8, y - 3.7}, {x1, y}, {x1 - 8, y + 3.7}}, kInk);
        return;
    }
    if (object == "ribbon") {
        svg.rect(x0, y - 9, length, 18, "#e74c3c", "#a93226", 2, 2);
        return;
    }
    if (object == "straw") {
        svg.rect(x0, y - 6, length, 12, "#ffffff", "#2e86c1", 6, 3);
        return;
    }
    if (object == "worm") {
        svg.rect(x0, y - 10, length, 20, "#f1948a", "#b03a2e", 10, 2);
        svg.circle({x1 - 10, y - 3}, 2.5, kInk);
        return;
    }
    // key: a round bow at the left and a shaft with teeth to the right
    const double bow = std::min(16.0, length / 4);
    // The bow's radius is at most 16 or a quarter of the length, and its centre lies one radius
    // in, so its left edge is on x0, the ruler's 0. The shaft starts 2 pixels inside the bow's
    // right edge and reaches x1, and the two teeth hang below it near the right end.
    svg.circle({x0 + bow, y}, bow, "#d4ac0d", "#7d6608", 2);
    svg.circle({x0 + bow, y}, bow / 3, "#ffffff");
    svg.rect(x0 + 2 * bow - 2, y - 5, length - 2 * bow + 2, 10, "#d4ac0d", "#7d6608", 2, 2);
    svg.rect(x1 - 14, y + 5, 6, 8, "#d4ac0d", "#7d6608", 0, 1.5);
    svg.rect(x1 - 26, y + 5, 6, 6, "#d4ac0d", "#7d6608", 0, 1.5);
}

QByteArray RulerSvg(const Picture &p)
{
    // 36 pixels to a centimetre. The object starts at x0, the 0 mark, so its right end lands on
    // its length: 7 cm gives end = 30 + 252 = 282. RulerLength then gives max(9, 10) = 10
    // centimetres and a canvas 60 + 360 = 420 wide.
    const double cm = 36;
    const int marks = RulerLength(p);
    const double x0 = 30;
    const double top = 86;
    const double end = x0 + p.amount * cm;
    SvgCanvas svg(int(x0 * 2 + marks * cm), int(top + 80));
    DrawRulerObject(svg, p.unit, x0, end, 48);
    // Grey lines drop from both ends of the object onto the ruler, showing which marks they stand
    // at.
    svg.line({x0, 62}, {x0, top}, "#7f8c8d", 1.5);
    svg.line({end, 62}, {end, top}, "#7f8c8d", 1.5);
    // The yellow strip reaches 18 pixels beyond the 0 mark and beyond the last.
    svg.rect(x0 - 18, top, marks * cm + 36, 70, "#fbe7a1", "#b7950b", 6, 2);
    // One tick for each half centimetre, 2 × marks + 1 in all; even ticks are whole centimetres,
    // taller and numbered i / 2.
    for (int i = 0; i <= marks * 2; ++i) {
        const double x = x0 + i * cm / 2;
        const bool whole = i % 2 == 0;
        svg.line({x, top}, {x, top + (whole ? 24 : 13)}, kInk, whole ? 2 : 1.2);
        if (whole)
            svg.text({x, top + 46}, QString::number(i / 2), 17);
    }
    svg.text({x0 + marks * cm - 4, top + 64}, "cm", 13);
    return svg.finish();
}

// ---- scales ----------------------------------------------------------------

QByteArray ScalesSvg(const Picture &p)
{
    // Any unit other than "g" gets the dial that DialOf gives for it, 0 to 10 with every mark
    // numbered; grams run 0 to 1000 in marks of 50, numbered every 100.
    const bool grams = p.unit == "g";
    const ScalesDial dial = DialOf(p);
    const int max = dial.top;
    const int minor = dial.markStep;
    const int major = dial.numberStep;
    const QPointF c(160, 185);
    const double r = 128;
    // From the centre out: the needle, the ring of marks, the numbers. The
    // needle stops just before the marks and the numbers lie beyond them, so
    // nothing the pupil reads is ever hidden by the needle.
    const double markFrom = 62;  // every mark starts on this circle
    const double minorTo = 75;   // the marks between the numbers
    const double majorTo = 82;   // the marks with a number
    const double numberAt = 104; // the middle of the numbers
    const double needleTip = markFrom - 3;
    SvgCanvas svg(320, 330);
    svg.rect(60, 16, 200, 22, "#bfc9ca", "#707b7c", 10, 2); // the pan
    svg.rect(148, 36, 24, 16, "#95a5a6", "#707b7c", 0, 2);
    svg.rect(20, 50, 280, 270, "#eaf2f8", "#2e4053", 24, 3); // the body
    svg.circle(c, r, "#ffffff", "#2e4053", 4);
    // The ring of marks is an arc from 135 degrees left of twelve to 135 degrees right, leaving
    // the bottom quarter open. The large-arc and sweep flags of 1 make it go the long way,
    // clockwise over the top.
    const QPointF arcStart = Polar(c, markFrom, -135);
    const QPointF arcEnd = Polar(c, markFrom, 135);
    svg.path(QStringLiteral("M%1 %2 A%3 %3 0 1 1 %4 %5")
                 .arg(SvgCanvas::number(arcStart.x()), SvgCanvas::number(arcStart.y()),
                      SvgCanvas::number(markFrom), SvgCanvas::number(arcEnd.x()),
                      SvgCanvas::number(arcEnd.y())),
             "none", kInk, 1.5);
    // Grams get a smaller size because their numbers run up to four digits.
    const int size = grams ? 15 : 19;
    for (int v = 0; v <= max; v += minor) {
        // Every value has its angle over the 270-degree arc: 500 g gives -135 + 135 = 0, straight
        // up; 10 on the other dial gives 135.
        const double angle = -135 + 270.0 * v / max;
        // In grams every second mark (0, 100, ... 1000) gets a longer line and a number, 11
        // numbers over 21 marks; on the other dial every mark does.
        const bool isMajor = v % major == 0;
        svg.line(Polar(c, markFrom, angle), Polar(c, isMajor ? majorTo : minorTo, angle), kInk,
                 isMajor ? 3.5 : 2.5);
        if (isMajor)
            svg.text(Polar(c, numberAt, angle) + QPointF(0, size * 0.36), QString::number(v), size,
                     kBold);
    }
    // A tapering needle whose point shows the mark it stands at.
    const double needleAngle = -135 + 270.0 * p.amount / max;
    // A thin triangle: its base crosses the centre at right angles to the needle, 4.5 each side,
    // and its point stops at needleTip.
    svg.polygon({Polar(c, 4.5, needleAngle - 90), Polar(c, needleTip, needleAngle),
                 Polar(c, 4.5, needleAngle + 90)},
                "#c0392b");
    // The unit is written under the centre, inside the open bottom of the dial.
    svg.text(c + QPointF(0, 58), p.unit, 22, kBold);
    svg.circle(c, 8, "#c0392b");
    return svg.finish();
}

// ---- coins and notes -------------------------------------------------------

void DrawCoin(SvgCanvas &svg, int pence, QPointF at)
{
    // Each coin is told apart by size, colour and shape as well as its label; a value not listed
    // is drawn as a note.
    const QString copper = "#d08a4a", copperEdge = "#8e5a2b";
    const QString silver = "#d5d8dc", silverEdge = "#808b96";
    const QString gold = "#f0c93a", goldEdge = "#9a7d0a";
    auto label = [&](const QString &text, int size) {
        // The label is moved down a third of its size so that it sits near the middle of the coin.
        svg.text(at + QPointF(0, size / 3.0), text, size, kBold);
    };
    switch (pence) {
    case 1:
        svg.circle(at, 22, copper, copperEdge, 2);
        return label("1p", 16);
    case 2:
        svg.circle(at, 30, copper, copperEdge, 2);
        return label("2p", 18);
    case 5:
        svg.circle(at, 20, silver, silverEdge, 2);
        return label("5p", 15);
    case 10:
        svg.circle(at, 28, silver, silverEdge, 2);
        return label("10p", 17);
    case 20:
        // The 20p and 50p are heptagons, the £1 a twelve-sided shape.
        svg.polygon(RegularPolygon(at, 26, 7), silver, silverEdge, 2);
        return label("20p", 16);
    case 50:
        svg.polygon(RegularPolygon(at, 32, 7), silver, silverEdge, 2);
        return label("50p", 18);
    case 100:
        svg.polygon(RegularPolygon(at, 27, 12), gold, goldEdge, 2);
        return label("£1", 18);
    case 200:
        // The £2 is a gold disc with a smaller silver one on top, leaving a gold ring.
        svg.circle(at, 32, gold, goldEdge, 2);
        svg.circle(at, 22, silver, silverEdge, 2);
        return label("£2", 18);
    default: {
        // Only 500 and 1000 get their own colours; any other note is purple, and its label is
        // pence / 100 in whole pounds, so 2000 shows "£20".
        const QString colour = pence == 500 ? "#76c7b7" : pence == 1000 ? "#f0a35e" : "#b39ddb";
        svg.rect(at.x() - 60, at.y() - 32, 120, 64, colour, "#4d5656", 6, 2);
        svg.rect(at.x() - 52, at.y() - 24, 104, 48, "none", "#ffffff", 4, 1.5);
        return label(QStringLiteral("£%1").arg(pence / 100), 26);
    }
    }
}

// Coins stand in rows of kInARow, each in a cell 135 wide and 90 high, with coin i in column i % 5
// and row i / 5. Seven coins give 2 rows and 5 columns, a canvas 690 by 185.
QByteArray CoinsSvg(const Picture &p)
{
    const int perRow = kInARow;
    const int rows = int((p.coinsInPence.size() + perRow - 1) / perRow);
    const int columns = std::min<int>(perRow, int(p.coinsInPence.size()));
    SvgCanvas svg(15 + columns * 135, rows * 90 + 5);
    for (int i = 0; i < p.coinsInPence.size(); ++i)
        DrawCoin(svg, p.coinsInPence[i], {75.0 + (i % perRow) * 135, 45.0 + (i / perRow) * 90});
    return svg.finish();
}

// ---- objects ---------------------------------------------------------------

// One object drawn in a 40 × 40 cell centred on `at`.
void DrawThing(SvgCanvas &svg, const QString &thing, QPointF at)
{
    // Every name not tested here is drawn as a sweet. n is a short name for SvgCanvas::number,
    // which formats the path's coordinates.
    const double x = at.x();
    const double y = at.y();
    const auto n = &SvgCanvas::number;
    if (thing == "apple") {
        svg.circle({x, y + 3}, 15, "#e74c3c", "#922b21", 1.5);
        svg.line({x, y - 12}, {x + 2, y - 19}, "#6e2c00", 3);
        svg.ellipse({x + 8, y - 15}, 7, 3.5, "#27ae60");
    } else if (thing == "star") {
        QList<QPointF> points;
        // Ten points alternate between radius 19 and 8, 36 degrees apart, starting with an outer
        // point straight up: a five-pointed star set 2 pixels low.
        for (int i = 0; i < 10; ++i)
            points << Polar({x, y + 2}, i % 2 ? 8 : 19, i * 36);
        svg.polygon(points, "#f7dc6f", "#b7950b", 1.5);
    } else if (thing == "ball") {
        svg.circle(at, 16, "#3498db", "#1b4f72", 1.5);
        svg.path(QStringLiteral("M%1 %2 Q%3 %4 %5 %6")
                     .arg(n(x - 15), n(y - 3), n(x), n(y + 10), n(x + 15), n(y - 3)),
                 "none", "#ffffff", 3);
    } else if (thing == "flower") {
        // Five petals 72 degrees apart, each centred 10 from the middle, with the yellow centre
        // drawn over them.
        for (int i = 0; i < 5; ++i)
            svg.circle(Polar(at, 10, i * 72), 8, "#f5a9c6", "#c0397b", 1);
        svg.circle(at, 6, "#f4d03f");
    } else if (thing == "heart") {
        // Two cubic curves from the notch at the top (x, y - 7) to the point at the bottom (x, y +
        // 16), one down the left side and one back up the right; %1 is x, used three times.
        svg.path(QStringLiteral("M%1 %2 C%3 %4 %5 %6 %1 %7 C%8 %6 %9 %4 %1 %2 Z")
                     .arg(n(x), n(y - 7), n(x - 6), n(y - 20), n(x - 22), n(y - 6), n(y + 16),
                          n(x + 22), n(x + 6)),
                 "#e74c3c", "#922b21", 1.5);
    } else if (thing == "fish") {
        svg.ellipse({x - 3, y}, 14, 10, "#f39c12", "#9c640c", 1.5);
        svg.polygon({{x + 9, y}, {x + 19, y - 9}, {x + 19, y + 9}}, "#f39c12", "#9c640c", 1.5);
        svg.circle({x - 9, y - 3}, 2.2, kInk);
    } else if (thing == "cake") {
        svg.rect(x - 15, y - 4, 30, 18, "#f5cba7", "#935116", 3, 1.5);
        svg.rect(x - 15, y - 9, 30, 8, "#fdfefe", "#935116", 3, 1.5);
        svg.circle({x, y - 13}, 4, "#e74c3c");
    } else if (thing == "car") {
        svg.rect(x - 18, y - 4, 36, 13, "#5dade2", "#1b4f72", 4, 1.5);
        svg.rect(x - 10, y - 13, 20, 10, "#aed6f1", "#1b4f72", 3, 1.5);
        svg.circle({x - 10, y + 10}, 5, kInk);
        svg.circle({x + 10, y + 10}, 5, kInk);
    } else if (thing == "book") {
        svg.rect(x - 13, y - 16, 26, 32, "#58d68d", "#1d8348", 2, 1.5);
        svg.line({x - 8, y - 16}, {x - 8, y + 16}, "#1d8348", 2);
    } else { // sweet: a round sweet in a twisted wrapper
        svg.polygon({{x - 10, y}, {x - 19, y - 8}, {x - 19, y + 8}}, "#af7ac5", "#6c3483", 1);
        svg.polygon({{x + 10, y}, {x + 19, y - 8}, {x + 19, y + 8}}, "#af7ac5", "#6c3483", 1);
        svg.circle(at, 11, "#bb8fce", "#6c3483", 1.5);
    }
}

// Things fill 40-pixel cells in rows of kInARow, centres starting 30 from the edge. 12 apples give
// 3 rows of up to 5: a canvas 12 + 200 = 212 wide and 12 + 120 = 132 high.
QByteArray ObjectsSvg(const Picture &p)
{
    const int perRow = kInARow;
    const double cell = 40;
    const int rows = (p.amount + perRow - 1) / perRow;
    const int columns = std::min(perRow, p.amount);
    SvgCanvas svg(int(12 + columns * cell), int(12 + rows * cell));
    for (int i = 0; i < p.amount; ++i)
        DrawThing(svg, p.thing, {30 + (i % perRow) * cell, 30 + (i / perRow) * cell});
    return svg.finish();
}

QByteArray GroupsSvg(const Picture &p)
{
    // Each group is a rounded box with 10 pixels of padding around rows of up to kInARow things,
    // and the boxes stand 16 apart.
    const double cell = 40;
    const int inRow = std::min(p.each, kInARow);
    const int rowsInGroup = (p.each + kInARow - 1) / kInARow;
    const double groupWidth = inRow * cell + 20;
    const double groupHeight = rowsInGroup * cell + 20;
    // As many boxes to a row as fit in about 640 pixels, but no more than there are groups, and at
    // least one even when a box is wider than that. With 4 groups of 3: a box 140 wide, 640 / 156
    // = 4 to a row, one row, a canvas 640 wide.
    const int groupsPerRow = std::max(1, std::min(p.groups, int(640 / (groupWidth + 16))));
    const int groupRows = (p.groups + groupsPerRow - 1) / groupsPerRow;
    SvgCanvas svg(int(16 + groupsPerRow * (groupWidth + 16)),
                  int(16 + groupRows * (groupHeight + 16)));
    for (int g = 0; g < p.groups; ++g) {
        const double gx = 8 + (g % groupsPerRow) * (groupWidth + 16);
        const double gy = 8 + (g / groupsPerRow) * (groupHeight + 16);
        svg.rect(gx, gy, groupWidth, groupHeight, "#fdfefe", kBlue, 22, 3);
        for (int i = 0; i < p.each; ++i)
            DrawThing(svg, p.thing,
                      {gx + 10 + cell / 2 + (i % kInARow) * cell,
                       gy + 10 + cell / 2 + (i / kInARow) * cell});
    }
    return svg.finish();
}

// ---- graphs ----------------------------------------------------------------

// The symbol of a picture graph: a plain counter, so that it never looks like
// one kind of thing more than another. Drawn about (0, 0) so that a half of
// it can be clipped.
void DrawCounter(SvgCanvas &svg, QPointF at, bool leftHalfOnly = false)
{
    // beginGroup moves the drawing to `at`, so the circles are drawn about (0, 0); "half" names
    // the clip that PictureGraphSvg defines before any counter is drawn.
    const double r = 12;
    svg.beginGroup(at, leftHalfOnly ? QStringLiteral("half") : QString());
    svg.circle({0, 0}, r, "#5dade2", "#1f618d", 2);
    // The small pale circle up and to the left is a highlight on the counter.
    svg.circle({-r / 3, -r / 3}, r / 4, "#d6eaf8");
    svg.endGroup();
}

// A title wider than the graph goes on two lines rather than widening it.
QStringList TitleLines(const QString &title, double graphWidth, double (*widthOf)(const QString &))
{
    // A title that fits stays on one line; otherwise it splits at the space nearest its middle,
    // and the later space wins only when strictly nearer. "Pets in our class" has middle 8, a
    // space before it at 7 and one after at 11, so it becomes "Pets in" and "our class". A title
    // with no space to split at stays whole.
    if (widthOf(title) <= graphWidth)
        return {title};
    const qsizetype middle = title.size() / 2;
    qsizetype split = title.lastIndexOf(u' ', middle);
    const qsizetype after = title.indexOf(u' ', middle);
    if (split < 0 || (after >= 0 && after - middle < middle - split))
        split = after;
    if (split <= 0)
        return {title};
    return {title.left(split), title.mid(split + 1)};
}

// Graphs are drawn to stand beside the questions: narrow, with type the
// pupil reads easily at their natural size.
QByteArray PictureGraphSvg(const Picture &p)
{
    // From one counter's centre to the next; each row's band is 34 high, drawn 30 high to leave a
    // gap.
    const double symbol = 28; // from one counter to the next
    const double rowHeight = 34;
    int longestLabel = 0;
    for (const auto &row : p.rows)
        longestLabel = std::max(longestLabel, int(row.first.size()));
    // Labels are measured at 10 pixels a character plus 18, and the column is at least 64 wide.
    const double labelWidth = std::max(64.0, 18 + longestLabel * 10.0);
    int widest = 0;
    // widest counts half symbols, rounded up, in the longest row: key 2 and 5 gives (10 + 1) / 2 =
    // 5 halves, which take 5 / 2 + 0.5 = 3 counters of room.
    for (const auto &row : p.rows)
        widest = std::max(widest, (2 * row.second + p.key - 1) / p.key);
    // The key under the rows: "Key:", then each picture and what it stands for.
    const bool halves = GraphHasHalf(p);
    const QString wholeText = StandsFor(p.key, p.unit);
    // The half symbol stands for key / 2, in whole numbers.
    const QString halfText = StandsFor(p.key / 2, p.unit);
    const double keyCounter = 66; // the key's pictures stand right of "Key:"
    const double keyWidth = keyCounter + symbol / 2 + 4 +
                            std::max(wholeText.size(), halves ? halfText.size() : 0) * 8.8;
    // The graph is at least 220 wide, and wide enough for its labels and longest row of counters
    // and for its key text, measured at 8.8 pixels a character.
    double width = std::max({220.0, labelWidth + 14 + (widest / 2.0 + 0.5) * symbol, keyWidth + 8});
    const auto titleWidth = [](const QString &text) { return text.size() * 9.6 + 12; };
    const QStringList titleLines = TitleLines(p.title, width, titleWidth);
    // A title that is still wider than the graph on one of its lines widens the graph to fit.
    for (const QString &line : titleLines)
        width = std::max(width, titleWidth(line));
    const double top = 14 + 20 * titleLines.size();
    const double keyY = top + p.rows.size() * rowHeight + 14;
    // The key takes 20 below its line and 30 more for a second line when some row ends in a half.
    const double bottom = keyY + 20 + (halves ? 30 : 0);

    SvgCanvas svg{int(width), int(bottom)};
    for (int i = 0; i < titleLines.size(); ++i)
        svg.text({width / 2, 20.0 + 20 * i}, titleLines[i], 16, kBold);
    // The clip has to be defined before the first counter that refers to it.
    svg.defineLeftHalfClip(QStringLiteral("half"));
    for (int i = 0; i < p.rows.size(); ++i) {
        const double y = top + i * rowHeight;
        const double middle = y + (rowHeight - 4) / 2;
        svg.rect(2, y, width - 4, rowHeight - 4, i % 2 ? "#f4f6f7" : "#ebf5fb", "none", 6, 0);
        svg.text({9, middle + 5.5}, p.rows[i].first, 16, kFromLeft);
        const int rowHalves = GraphHalves(p, i);
        // Each row draws (halves + 1) / 2 counters, and the counter at index halves / 2 is clipped
        // to its left half. With 5 halves, counters 0 to 2 are drawn and counter 2 is a half; with
        // 4 halves only counters 0 and 1 are drawn, so the index 2 is never reached and none is
        // cut.
        for (int s = 0; s < (rowHalves + 1) / 2; ++s)
            DrawCounter(svg, {labelWidth + symbol / 2 + s * symbol, middle}, s == rowHalves / 2);
    }
    svg.text({9, keyY + 5.5}, "Key:", 16, kBoldFromLeft);
    auto keyLine = [&](double y, bool half, const QString &text) {
        DrawCounter(svg, {keyCounter, y}, half);
        svg.text({keyCounter + symbol / 2 + 4, y + 5.5}, text, 16, kFromLeft);
    };
    keyLine(keyY, false, wholeText);
    if (halves)
        keyLine(keyY + 30, true, halfText);
    return svg.finish();
}

QByteArray BlockGraphSvg(const Picture &p)
{
    // The scale reaches the highest row, and at least 5.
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
    // Scales higher than 7 get smaller squares, to keep the graph low.
    const double unit = top > 7 ? 18 : 22;
    const double left = 30;
    int longestLabel = 0;
    for (const auto &row : p.rows)
        longestLabel = std::max(longestLabel, int(row.first.size()));
    int labelSize = textSize;
    // A column is as wide as its label, estimated at 0.52 of the size a character plus 8, and at
    // least 44.
    auto columnFor = [&](int size) { return std::max(44.0, longestLabel * size * 0.52 + 8); };
    // The labels shrink a point at a time while the graph is wider than 380, but not below 13. Six
    // labels of 8 characters give 487 at 16 and still 412 at 13, where the loop stops and the
    // graph stays wider.
    while (labelSize > 13 && left + 10 + p.rows.size() * columnFor(labelSize) > widest)
        --labelSize;
    const double column = columnFor(labelSize);
    const double bar = column - 14;
    const double titleSpace = 30;
    // The baseline, the line of 0, lies under the title's 30 pixels and top squares of height
    // unit, with 8 to spare.
    const double baseline = titleSpace + top * unit + 8;
    const double width =
        std::max(p.title.size() * textSize * 0.52 + 12, left + 10 + p.rows.size() * column);
    SvgCanvas svg{int(width), int(baseline + 30)};
    svg.text({width / 2, 20}, p.title, textSize, kBold);
    // One grid line and number for each whole value from 0 to top; the line of 0 is the darker
    // axis.
    for (int v = 0; v <= top; ++v) {
        const double y = baseline - v * unit;
        svg.line({left, y}, {width - 4, y}, v == 0 ? kInk : "#d5dbdb", v == 0 ? 2 : 1);
        svg.text({left - 13, y + 5.5}, QString::number(v), textSize);
    }
    for (int i = 0; i < p.rows.size(); ++i) {
        // Each bar is 14 narrower than its column and centred in it, built from one square for
        // each unit of the row's value.
        const double x = left + 6 + i * column + (column - bar) / 2;
        for (int b = 0; b < p.rows[i].second; ++b)
            svg.rect(x, baseline - (b + 1) * unit, bar, unit, "#7fb3d5", "#1f618d", 0, 1.5);
        svg.text({x + bar / 2, baseline + 22}, p.rows[i].first, labelSize);
    }
    return svg.finish();
}

} // namespace

// The kinds are compared by exact name; any kind not named here, a misspelt one included, is drawn
// as a block graph.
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
    // The ruler reaches 2 centimetres past the object, and at least to 10: 9 cm gives 11, 5 cm
    // gives 10.
    return std::max(ruler.amount + 2, 10);
}

ScalesDial DialOf(const Picture &scales)
{
    // Any unit other than "g" gets the dial from 0 to 10.
    if (scales.unit == "g")
        return {1000, 50, 100};
    return {10, 1, 1};
}

int GraphHalves(const Picture &graph, qsizetype row)
{
    // Whole numbers: key 4 and value 6 gives 12 / 4 = 3 halves, one whole counter and a half;
    // value 5 gives 10 / 4 = 2, one whole counter.
    return 2 * graph.rows[row].second / graph.key;
}

bool GraphHasHalf(const Picture &graph)
{
    // One row with an odd number of halves is enough for the key to need its half line.
    for (qsizetype row = 0; row < graph.rows.size(); ++row) {
        if (GraphHalves(graph, row) % 2 == 1)
            return true;
    }
    return false;
}

// Only an amount of exactly 1 makes the unit singular: first the table of irregular words, then
// "ies" to "y" (berries, berry), then "ches", "shes", "xes" and "sses" lose "es" (boxes, box),
// then a final "s" is dropped (cars, car). Any other unit is used as written.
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
