// Pictures used inside windows: push buttons, the small "open paper" buttons,
// status-bar cells, column headers, the progress bar's cell and the small
// grips, bullets and bars.

#include "picture_kinds.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillmark::assets {

namespace {

using namespace colour;

// A short raised ridge: a dark line with a light one under it, as on grips.
void DrawRidge(QPainter &p, int x, int y, int width)
{
    p.fillRect(x, y, width, 1, QColor(0x7f, 0x97, 0xb3));
    p.fillRect(x, y + 1, width, 1, kWhite);
}

} // namespace

QImage PushButton(ButtonState state, QSize size)
{
    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    DrawButtonFace(p, QRectF(QPointF(0, 0), QSizeF(size)), 6, state);
    return image;
}

QImage LoadButton(bool hovered, QSize size)
{
    const QColor top = hovered ? QColor(0x9b, 0xe6, 0xa8) : kLightGreen;
    const QColor bottom = hovered ? QColor(0x4c, 0xb8, 0x62) : kGreen;
    const QRectF pill(0.5, 0.5, size.width() - 1, size.height() - 1);
    const qreal radius = pill.height() / 2;

    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    p.setPen(QPen(kGreen.darker(hovered ? 115 : 135), 1));
    p.setBrush(Vertical(0, size.height(), top, bottom));
    p.drawRoundedRect(pill, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    const qreal cx = size.width() / 2.0 + 1, cy = size.height() / 2.0;
    p.drawPolygon(QPolygonF{{cx - 3.5, cy - 4}, {cx - 3.5, cy + 4}, {cx + 4, cy}});
    return image;
}

QImage StatusCell(QSize size)
{
    // A recessed panel in the status bar: shaded along its top, lit along
    // the bar just under it.
    const QRectF well(2.5, 3.5, size.width() - 5, size.height() - 7);
    QImage image = Canvas(size, kStatusBar);
    QPainter p;
    StartPainter(p, image);
    p.setPen(QPen(kWhite, 1));
    p.drawRoundedRect(well.translated(0, 1), 3, 3);
    p.setPen(QPen(QColor(0xa9, 0xbc, 0xd1), 1));
    p.setBrush(
        Vertical(well.top(), well.bottom(), QColor(0xe6, 0xef, 0xf8), QColor(0xf8, 0xfb, 0xfe)));
    p.drawRoundedRect(well, 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(well.left() + 2, well.top() + 1, well.width() - 4, 1),
               QColor(0x17, 0x41, 0x6e, 40));
    return image;
}

QImage ColumnHead(QSize size)
{
    const int w = size.width(), h = size.height();
    QImage image = Canvas(size, kPaleBlue);
    QPainter p(&image);
    p.fillRect(image.rect(), Vertical(0, h, kPaleBlue, kLightBlue));
    p.fillRect(0, 0, w, 1, kWhite);
    p.fillRect(0, h - 2, w, 1, kMidBlue);
    p.fillRect(0, h - 1, w, 1, kBlue);
    // A groove at the right end parts this column from the next one.
    p.fillRect(w - 2, 4, 1, h - 9, kMidBlue);
    p.fillRect(w - 1, 4, 1, h - 9, kWhite);
    return image;
}

QImage ProgressCell(QSize size)
{
    // One block of the marking bar; blocks sit side by side with a small gap.
    const QRectF block(1, 2, size.width() - 2, size.height() - 4);
    QImage image = Canvas(size, kPaleBlue);
    QPainter p;
    StartPainter(p, image);
    QLinearGradient fill(0, block.top(), 0, block.bottom());
    fill.setColorAt(0, QColor(0x9c, 0xe8, 0xbc));
    fill.setColorAt(0.45, QColor(0x43, 0xb8, 0x8a));
    fill.setColorAt(1, QColor(0x2a, 0x86, 0xa6));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(block, 1.5, 1.5);
    return image;
}

QImage SizeGrip(QSize size)
{
    // Three raised dots stacked into the corner.
    QImage image = Canvas(size, kStatusBar);
    QPainter p(&image);
    const int far = size.width() - 3, near = far - 3;
    for (const QPoint dot : {QPoint(far, far), QPoint(near, far), QPoint(far, near)}) {
        p.fillRect(dot.x() + 1, dot.y() + 1, 2, 2, kWhite);
        p.fillRect(dot.x(), dot.y(), 2, 2, QColor(0x7f, 0x97, 0xb3));
    }
    return image;
}

QImage Bullet(QSize size)
{
    // A small yellow star.
    const QPointF centre(size.width() / 2.0, size.height() / 2.0 + 0.4);
    const qreal outer = std::min(size.width(), size.height()) / 2.0 - 0.3, inner = outer * 0.45;
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const qreal angle = (-90 + 36 * k) * M_PI / 180;
        const qreal r = k % 2 ? inner : outer;
        star << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    p.setPen(QPen(kSunEdge, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kSun);
    p.drawPolygon(star);
    return image;
}

QImage GripStrip(QSize size)
{
    const int w = size.width(), h = size.height();
    QImage image = Canvas(size, kLightBlue);
    QPainter p(&image);
    QLinearGradient across(0, 0, w, 0);
    across.setColorAt(0, kPaleBlue);
    across.setColorAt(1, kLightBlue);
    p.fillRect(image.rect(), across);
    p.fillRect(0, 0, 1, h, kWhite);
    p.fillRect(w - 1, 0, 1, h, kMidBlue);
    for (int y = h / 2 - 7; y <= h / 2 + 5; y += 3)
        DrawRidge(p, 1, y, w - 2);
    return image;
}

QImage Bar(QSize size)
{
    const QRectF body(0.5, 0.5, size.width() - 1, size.height() - 1);
    const qreal radius = body.height() / 2;
    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    p.setPen(QPen(kMidBlue, 1));
    p.setBrush(Vertical(0, size.height(), kPaleBlue, QColor(0xc3, 0xdc, 0xf2)));
    p.drawRoundedRect(body, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(QPointF(radius, 2), QPointF(size.width() - radius, 2));
    return image;
}

QImage ScoreBox(QSize size)
{
    // A rounded label with a pencil at its left; the score is written over
    // the free part on the right.
    const QRectF label(1, 1, size.width() - 2, size.height() - 2);
    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    p.setPen(QPen(kBlue, 1.5));
    p.setBrush(Vertical(0, size.height(), kWhite, kPaleBlue));
    p.drawRoundedRect(label.adjusted(0.75, 0.75, -0.75, -0.75), 11, 11);
    p.translate(8, size.height() - 9);
    p.rotate(-32);
    DrawPencil(p, 36, 8.5);
    return image;
}

void DrawPencil(QPainter &p, qreal length, qreal thickness)
{
    const qreal half = thickness / 2;
    const qreal eraser = thickness * 0.7, band = thickness * 0.45, cone = thickness * 1.15;
    const qreal bodyEnd = length - cone;
    const QPen outline(kInk, std::max(0.6, thickness / 10), Qt::SolidLine, Qt::RoundCap,
                       Qt::RoundJoin);
    p.save();
    p.setPen(outline);
    p.setBrush(QColor(0xf2, 0x9b, 0xb0));
    p.drawRoundedRect(QRectF(0, -half, eraser + 1, thickness), half * 0.6, half * 0.6);
    p.setBrush(QColor(0xb9, 0xc2, 0xcc));
    p.drawRect(QRectF(eraser, -half, band, thickness));
    p.setBrush(kSun);
    p.drawRect(QRectF(eraser + band, -half, bodyEnd - eraser - band, thickness));
    p.setBrush(QColor(0xf3, 0xd3, 0xa0));
    p.drawPolygon(QPolygonF{{bodyEnd, -half}, {length, 0}, {bodyEnd, half}});
    // The graphite point: the last third of the cone.
    const qreal lead = cone / 3;
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF{{length - lead, -half / 3}, {length, 0}, {length - lead, half / 3}});
    // A darker stripe along the yellow body gives it its edges.
    if (thickness >= 6) {
        p.setPen(QPen(kSunEdge, thickness / 8));
        p.drawLine(QPointF(eraser + band + 1, 0), QPointF(bodyEnd - 0.5, 0));
    }
    p.restore();
}

} // namespace quillmark::assets
