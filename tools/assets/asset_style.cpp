/*
 * Shared helpers for painting the window pictures: a parser for state names, blank canvases,
 * gradients, colour mixing, a font, the push-button face and a grey-out filter. DrawButtonFace
 * takes its colours from FaceColoursFor by state and paints a gradient-filled rounded outline. It
 * then clips to the area inside the border and adds a top shade or highlight. StartPainter gives a
 * painter the same antialiasing hints for every picture.
 */
#include "asset_style.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <stdexcept>

namespace quillmark::assets {

namespace {

// The colours and border width of one button face. The width also sets how far the outline is
// inset.
struct FaceColours {
    QColor top;
    QColor bottom;
    QColor border;
    qreal borderWidth;
};

FaceColours FaceColoursFor(ButtonState state)
{
    using namespace colour;
    switch (state) {
    case ButtonState::Off:
        // The bottom of the Off face lies 40% of the way from pale blue to light blue.
        return {QColor(0xfb, 0xfd, 0xff), Mix(kPaleBlue, kLightBlue, 0.4), kMidBlue, 1.0};
    case ButtonState::On:
        return {kWhite, kPaleBlue, kBlue, 1.6};
    case ButtonState::Pressed:
        return {Mix(kLightBlue, kMidBlue, 0.45), kLightBlue, kDarkBlue, 1.6};
    case ButtonState::Disabled:
        return {QColor(0xf7, 0xf7, 0xf5), QColor(0xec, 0xed, 0xee), QColor(0xd2, 0xd5, 0xd9), 1.0};
    }
    // Reached only by a value outside the four states, and it gives invalid colours and a
    // zero-width border.
    return {};
}

} // namespace

ButtonState ButtonStateNamed(const QString &word)
{
    if (word == QLatin1String("off"))
        return ButtonState::Off;
    if (word == QLatin1String("on"))
        return ButtonState::On;
    if (word == QLatin1String("pressed"))
        return ButtonState::Pressed;
    if (word == QLatin1String("disabled"))
        return ButtonState::Disabled;
    throw std::invalid_argument("unknown button state: " + word.toStdString());
}

QLinearGradient Vertical(qreal top, qreal bottom, const QColor &from, const QColor &to)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

QImage Canvas(QSize size, const QColor &backdrop)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Any colour with alpha 0 counts as a transparent backdrop, not only Qt::transparent.
    image.fill(backdrop.alpha() == 0 ? QColor(Qt::transparent) : backdrop);
    return image;
}

void StartPainter(QPainter &painter, QImage &image)
{
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QColor Mix(const QColor &from, const QColor &to, qreal amount)
{
    // The mix is linear per channel, alpha included: amount 0 gives `from` and 1 gives `to`.
    // Halfway between 0x00 and 0xff gives qRound(127.5) = 128.
    const auto blend = [amount](int a, int b) { return qRound(a + (b - a) * amount); };
    return QColor(blend(from.red(), to.red()), blend(from.green(), to.green()),
                  blend(from.blue(), to.blue()), blend(from.alpha(), to.alpha()));
}

QFont PictureFont(int pixelSize, bool bold)
{
    QFont font;
    // The families are listed in order of preference, and the first one installed is used.
    font.setFamilies(
        {QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"), QStringLiteral("Arial")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void DrawButtonFace(QPainter &painter, const QRectF &rect, qreal radius, ButtonState state)
{
    const FaceColours face = FaceColoursFor(state);
    // Half the pen width, so a stroke centred on the outline stays inside rect. A 1.6 pen insets
    // the outline by 0.8.
    const qreal inset = face.borderWidth / 2;
    const QRectF outline = rect.adjusted(inset, inset, -inset, -inset);

    const QLinearGradient fill = Vertical(rect.top(), rect.bottom(), face.top, face.bottom);
    painter.save();
    painter.setPen(QPen(face.border, face.borderWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(outline, radius, radius);

    // A pushed-in face is shaded just under its top edge; a raised one
    // catches a thin line of light there instead.
    QPainterPath inside;
    // Clipping to a second inset keeps the shade and highlight lines off the border.
    inside.addRoundedRect(outline.adjusted(inset, inset, -inset, -inset), radius - inset,
                          radius - inset);
    painter.setClipPath(inside);
    painter.setBrush(Qt::NoBrush);
    const qreal y = outline.top() + face.borderWidth;
    if (state == ButtonState::Pressed) {
        QColor shade = colour::kDarkBlue;
        shade.setAlpha(70);
        painter.setPen(QPen(shade, 2));
        // The line runs to right() + 1 so it covers the last pixel column, and the clip trims
        // whatever lies beyond the face.
        painter.drawLine(QPointF(rect.left(), y + 0.5), QPointF(rect.right() + 1, y + 0.5));
    } else if (state != ButtonState::Disabled) {
        if (state == ButtonState::On) {
            // The pointer lights the face up: a soft blue glow inside the border.
            painter.setPen(QPen(QColor(0x9c, 0xc8, 0xf0, 150), 2));
            painter.drawRoundedRect(outline.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5,
                                    radius - 1.5);
        }
        painter.setPen(QPen(QColor(255, 255, 255, 220), 1));
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right() + 1, y));
    }
    // Restoring undoes the pen, brush and clip, so the caller's painter is left as it was.
    painter.restore();
}

QImage GreyedOut(const QImage &glyph)
{
    // Straight, non-premultiplied ARGB lets the colour channels be replaced while alpha is copied
    // through unchanged.
    QImage grey = glyph.convertToFormat(QImage::Format_ARGB32);
    const QColor faint(0xb4, 0xba, 0xc2);
    for (int y = 0; y < grey.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Brightness decides the mix: gray 0 gives the faint grey 0xb4bac2, and gray 255 gives
            // 0xf4f5f6.
            const int value = qGray(line[x]);
            // Dark ink becomes the faint grey, light fills stay nearly white.
            const QColor shade = Mix(faint, QColor(0xf4, 0xf5, 0xf6), value / 255.0);
            // The original alpha is kept, so transparent pixels stay transparent.
            line[x] = qRgba(shade.red(), shade.green(), shade.blue(), qAlpha(line[x]));
        }
    }
    return grey;
}

} // namespace quillmark::assets
