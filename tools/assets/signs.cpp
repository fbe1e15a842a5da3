// The program's icons, the information sign of the message box, the word
// mark and the card that shows pupils how to type fractions.

#include "picture_kinds.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QSvgGenerator>
#include <QTransform>

#include <algorithm>
#include <stdexcept>

namespace quillmark::assets {

namespace {

using namespace colour;

QPainterPath RoundedBlock(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The blue disc with a white "i", filling `circle`.
void DrawInformationDisc(QPainter &p, const QRectF &circle)
{
    p.setPen(QPen(kDarkBlue, 1));
    p.setBrush(Vertical(circle.top(), circle.bottom(), kBarTop, kBlue));
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    const qreal unit = circle.height() / 24; // the letter is laid out on a 24 px disc
    const QPointF centre = circle.center();
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(centre + QPointF(0, -6 * unit), 2.2 * unit, 2.2 * unit);
    p.drawRoundedRect(QRectF(centre.x() - 2 * unit, centre.y() - 2 * unit, 4 * unit, 10.5 * unit),
                      1.3 * unit, 1.3 * unit);
}

void DrawText(QPainter &p, qreal x, qreal baseline, const QString &text, const QFont &font,
              const QColor &colour)
{
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QPointF(x, baseline), text);
}

qreal TextWidth(const QString &text, const QFont &font)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// A fraction written the way it is printed: numerator over a line over
// denominator, centred on `centreX`, the line at `lineY`. Returns its width.
qreal DrawStackedFraction(QPainter &p, qreal left, qreal lineY, const QString &numerator,
                          const QString &denominator, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const qreal width = std::max(TextWidth(numerator, font), TextWidth(denominator, font)) + 4;
    const qreal centre = left + width / 2;
    DrawText(p, centre - TextWidth(numerator, font) / 2, lineY - 3, numerator, font, kInk);
    DrawText(p, centre - TextWidth(denominator, font) / 2, lineY + 3 + metrics.capHeight(),
             denominator, font, kInk);
    p.fillRect(QRectF(left, lineY - 0.75, width, 1.5), kInk);
    return width;
}

// One row of the fraction card: the printed form at the left, an arrow, and
// what to type in a small answer box. `printed` draws the printed form at a
// left edge and middle line.
template <typename Printed>
void DrawFractionRow(QPainter &p, qreal middle, Printed printed, const QString &typed)
{
    const QFont word = PictureFont(12, false);
    const QFont typing(QStringLiteral("DejaVu Sans Mono"), -1);
    QFont mono = typing;
    mono.setPixelSize(14);
    mono.setBold(true);
    const qreal textMiddle = QFontMetricsF(word).capHeight() / 2;

    printed(22.0, middle);

    p.setPen(QPen(kGreen, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(70, middle), QPointF(90, middle));
    p.drawPolyline(QPolygonF{{85, middle - 5}, {90.5, middle}, {85, middle + 5}});

    DrawText(p, 100, middle + textMiddle, QStringLiteral("type"), word, kDarkBlue);
    const QRectF box(136.5, middle - 11.5, 86, 23);
    p.setPen(QPen(kMidBlue, 1));
    p.setBrush(kWhite);
    p.drawRoundedRect(box, 4, 4);
    DrawText(p, box.left() + 8, middle + QFontMetricsF(mono).capHeight() / 2, typed, mono,
             kDarkBlue);
}

} // namespace

void DrawFeather(QPainter &p, const QRectF &box, const QColor &vane, const QColor &spine)
{
    // Laid out on a unit square: the feather leans from the bottom left
    // (its nib) to the top right.
    const QTransform toBox =
        QTransform::fromTranslate(box.left(), box.top()).scale(box.width(), box.height());
    QPainterPath leaf;
    leaf.moveTo(0.22, 0.80);
    leaf.cubicTo(0.08, 0.45, 0.50, 0.08, 0.98, 0.02);
    leaf.cubicTo(0.92, 0.48, 0.58, 0.88, 0.22, 0.80);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(vane);
    p.drawPath(toBox.map(leaf));
    p.setPen(QPen(spine, std::max(1.0, box.width() / 14), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(toBox.map(QPointF(0.04, 0.98)), toBox.map(QPointF(0.80, 0.22)));
    p.restore();
}

namespace {

// The program's icon on a square of side `s`: a white feather on a blue
// tile. One drawing for every size and for the scalable icon alike.
void DrawProgramIcon(QPainter &p, qreal s)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(0, s, kBarTop, kDarkBlue));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.22, s * 0.22);
    DrawFeather(p, QRectF(s * 0.12, s * 0.08, s * 0.78, s * 0.84), kWhite, kSun);
}

} // namespace

QImage ProgramIcon(QSize size)
{
    QImage image = Canvas(size, Qt::transparent);
    QPainter p;
    StartPainter(p, image);
    DrawProgramIcon(p, size.width());
    return image;
}

QByteArray ProgramIconSvg()
{
    // Drawn on a 256 px square, the largest drawn size, where the feather's
    // spine is already wider than the one pixel it keeps in the small sizes.
    constexpr int kSide = 256;
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kSide, kSide));
    // Qt states the size in millimetres: at the 96 dots per inch of a CSS
    // pixel those make 256 px, which is what SVG renderers take them for.
    svg.setResolution(96);
    svg.setViewBox(QRect(0, 0, kSide, kSide));
    svg.setTitle(QStringLiteral("Quillmark"));
    svg.setDescription(QStringLiteral("A white feather on a blue tile"));
    QPainter p(&svg);
    p.setRenderHint(QPainter::Antialiasing);
    DrawProgramIcon(p, kSide);
    if (!p.end())
        throw std::runtime_error("the scalable icon cannot be drawn");
    return buffer.data();
}

QImage PencilIcon(QSize size)
{
    const qreal s = size.width();
    QImage image = Canvas(size, Qt::transparent);
    QPainter p;
    StartPainter(p, image);
    // Eraser at the top right, point at the bottom left.
    p.translate(s * 0.9, s * 0.1);
    p.rotate(135);
    DrawPencil(p, s * 1.1, s * 0.32);
    return image;
}

QImage HandIcon(QSize size)
{
    // A pointing hand, finger up, laid out on a 32 px square.
    const qreal unit = size.width() / 32.0;
    QPainterPath hand = RoundedBlock(QRectF(11, 2, 6, 19), 3);
    hand = hand.united(RoundedBlock(QRectF(9, 14, 18, 14), 4));
    hand = hand.united(RoundedBlock(QRectF(16, 11, 5.5, 9), 2.7));
    hand = hand.united(RoundedBlock(QRectF(21, 12.5, 5.5, 9), 2.7));
    QPainterPath thumb = RoundedBlock(QRectF(3, 15, 10, 5.5), 2.7);
    thumb = QTransform().translate(11, 18).rotate(35).translate(-11, -18).map(thumb);
    hand = hand.united(thumb);

    QImage image = Canvas(size, Qt::transparent);
    QPainter p;
    StartPainter(p, image);
    p.scale(unit, unit);
    p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kWhite);
    p.drawPath(hand.simplified());
    p.drawLine(QPointF(16.5, 15), QPointF(16.5, 19));
    p.drawLine(QPointF(21.5, 15.5), QPointF(21.5, 20));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(10.5, 26.5, 15, 4.5), 1, 1);
    return image;
}

QImage InformationSign(QSize size)
{
    const qreal d = std::min(size.width(), size.height()) - 1;
    const QRectF circle((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    QImage image = Canvas(size, Qt::transparent);
    QPainter p;
    StartPainter(p, image);
    DrawInformationDisc(p, circle);
    return image;
}

QImage WordMark(QSize size)
{
    const qreal h = size.height();
    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    DrawFeather(p, QRectF(1, 1, h - 3, h - 2), kBlue, kSun.darker(115));

    const QFont name = PictureFont(19, true);
    const qreal baseline = h - 5;
    qreal x = h;
    DrawText(p, x, baseline, QStringLiteral("Quill"), name, kDarkBlue);
    x += TextWidth(QStringLiteral("Quill"), name);
    DrawText(p, x, baseline, QStringLiteral("mark"), name, kBlue);
    return image;
}

QImage FractionCard(QSize size)
{
    const QFont digits = PictureFont(13, true);
    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    p.setPen(QPen(kMidBlue, 1));
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
    p.fillRect(QRectF(10, size.height() / 2.0 - 0.5, size.width() - 20, 1), kPaleBlue.darker(105));

    const qreal rowHeight = size.height() / 2.0;
    DrawFractionRow(
        p, rowHeight / 2,
        [&](qreal left, qreal middle) {
            DrawStackedFraction(p, left + 8, middle, QStringLiteral("11"), QStringLiteral("2"),
                                digits);
        },
        QStringLiteral("11/2"));
    DrawFractionRow(
        p, rowHeight * 1.5,
        [&](qreal left, qreal middle) {
            const QFont whole = PictureFont(18, true);
            const QString two = QStringLiteral("2");
            DrawText(p, left, middle + QFontMetricsF(whole).capHeight() / 2, two, whole, kInk);
            DrawStackedFraction(p, left + TextWidth(two, whole) + 2, middle, QStringLiteral("3"),
                                QStringLiteral("7"), digits);
        },
        QStringLiteral("2 3/7"));
    return image;
}

} // namespace quillmark::assets
