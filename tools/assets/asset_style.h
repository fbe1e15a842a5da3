#pragma once

// The colours and the few drawing helpers that every window picture shares,
// so that buttons, frames and signs read as one family. The colours follow
// the question pages: warm white paper, dark blue ink, soft light blues.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>

namespace quillmark::assets {

namespace colour {
inline const QColor kPaper{0xff, 0xfd, 0xf7}; // window and page background
inline const QColor kWhite{0xff, 0xff, 0xff};
inline const QColor kInk{0x1d, 0x2a, 0x3a};
inline const QColor kDarkBlue{0x17, 0x41, 0x6e};
inline const QColor kBlue{0x2b, 0x5d, 0x9b};
inline const QColor kMidBlue{0x8f, 0xb3, 0xd9}; // borders of light things
inline const QColor kLightBlue{0xd6, 0xea, 0xf8};
inline const QColor kPaleBlue{0xee, 0xf5, 0xfc};
inline const QColor kBarTop{0x3a, 0x78, 0xc2}; // active title bar gradient
inline const QColor kBarBottom{0x24, 0x5a, 0x9a};
inline const QColor kFrameEdge{0x1c, 0x4a, 0x80}; // outermost line of the frame
inline const QColor kFrame{0x2f, 0x69, 0xad};
inline const QColor kGreen{0x3a, 0x9a, 0x4f};
inline const QColor kLightGreen{0x6c, 0xcb, 0x7e};
inline const QColor kRed{0xd9, 0x53, 0x4f};
inline const QColor kSun{0xf5, 0xb7, 0x31}; // yellow of pencils and stars
inline const QColor kSunEdge{0xc0, 0x84, 0x10};
inline const QColor kStatusBar{0xe3, 0xec, 0xf5};
} // namespace colour

// The look of a pressable picture.
enum class ButtonState { Off, On, Pressed, Disabled };

// "off", "on", "pressed", "disabled" as used in the picture names.
ButtonState ButtonStateNamed(const QString &word);

// A blank picture of the given size: opaque in the backdrop colour, or fully
// transparent when the backdrop is Qt::transparent.
QImage Canvas(QSize size, const QColor &backdrop);

// A fill running from `from` at y = top to `to` at y = bottom.
QLinearGradient Vertical(qreal top, qreal bottom, const QColor &from, const QColor &to);

// A painter on an image with antialiasing switched on.
void StartPainter(QPainter &painter, QImage &image);

QColor Mix(const QColor &from, const QColor &to, qreal amount);

// The friendly sans-serif used for the few words drawn into pictures.
QFont PictureFont(int pixelSize, bool bold);

// The rounded face of a push button in a state: a light gradient and a thin
// border, brighter with a blue border under the pointer, darker and shaded
// at the top when pushed in, grey when disabled.
void DrawButtonFace(QPainter &painter, const QRectF &rect, qreal radius, ButtonState state);

// Greys a drawn glyph out: keeps its shape and alpha, turns its colours into
// a faint grey so it reads as unavailable.
QImage GreyedOut(const QImage &glyph);

} // namespace quillmark::assets
