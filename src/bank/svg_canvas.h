#pragma once

// A picture drawn as SVG, one shape at a time. The XML is written by
// QXmlStreamWriter, so that every text and attribute is escaped one way.

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QXmlStreamWriter>

namespace quillmark::bank {

// How a piece of text is set: centred on its point unless `fromLeft`, and
// with a halo of `halo` (a colour) that keeps it whole where a line runs
// under it.
struct TextStyle {
    bool bold = false;
    bool fromLeft = false;
    QString halo;
};

class SvgCanvas
{
public:
    SvgCanvas(int width, int height);

    void line(QPointF from, QPointF to, const QString &colour, double width);
    void circle(QPointF centre, double radius, const QString &fill, const QString &stroke = {},
                double width = 0);
    void ellipse(QPointF centre, double rx, double ry, const QString &fill,
                 const QString &stroke = {}, double width = 0);
    void rect(double x, double y, double w, double h, const QString &fill, const QString &stroke,
              double radius = 0, double width = 2);
    void polygon(const QList<QPointF> &points, const QString &fill, const QString &stroke = {},
                 double width = 0);
    void path(const QString &data, const QString &fill, const QString &stroke, double width);
    void text(QPointF at, const QString &text, int size, const TextStyle &style = {});

    // A clip path that keeps the left half of a shape drawn about (0, 0)
    // within 20 of it, for half a symbol.
    void defineLeftHalfClip(const QString &id);
    // Shapes drawn until endGroup() are moved to `origin` and, if `clipId`
    // is given, clipped by it.
    void beginGroup(QPointF origin, const QString &clipId = {});
    void endGroup();

    // The finished picture; the canvas is not drawn on after this.
    QByteArray finish();

    // A number as it is written in the picture: one decimal place.
    static QString number(double value);

private:
    void strokeAttributes(const QString &stroke, double width);

    QByteArray svg_;
    QXmlStreamWriter writer_;
};

} // namespace quillmark::bank
