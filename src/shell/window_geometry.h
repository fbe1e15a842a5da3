#pragma once

// The geometry of the program's skinned windows: lengths in twips, the
// outlines windows are clipped to, the message dialog's layout and the
// practice window's corner resize.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace quillmark {

inline constexpr int kTwipsPerPixel = 15; // 96 dots per inch

// Twips (1/1440 inch) to whole pixels, rounded to the nearest.
int Pixels(int twips);
// Hundredths of a millimetre to whole pixels, rounded to the nearest.
int PixelsFromHundredthsMm(int hundredths);

enum class WindowKind { Home, Practice, Dialog };

// The outline a window of w × h pixels is clipped to: top corners cut for
// the home and practice windows (12 points), all four for the dialog (18).
QList<QPoint> WindowOutline(WindowKind kind, int width, int height);

// Where the message dialog puts its parts, in pixels of its client area.
struct PopUpLayout {
    QString firstCaption;  // "OK", "Yes"
    QString secondCaption; // "No", "Cancel"
    bool secondVisible = true;
    int firstLeft = 0;
    int secondLeft = 0;
    int buttonTop = 0;
    int messageLeft = 0;
    int messageTop = 0;
    int iconLeft = 0;
    int iconTop = 0;
    int titleLeft = 0;
};

inline constexpr int kPopUpWidth = 265;  // 3975 twips
inline constexpr int kPopUpHeight = 150; // 2250 twips
inline constexpr int kPopUpButtonWidth = 80;
inline constexpr int kPopUpButtonHeight = 25;
inline constexpr int kPopUpTitleBarHeight = 28;
inline constexpr int kPopUpIconWidth = 32;

PopUpLayout LayOutPopUp(int buttonCount, const QString &message);

// The dialog's top-left corner, centred on the master window even when that
// lies partly off screen.
QPoint CentreOn(const QRect &master, const QSize &dialog);

// The practice window's smallest size through its resize grip: 7800 × 5000
// twips, room for every button of its toolbar.
inline constexpr int kMinimumResizeWidth = 7800 / kTwipsPerPixel;  // 520 px
inline constexpr int kMinimumResizeHeight = 5000 / kTwipsPerPixel; // 333 px
inline constexpr int kResizeEdge = 6;                              // pixels

// One step of the corner resize: the window's new size for the pointer's
// position, or the old size along any dimension the pointer would take to
// 7300 × 5000 twips or less.
QSize ResizeToward(const QRect &window, const QPoint &pointer);

// The pointer shape over a practice window's bare surface at `position`
// (window coordinates): resize arrows within the edge width of an edge,
// diagonal ones in the corners, the ordinary arrow elsewhere.
Qt::CursorShape PointerShapeAt(const QPoint &position, const QSize &window);

// Which edges a press at `position` grabs (within the edge width).
struct GrabbedEdges {
    bool left = false, top = false, right = false, bottom = false;
};
GrabbedEdges EdgesAt(const QPoint &position, const QSize &window);

} // namespace quillmark
