/*
 * SvgCanvas writes an SVG document into an in-memory byte array through one QXmlStreamWriter. The
 * constructor opens the root svg element, and each drawing call appends one element whose
 * coordinates are written to one decimal place. finish() closes whatever is still open and returns
 * the bytes. beginGroup opens a g element that stays open until endGroup, and defineLeftHalfClip
 * writes a clip path that a later beginGroup can name by its id. Every stroked shape shares one
 * rule: an empty stroke colour writes no stroke attributes at all.
 */
#include "bank/svg_canvas.h"

namespace quillmark::bank {

namespace {

// Every piece of text is drawn in this one colour, since no call takes a colour for text.
const QString kInk = QStringLiteral("#1d2a3a");
// A list of families, so that a viewer without the first font falls back to the next.
const QString kFontFamily = QStringLiteral("Andika, DejaVu Sans, sans-serif");

} // namespace

SvgCanvas::SvgCanvas(int width, int height) : writer_(&svg_)
{
    // No XML declaration is written, because writeStartDocument is never called; the namespace is
    // declared on the svg element opened next.
    writer_.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    writer_.writeStartElement(QStringLiteral("svg"));
    writer_.writeAttribute(QStringLiteral("width"), QString::number(width));
    writer_.writeAttribute(QStringLiteral("height"), QString::number(height));
    // The viewBox matches the size, so one unit is one pixel: a 300 by 200 canvas gets "0 0 300
    // 200".
    writer_.writeAttribute(QStringLiteral("viewBox"),
                           QStringLiteral("0 0 %1 %2").arg(width).arg(height));
}

QString SvgCanvas::number(double value)
{
    // For example, 12.345 gives "12.3" and 2 gives "2.0".
    return QString::number(value, 'f', 1);
}

void SvgCanvas::strokeAttributes(const QString &stroke, double width)
{
    // With no stroke colour, the width is ignored too, and the shape is drawn with fill only.
    if (stroke.isEmpty())
        return;
    writer_.writeAttribute(QStringLiteral("stroke"), stroke);
    writer_.writeAttribute(QStringLiteral("stroke-width"), number(width));
}

void SvgCanvas::line(QPointF from, QPointF to, const QString &colour, double width)
{
    // An empty element takes attributes only until the next element or text is written, so all of
    // its attributes must follow straight after it.
    writer_.writeEmptyElement(QStringLiteral("line"));
    writer_.writeAttribute(QStringLiteral("x1"), number(from.x()));
    writer_.writeAttribute(QStringLiteral("y1"), number(from.y()));
    writer_.writeAttribute(QStringLiteral("x2"), number(to.x()));
    writer_.writeAttribute(QStringLiteral("y2"), number(to.y()));
    strokeAttributes(colour, width);
    writer_.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
}

void SvgCanvas::circle(QPointF centre, double radius, const QString &fill, const QString &stroke,
                       double width)
{
    writer_.writeEmptyElement(QStringLiteral("circle"));
    writer_.writeAttribute(QStringLiteral("cx"), number(centre.x()));
    writer_.writeAttribute(QStringLiteral("cy"), number(centre.y()));
    writer_.writeAttribute(QStringLiteral("r"), number(radius));
    writer_.writeAttribute(QStringLiteral("fill"), fill);
    strokeAttributes(stroke, width);
}

void SvgCanvas::ellipse(QPointF centre, double rx, double ry, const QString &fill,
                        const QString &stroke, double width)
{
    writer_.writeEmptyElement(QStringLiteral("ellipse"));
    writer_.writeAttribute(QStringLiteral("cx"), number(centre.x()));
    writer_.writeAttribute(QStringLiteral("cy"), number(centre.y()));
    writer_.writeAttribute(QStringLiteral("rx"), number(rx));
    writer_.writeAttribute(QStringLiteral("ry"), number(ry));
    writer_.writeAttribute(QStringLiteral("fill"), fill);
    strokeAttributes(stroke, width);
}

void SvgCanvas::rect(double x, double y, double w, double h, const QString &fill,
                     const QString &stroke, double radius, double width)
{
    writer_.writeEmptyElement(QStringLiteral("rect"));
    writer_.writeAttribute(QStringLiteral("x"), number(x));
    writer_.writeAttribute(QStringLiteral("y"), number(y));
    writer_.writeAttribute(QStringLiteral("width"), number(w));
    writer_.writeAttribute(QStringLiteral("height"), number(h));
    // A radius of 0 is still written, as rx="0.0", which gives square corners.
    writer_.writeAttribute(QStringLiteral("rx"), number(radius));
    writer_.writeAttribute(QStringLiteral("fill"), fill);
    strokeAttributes(stroke, width);
}

void SvgCanvas::polygon(const QList<QPointF> &points, const QString &fill, const QString &stroke,
                        double width)
{
    QStringList coordinates;
    for (const QPointF &point : points)
        coordinates << number(point.x()) + u',' + number(point.y());
    writer_.writeEmptyElement(QStringLiteral("polygon"));
    writer_.writeAttribute(QStringLiteral("points"), coordinates.join(u' '));
    writer_.writeAttribute(QStringLiteral("fill"), fill);
    strokeAttributes(stroke, width);
    // The round join is written only for an outlined polygon.
    if (!stroke.isEmpty())
        writer_.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
}

void SvgCanvas::path(const QString &data, const QString &fill, const QString &stroke, double width)
{
    writer_.writeEmptyElement(QStringLiteral("path"));
    writer_.writeAttribute(QStringLiteral("d"), data);
    writer_.writeAttribute(QStringLiteral("fill"), fill);
    strokeAttributes(stroke, width);
}

void SvgCanvas::text(QPointF at, const QString &text, int size, const TextStyle &style)
{
    // A start element rather than an empty one, because the text is its content; writeCharacters
    // escapes it.
    writer_.writeStartElement(QStringLiteral("text"));
    writer_.writeAttribute(QStringLiteral("x"), number(at.x()));
    writer_.writeAttribute(QStringLiteral("y"), number(at.y()));
    writer_.writeAttribute(QStringLiteral("font-size"), QString::number(size));
    writer_.writeAttribute(QStringLiteral("font-family"), kFontFamily);
    writer_.writeAttribute(QStringLiteral("fill"), kInk);
    // By default the text is centred, so x is the middle of the text rather than its left end.
    if (!style.fromLeft)
        writer_.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
    if (style.bold)
        writer_.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
    // The halo is a 5-wide outline in the halo colour, painted before the fill so that it
    // surrounds the letters without covering them.
    if (!style.halo.isEmpty()) {
        writer_.writeAttribute(QStringLiteral("stroke"), style.halo);
        writer_.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("5"));
        writer_.writeAttribute(QStringLiteral("paint-order"), QStringLiteral("stroke"));
    }
    writer_.writeCharacters(text);
    writer_.writeEndElement();
}

// The rectangle runs from -20 to 0 across and from -20 to 20 down, in the coordinates of the
// shapes that use the clip. The defs element is written wherever this is called, inside any group
// that is open.
void SvgCanvas::defineLeftHalfClip(const QString &id)
{
    writer_.writeStartElement(QStringLiteral("defs"));
    writer_.writeStartElement(QStringLiteral("clipPath"));
    writer_.writeAttribute(QStringLiteral("id"), id);
    writer_.writeEmptyElement(QStringLiteral("rect"));
    writer_.writeAttribute(QStringLiteral("x"), QStringLiteral("-20"));
    writer_.writeAttribute(QStringLiteral("y"), QStringLiteral("-20"));
    writer_.writeAttribute(QStringLiteral("width"), QStringLiteral("20"));
    writer_.writeAttribute(QStringLiteral("height"), QStringLiteral("40"));
    writer_.writeEndElement();
    writer_.writeEndElement();
}

void SvgCanvas::beginGroup(QPointF origin, const QString &clipId)
{
    writer_.writeStartElement(QStringLiteral("g"));
    writer_.writeAttribute(
        QStringLiteral("transform"),
        QStringLiteral("translate(%1 %2)").arg(number(origin.x()), number(origin.y())));
    // The id given here must match one passed to defineLeftHalfClip.
    if (!clipId.isEmpty())
        writer_.writeAttribute(QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(clipId));
}

void SvgCanvas::endGroup()
{
    // This closes whichever element is innermost, so each beginGroup needs exactly one endGroup.
    writer_.writeEndElement();
}

QByteArray SvgCanvas::finish()
{
    // Closes every element still open, the root svg included, so svg_ then holds a whole document.
    writer_.writeEndDocument();
    return svg_;
}

} // namespace quillmark::bank
