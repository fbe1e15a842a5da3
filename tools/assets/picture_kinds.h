#pragma once

// One drawing function per kind of window picture. Each draws at the size it
// is given (the size the catalogue lists) and is shared by all the states
// and variants of its kind.

#include "asset_style.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace quillmark::assets {

// toolbar_buttons.cpp: the big toolbar buttons ("home", "save", ...). The
// icon sits in the upper part; the lowest rows stay plain for the caption.
inline constexpr int kToolbarCaptionRows = 12;
bool HasToolbarIcon(const QString &name);
QImage ToolbarButton(const QString &icon, ButtonState state, QSize size);
// The small "read this part to me" button beside an answer box.
QImage SmallReadButton(QSize size);

// window_frame.cpp: title bars, the frame around windows and dialogs, the
// title-bar buttons and the subject tabs.
enum class TitleBarPart { Left, Centre, Right };
QImage TitleBarPiece(TitleBarPart part, bool active, QSize size);
enum class FramePart { Left, Right, Bottom, BottomLeftCorner, BottomRightCorner };
QImage FramePiece(FramePart part, QSize size);
QImage DialogCorner(bool left, QSize size);
// onBar: "blue" (hovered on the active bar), "blueoff" (active bar),
// "white" (inactive bar); glyph: "close", "max", "min", "norm".
QImage TitleButton(const QString &onBar, const QString &glyph, QSize size);
QImage Tab(bool front, bool hovered, QSize size);

// panel_pictures.cpp: buttons, panels and small bits inside windows.
QImage PushButton(ButtonState state, QSize size);
QImage LoadButton(bool hovered, QSize size);
QImage StatusCell(QSize size);
QImage ColumnHead(QSize size);
QImage ProgressCell(QSize size);
QImage SizeGrip(QSize size);
QImage Bullet(QSize size);
QImage GripStrip(QSize size);
QImage Bar(QSize size);
QImage ScoreBox(QSize size);

// signs.cpp: the program's icons, signs and word mark. The program's icon
// also as an SVG document, for desktops that scale it to any size.
QImage ProgramIcon(QSize size);
QByteArray ProgramIconSvg();
QImage PencilIcon(QSize size);
QImage HandIcon(QSize size);
QImage InformationSign(QSize size);
QImage WordMark(QSize size);
QImage FractionCard(QSize size);

// Shared drawings: a pencil lying along the x axis from 0 to `length`
// (point at the right), and the program's feather inside `box`.
void DrawPencil(QPainter &painter, qreal length, qreal thickness);
void DrawFeather(QPainter &painter, const QRectF &box, const QColor &vane, const QColor &spine);

} // namespace quillmark::assets
