// The toolbar buttons: a rounded face with an icon in its upper part. Every
// icon is drawn once, on a 24 x 24 grid, and placed on the face of each
// state; a pushed button shows it one pixel down and to the right, a disabled
// one shows it greyed out.

#include "picture_kinds.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

#include <map>
#include <stdexcept>

namespace quillmark::assets {

namespace {

using namespace colour;

// Side of the square grid every icon drawing uses. DrawForwardArrow mirrors across it, and
// SmallReadButton scales from it.
constexpr int kIconSize = 24;
// Rows of the button face left above the icon.
constexpr int kIconTop = 4;

// Round caps and joins give every stroke rounded ends and corners.
QPen Stroke(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The blue fill of solid icon parts, lit from above like the title bar.
QLinearGradient BlueFill(qreal top, qreal bottom)
{
    return Vertical(top, bottom, kBarTop, kBlue);
}

// Ruled lines, as on a sheet of paper or a label.
void DrawRules(QPainter &p, qreal left, qreal right, std::initializer_list<qreal> rows)
{
    // Each rule is a 1 px line. A row given as 5.5 covers exactly 5.0 to 6.0, so with antialiasing
    // it fills one pixel row rather than two half rows.
    p.setPen(Stroke(kMidBlue, 1));
    for (qreal y : rows)
        p.drawLine(QPointF(left, y), QPointF(right, y));
}

// The drawings below change the painter's pen, brush and sometimes its transform without restoring
// them. This works because Icon gives each drawing a fresh painter, and SmallReadButton sets its
// transform before it calls DrawSpeaker.
void DrawAbout(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.setBrush(BlueFill(1, 23));
    p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(12, 6.6), 2, 2);
    p.drawRoundedRect(QRectF(10.2, 10, 3.6, 9.5), 1.2, 1.2);
}

// A fat arrow pointing left; the forward icon is its mirror image.
void DrawBackArrow(QPainter &p)
{
    // The tip is at x 2.5. The shaft spans y 8 to 16, and the head's barbs reach y 3 and y 21.
    const QPolygonF arrow{{2.5, 12},  {11.5, 3},  {11.5, 8}, {21.5, 8},
                          {21.5, 16}, {11.5, 16}, {11.5, 21}};
    p.setPen(Stroke(kDarkBlue, 1.3));
    p.setBrush(BlueFill(3, 21));
    p.drawPolygon(arrow);
}

void DrawForwardArrow(QPainter &p)
{
    // Maps each x to 24 - x, so the back arrow's tip at 2.5 lands at 21.5. The mirroring transform
    // is left on the painter.
    p.translate(kIconSize, 0);
    p.scale(-1, 1);
    DrawBackArrow(p);
}

// Close: a door with an arrow leading out of it.
void DrawDoor(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.setBrush(BlueFill(2, 22));
    p.drawRoundedRect(QRectF(2.5, 2.5, 10, 19), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(kSun);
    p.drawEllipse(QPointF(10, 12.5), 1.3, 1.3);
    // A wider white stroke is drawn first, so the red arrow gets a white border where it crosses
    // the door's edge.
    p.setPen(Stroke(kWhite, 5));
    p.drawLine(QPointF(14, 12), QPointF(21, 12));
    p.setPen(Stroke(kRed, 2.6));
    p.drawLine(QPointF(13.5, 12), QPointF(21, 12));
    p.drawPolyline(QPolygonF{{18, 8.5}, {21.5, 12}, {18, 15.5}});
}

// Read to me: a loudspeaker and the sound it makes.
void DrawSpeaker(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.setBrush(BlueFill(7, 17));
    p.drawPolygon(QPolygonF{{2.5, 9}, {7, 9}, {13, 4}, {13, 20}, {7, 15}, {2.5, 15}});
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(kGreen, 1.8));
    // Angles are in sixteenths of a degree. Each arc runs from -50 to +50 degrees, opening to the
    // right of the cone, and the second arc is the wider one.
    p.drawArc(QRectF(9.5, 7.5, 9, 9), -50 * 16, 100 * 16);
    p.drawArc(QRectF(7, 4, 15, 16), -50 * 16, 100 * 16);
}

void DrawHouse(QPainter &p)
{
    // Order matters here. The chimney and walls come first, so the roof, drawn last, covers the
    // chimney's foot and the wall's top edge at y 10.5.
    p.setPen(Stroke(kDarkBlue, 1.1));
    p.setBrush(kRed.darker(115));
    p.drawRect(QRectF(15.5, 3.5, 3, 6)); // chimney
    p.setBrush(kWhite);
    p.drawRect(QRectF(4.5, 10.5, 15, 11));
    p.setBrush(BlueFill(14, 22));
    p.drawRect(QRectF(9.5, 14.5, 5, 7));
    p.setPen(Stroke(kRed.darker(140), 1.2));
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF{{1.5, 12}, {12, 2.5}, {22.5, 12}});
}

// Mark: a big green tick over a sheet of paper.
void DrawTickOnPaper(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.setBrush(kWhite);
    p.drawRect(QRectF(3.5, 1.5, 14, 20));
    DrawRules(p, 6, 15, {5.5, 8.5, 11.5, 14.5, 17.5});
    const QPolygonF tick{{8, 13}, {12, 18}, {21.5, 5}};
    p.setBrush(Qt::NoBrush);
    // The white halo under the green tick parts it from the rules beneath it.
    p.setPen(Stroke(kWhite, 6));
    p.drawPolyline(tick);
    p.setPen(Stroke(kGreen, 3.2));
    p.drawPolyline(tick);
}

void DrawPrinter(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.1));
    p.setBrush(kWhite);
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(BlueFill(8, 18));
    p.drawRoundedRect(QRectF(2.5, 8.5, 19, 9.5), 2.5, 2.5);
    p.setBrush(kWhite);
    p.drawRect(QRectF(6.5, 14.5, 11, 7.5));
    DrawRules(p, 8.5, 15.5, {17.5, 19.5});
    p.setPen(Qt::NoPen);
    p.setBrush(kLightGreen);
    p.drawEllipse(QPointF(18.5, 11.5), 1.2, 1.2);
}

// Report: a bar chart on a card.
void DrawChartCard(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
    // Bars stand on the baseline at y 18.5 and grow upward, so the blue bar, 12.5 high, reaches y
    // 6. Their left edges are 4.75 apart, and each bar is 3.5 wide.
    const struct {
        qreal left, height;
        QColor colour;
    } bars[] = {{5.5, 5, kSun}, {10.25, 9, kGreen}, {15, 12.5, kBlue}};
    p.setPen(Stroke(kDarkBlue, 0.9));
    for (const auto &bar : bars) {
        p.setBrush(bar.colour);
        p.drawRect(QRectF(bar.left, 18.5 - bar.height, 3.5, bar.height));
    }
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.drawLine(QPointF(4.5, 18.5), QPointF(19.5, 18.5));
}

// Save: a floppy disk.
void DrawDisk(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.setBrush(BlueFill(3, 21));
    // The outline has five corners, with the top right one cut off diagonally.
    p.drawPolygon(QPolygonF{{3.5, 3.5}, {17.5, 3.5}, {20.5, 6.5}, {20.5, 20.5}, {3.5, 20.5}});
    p.setPen(Stroke(kDarkBlue, 1));
    p.setBrush(QColor(0xe4, 0xe9, 0xef));
    p.drawRect(QRectF(7.5, 3.5, 8.5, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkBlue);
    p.drawRect(QRectF(12.5, 4.5, 2, 4));
    p.setPen(Stroke(kDarkBlue, 1));
    p.setBrush(kWhite);
    p.drawRect(QRectF(6.5, 12.5, 11, 8));
    DrawRules(p, 8.5, 15.5, {15, 17.5});
}

// Setup: a gear wheel with eight teeth.
void DrawGear(QPainter &p)
{
    const QPointF centre(12, 12);
    QPainterPath gear;
    gear.addEllipse(centre, 7.8, 7.8);
    for (int tooth = 0; tooth < 8; ++tooth) {
        QPainterPath block;
        // Each tooth spans 11 to 5 units above the centre and is turned in 45 degree steps. Its
        // inner end lies inside the disc of radius 7.8, so the union leaves no gap.
        block.addRoundedRect(QRectF(-2.3, -11, 4.6, 6), 1, 1);
        const QTransform turn = QTransform().translate(centre.x(), centre.y()).rotate(45.0 * tooth);
        gear = gear.united(turn.map(block));
    }
    QPainterPath hole;
    hole.addEllipse(centre, 3.2, 3.2);
    p.setPen(Stroke(kDarkBlue, 1.1));
    p.setBrush(BlueFill(1, 23));
    // Subtracting the hole leaves it transparent, so whatever is behind the icon shows through.
    p.drawPath(gear.subtracted(hole));
}

// Trash: a waste bin with a lid.
void DrawBin(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{9.5, 4.5}, {9.5, 2}, {14.5, 2}, {14.5, 4.5}});
    p.setBrush(kLightBlue);
    p.drawPolygon(QPolygonF{{5.5, 8}, {18.5, 8}, {17, 21.5}, {7, 21.5}});
    // The lid is drawn after the body and covers its top edge at y 8.
    p.setBrush(BlueFill(4, 8));
    p.drawRoundedRect(QRectF(3.5, 4.5, 17, 3.5), 1, 1);
    p.setPen(Stroke(kBlue, 1.3));
    for (qreal x : {9.5, 12.0, 14.5})
        p.drawLine(QPointF(x, 11), QPointF(x, 18.5));
}

// Pupils: two children side by side, the one in front a little larger.
void DrawPupils(QPainter &p)
{
    // Head radius and body reach both scale with size; for size 13 the head radius is 4.16 and the
    // feet are at y 8.5 + 13.65 = 22.15. The curve is closed by a straight line across the feet.
    // The back child is drawn first so the front one overlaps it.
    auto child = [&p](qreal x, qreal y, qreal size, const QBrush &fill) {
        p.setPen(Stroke(kDarkBlue, 1.2));
        p.setBrush(fill);
        p.drawEllipse(QPointF(x, y), size * 0.32, size * 0.32);
        QPainterPath body;
        body.moveTo(x - size * 0.55, y + size * 1.05);
        body.cubicTo(x - size * 0.55, y + size * 0.35, x + size * 0.55, y + size * 0.35,
                     x + size * 0.55, y + size * 1.05);
        body.closeSubpath();
        p.drawPath(body);
    };
    child(15.5, 6, 11, kLightBlue);
    child(9, 8.5, 13, BlueFill(3, 22));
}

// Questions: a sheet of paper with a blue question mark on a disc.
void DrawQuestionSheet(QPainter &p)
{
    p.setPen(Stroke(kDarkBlue, 1.2));
    p.setBrush(kWhite);
    p.drawRect(QRectF(2.5, 1.5, 14, 20));
    DrawRules(p, 5, 14, {5.5, 8.5, 11.5});
    // The disc is drawn over the sheet's lower right corner, and the question mark over the disc.
    p.setBrush(BlueFill(9, 23));
    p.drawEllipse(QPointF(15.5, 15.5), 7, 7);
    QPainterPath mark;
    mark.moveTo(13, 13.6);
    mark.cubicTo(13, 10.6, 18.2, 10.6, 18.2, 13.4);
    mark.cubicTo(18.2, 15.2, 15.6, 15.2, 15.6, 17.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(kWhite, 1.8));
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(15.6, 19.6), 1.1, 1.1);
}

using IconDrawing = void (*)(QPainter &);

const std::map<QString, IconDrawing> &Icons()
{
    // Built once, on first use, and shared by HasToolbarIcon and IconNamed. A name absent from
    // this map has no icon.
    static const std::map<QString, IconDrawing> icons{{"about", DrawAbout},
                                                      {"back", DrawBackArrow},
                                                      {"close", DrawDoor},
                                                      {"forward", DrawForwardArrow},
                                                      {"home", DrawHouse},
                                                      {"mark", DrawTickOnPaper},
                                                      {"print", DrawPrinter},
                                                      {"report", DrawChartCard},
                                                      {"save", DrawDisk},
                                                      {"setup", DrawGear},
                                                      {"trash", DrawBin},
                                                      {"pupils", DrawPupils},
                                                      {"questions", DrawQuestionSheet},
                                                      {"read", DrawSpeaker}};
    return icons;
}

IconDrawing IconNamed(const QString &name)
{
    // An unknown name throws std::invalid_argument with the name in the message.
    const auto found = Icons().find(name);
    if (found == Icons().end())
        throw std::invalid_argument("no toolbar icon named " + name.toStdString());
    return found->second;
}

QImage Icon(const QString &name)
{
    // Each icon gets its own transparent canvas and painter, so state left behind by one drawing
    // never reaches the next.
    QImage icon = Canvas(QSize(kIconSize, kIconSize), Qt::transparent);
    QPainter p;
    StartPainter(p, icon);
    IconNamed(name)(p);
    return icon;
}

} // namespace

// Lets callers test a name before calling ToolbarButton, which throws for an unknown one.
bool HasToolbarIcon(const QString &name)
{
    return Icons().count(name) > 0;
}

QImage SmallReadButton(QSize size)
{
    QImage image = Canvas(size, kWhite);
    QPainter p;
    StartPainter(p, image);
    DrawButtonFace(p, QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 5, ButtonState::Off);
    const qreal inset = 3;
    p.translate(inset, inset);
    // Scales the speaker to fill the button minus a 3 px margin on each side; a 22 px side gives a
    // scale of 16 / 24.
    p.scale((size.width() - 2 * inset) / kIconSize, (size.height() - 2 * inset) / kIconSize);
    DrawSpeaker(p);
    return image;
}

QImage ToolbarButton(const QString &icon, ButtonState state, QSize size)
{
    // The icon is looked up here, before the height check, so an unknown name throws first.
    // Greying is applied to the icon alone, before it is placed on the face.
    QImage glyph = Icon(icon);
    if (state == ButtonState::Disabled)
        glyph = GreyedOut(glyph);
    const int shift = state == ButtonState::Pressed ? 1 : 0;
    // The icon plus the one-pixel pressed shift must end above the caption rows. With a top of 4
    // and 12 caption rows, the button needs at least 41 rows, since 4 + 24 + 1 = 29 is not above
    // 41 - 12.
    if (kIconTop + kIconSize + 1 > size.height() - kToolbarCaptionRows)
        throw std::invalid_argument("toolbar button too low for its icon and caption");

    QImage image = Canvas(size, kPaper);
    QPainter p;
    StartPainter(p, image);
    DrawButtonFace(p, QRectF(1, 1, size.width() - 2, size.height() - 2), 7, state);
    // The icon is centred horizontally with integer division, so a 60 px wide button puts it at x
    // 18, or at 19 when pressed.
    p.drawImage(QPoint((size.width() - kIconSize) / 2 + shift, kIconTop + shift), glyph);
    return image;
}

} // namespace quillmark::assets
