// The window frame: title bars (active blue, inactive white), the 4 px frame
// around windows, the dialog's bottom corners, the title-bar buttons and the
// subject tabs.
//
// Windows are clipped to an outline whose top corners are cut 5 px deep, and
// dialogs to one whose bottom corners are cut 7 px deep; the pieces at those
// corners draw the cut as a firm diagonal edge so the outline looks finished.

#include "picture_kinds.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace quillmark::assets {

namespace {

using namespace colour;

constexpr int kTitleBarHeight = 28;
constexpr int kTopCut = 5;    // windows: top corners
constexpr int kDialogCut = 7; // dialogs: bottom corners
// Where the title-bar buttons sit on the bar, from its top.
constexpr int kTitleButtonTop = 4;

struct TitleBarColours {
    QColor top, bottom; // gradient of the bar
    QColor edge;        // outer edge and the cut corner
    QColor highlight;   // first row
    QColor baseLine;    // last row, where the window's inside begins
};

TitleBarColours TitleBarColoursFor(bool active)
{
    if (active)
        return {kBarTop, kBarBottom, kFrameEdge, QColor(0x6a, 0x9f, 0xdc), kFrameEdge};
    return {kWhite, QColor(0xee, 0xf0, 0xf3), QColor(0xb8, 0xc0, 0xca), kWhite,
            QColor(0xc8, 0xce, 0xd6)};
}

// The left end of a title bar; the right end is its mirror image and the
// centre the same without the corner.
QImage TitleBar(bool withCorner, bool active, QSize size)
{
    const TitleBarColours colours = TitleBarColoursFor(active);
    QImage image = Canvas(size, kPaper);
    {
        QPainter p(&image);
        p.fillRect(image.rect(), Vertical(0, size.height(), colours.top, colours.bottom));
    }
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int diagonal = x + y;
            if (withCorner && diagonal < kTopCut - 1)
                image.setPixelColor(x, y, kPaper); // outside the window's outline
            else if (withCorner && (diagonal < kTopCut + 1 || x == 0))
                image.setPixelColor(x, y, colours.edge);
            else if (y == 0)
                image.setPixelColor(x, y, colours.highlight);
            else if (y == size.height() - 1)
                image.setPixelColor(x, y, colours.baseLine);
        }
    }
    return image;
}

// The frame's 4 px band, from the outer edge inwards.
QColor FrameBand(int depth)
{
    if (depth <= 0)
        return kFrameEdge;
    return depth >= 3 ? kBarBottom : kFrame;
}

// How far a pixel lies inside the frame, measured from the outer edges that
// this piece has.
struct OuterEdges {
    bool left = false, right = false, bottom = false;
};

int FrameDepth(const OuterEdges &edges, QSize size, int x, int y)
{
    int depth = 1 << 20;
    if (edges.left)
        depth = std::min(depth, x);
    if (edges.right)
        depth = std::min(depth, size.width() - 1 - x);
    if (edges.bottom)
        depth = std::min(depth, size.height() - 1 - y);
    return depth;
}

void DrawWindowGlyph(QPainter &p, const QRectF &window, const QColor &ink)
{
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(window.adjusted(0.5, 0.5, -0.5, -0.5));
    p.fillRect(QRectF(window.left(), window.top(), window.width(), 2), ink);
}

void DrawTitleGlyph(QPainter &p, const QString &glyph, const QColor &ink)
{
    if (glyph == QLatin1String("close")) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(13, 13));
        p.drawLine(QPointF(13, 6), QPointF(6, 13));
    } else if (glyph == QLatin1String("max")) {
        DrawWindowGlyph(p, QRectF(5, 5, 9, 9), ink);
    } else if (glyph == QLatin1String("min")) {
        p.fillRect(QRectF(5, 12, 9, 2), ink);
    } else if (glyph == QLatin1String("norm")) {
        const QRectF front(4, 8, 8, 7);
        p.save();
        p.setClipRegion(QRegion(0, 0, 19, 19) - QRegion(front.toRect()));
        DrawWindowGlyph(p, QRectF(7, 4, 8, 7), ink);
        p.restore();
        DrawWindowGlyph(p, front, ink);
    } else {
        throw std::invalid_argument("no title-bar glyph named " + glyph.toStdString());
    }
}

} // namespace

QImage TitleBarPiece(TitleBarPart part, bool active, QSize size)
{
    switch (part) {
    case TitleBarPart::Left:
        return TitleBar(true, active, size);
    case TitleBarPart::Right:
        return TitleBar(true, active, size).mirrored(true, false);
    case TitleBarPart::Centre:
        return TitleBar(false, active, size);
    }
    return {};
}

QImage FramePiece(FramePart part, QSize size)
{
    OuterEdges edges;
    switch (part) {
    case FramePart::Left:
        edges.left = true;
        break;
    case FramePart::Right:
        edges.right = true;
        break;
    case FramePart::Bottom:
        edges.bottom = true;
        break;
    case FramePart::BottomLeftCorner:
        edges.left = edges.bottom = true;
        break;
    case FramePart::BottomRightCorner:
        edges.right = edges.bottom = true;
        break;
    }
    QImage image = Canvas(size, kFrame);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, FrameBand(FrameDepth(edges, size, x, y)));
    }
    return image;
}

QImage DialogCorner(bool left, QSize size)
{
    // The left corner: the outline runs down the left edge, then cuts
    // diagonally to the bottom edge; below the cut is outside the dialog.
    const OuterEdges edges{true, false, true};
    QImage image = Canvas(size, Qt::transparent);
    const int cutTop = size.height() - kDialogCut;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int beyondCut = x - (y - cutTop);
            if (beyondCut < 0)
                continue;
            const int alongCut = int(std::floor(beyondCut / std::sqrt(2.0)));
            const int depth = std::min(FrameDepth(edges, size, x, y), alongCut);
            image.setPixelColor(x, y, FrameBand(depth));
        }
    }
    return left ? image : image.mirrored(true, false);
}

QImage TitleButton(const QString &onBar, const QString &glyph, QSize size)
{
    if (onBar != QLatin1String("blue") && onBar != QLatin1String("blueoff") &&
        onBar != QLatin1String("white"))
        throw std::invalid_argument("unknown title bar: " + onBar.toStdString());
    const bool active = onBar != QLatin1String("white");
    const bool hovered = onBar == QLatin1String("blue");

    // The button shows the bar behind it, so it blends in where it sits.
    QImage image = TitleBar(false, active, QSize(size.width(), kTitleBarHeight))
                       .copy(0, kTitleButtonTop, size.width(), size.height());
    QPainter p;
    StartPainter(p, image);
    if (hovered) {
        const bool close = glyph == QLatin1String("close");
        const QColor fill = close ? kRed : QColor(255, 255, 255, 70);
        const QColor border = close ? kRed.darker(130) : QColor(255, 255, 255, 150);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 4, 4);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawTitleGlyph(p, glyph, active ? kWhite : QColor(0x5a, 0x65, 0x73));
    return image;
}

QImage Tab(bool front, bool hovered, QSize size)
{
    // The current tab is white fading into the paper of the panel below it,
    // which it joins; the others are blue-grey with the panel's top line
    // along their foot. A coloured stripe along the top marks the current
    // tab (blue) and the one under the pointer (yellow).
    const QColor top =
        front ? kWhite : (hovered ? QColor(0xf1, 0xf6, 0xfb) : QColor(0xe4, 0xeb, 0xf3));
    const QColor bottom =
        front ? kPaper : (hovered ? QColor(0xdd, 0xe8, 0xf3) : QColor(0xd2, 0xdc, 0xe8));
    const QColor border = front ? kMidBlue : QColor(0xa9, 0xbd, 0xd3);
    const qreal radius = 6;
    const qreal left = 1.5, right = size.width() - 1.5, h = size.height();

    QPainterPath outline;
    outline.moveTo(left, h);
    outline.lineTo(left, 0.5 + radius);
    outline.quadTo(left, 0.5, left + radius, 0.5);
    outline.lineTo(right - radius, 0.5);
    outline.quadTo(right, 0.5, right, 0.5 + radius);
    outline.lineTo(right, h);

    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    p.setPen(Qt::NoPen);
    p.setBrush(Vertical(0, h, top, bottom));
    p.drawPath(outline);
    if (front || hovered) {
        p.save();
        p.setClipPath(outline);
        p.fillRect(QRectF(0, 0, size.width(), 3), hovered ? kSun : kBlue);
        p.restore();
    }
    p.setPen(QPen(border, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    if (!front)
        p.fillRect(QRectF(0, h - 1, size.width(), 1), kMidBlue);
    return image;
}

} // namespace quillmark::assets
