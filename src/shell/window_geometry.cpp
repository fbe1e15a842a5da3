/*
 * Plain arithmetic for the skinned windows, which touches no widget: twips and hundredths of a
 * millimetre to pixels, the polygons windows are clipped to, the message dialog's layout, centring
 * on a master window, and the corner resize with its edge pointer shapes. Callers apply the
 * results.
 */
#include "shell/window_geometry.h"

#include <cmath>

namespace quillmark {

int Pixels(int twips)
{
    // At 15 twips a pixel: Pixels(240) is 16 and Pixels(150) is 10.
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

// For example, 1000 hundredths give 567 twips, 37.8 pixels, so 38.
int PixelsFromHundredthsMm(int hundredths)
{
    // 100 hundredths of a millimetre are 56.7 twips.
    return int(std::lround(hundredths * 0.567 / kTwipsPerPixel));
}

QList<QPoint> WindowOutline(WindowKind kind, int w, int h)
{
    // The ten points trace the left side's top, the cut top-left corner, the top edge and the cut
    // top-right corner. Home and practice windows then close with two square bottom corners, and
    // the dialog adds eight points that cut both bottom corners.
    QList<QPoint> points{{0, 5},     {1, 3},     {2, 2},     {3, 1},     {5, 0},
                         {w - 5, 0}, {w - 3, 1}, {w - 2, 2}, {w - 2, 3}, {w, 5}};
    if (kind != WindowKind::Dialog)
        return points << QPoint(w, h) << QPoint(0, h);
    return points << QPoint(w, h - 7) << QPoint(w - 2, h - 3) << QPoint(w - 3, h - 2)
                  << QPoint(w - 7, h) << QPoint(7, h) << QPoint(3, h - 2) << QPoint(2, h - 3)
                  << QPoint(0, h - 7);
}

PopUpLayout LayOutPopUp(int buttonCount, const QString &message)
{
    PopUpLayout layout;
    // In pixels: title and icon at x 16, icon top 28 + 16 = 44, message left 16 + 32 + 10 = 58,
    // button top 150 − 25 − 16 = 109.
    layout.titleLeft = Pixels(240);
    layout.iconLeft = layout.titleLeft;
    layout.iconTop = kPopUpTitleBarHeight + Pixels(240);
    layout.messageLeft = layout.iconLeft + kPopUpIconWidth + Pixels(150);
    // A message of one line sits level with the middle of the icon.
    layout.messageTop = layout.iconTop + (message.size() <= 32 ? 7 : 0);
    layout.buttonTop = kPopUpHeight - kPopUpButtonHeight - Pixels(240);
    // As designed until told otherwise.
    layout.firstCaption = QStringLiteral("OK");
    layout.secondCaption = QStringLiteral("Cancel");
    layout.firstLeft = 32;
    layout.secondLeft = 128;
    // One button: a single OK centred at (265 − 80) / 2 = 92. Two: Yes at 58 and No at 58 + 80 +
    // 10 = 148. Any other count keeps OK and Cancel at 32 and 128.
    if (buttonCount == 1) {
        layout.secondVisible = false;
        layout.firstLeft = (kPopUpWidth - kPopUpButtonWidth) / 2;
    } else if (buttonCount == 2) {
        layout.firstCaption = QStringLiteral("Yes");
        layout.secondCaption = QStringLiteral("No");
        layout.firstLeft = layout.messageLeft;
        layout.secondLeft = layout.firstLeft + kPopUpButtonWidth + 10;
    }
    return layout;
}

QPoint CentreOn(const QRect &master, const QSize &dialog)
{
    // Integer halves; a dialog bigger than the master gives a negative offset, and nothing keeps
    // the result on screen.
    return {master.left() + (master.width() - dialog.width()) / 2,
            master.top() + (master.height() - dialog.height()) / 2};
}

QSize ResizeToward(const QRect &window, const QPoint &pointer)
{
    QSize size = window.size();
    // The new size runs from the window's top-left to the pointer.
    const int width = pointer.x() - window.left();
    const int height = pointer.y() - window.top();
    // Within 12 pixels of the top-left nothing changes. Past that, each side moves only beyond its
    // minimum: a pointer at 600 × 300 from the corner gives width 600 and keeps the old height, as
    // 300 ≤ 333.
    if (width <= 2 * kResizeEdge || height <= 2 * kResizeEdge)
        return size;
    if (width > kMinimumResizeWidth)
        size.setWidth(width);
    if (height > kMinimumResizeHeight)
        size.setHeight(height);
    return size;
}

} // namespace quillmark

namespace quillmark {

GrabbedEdges EdgesAt(const QPoint &position, const QSize &window)
{
    // Strict comparisons make each edge six pixels deep: in a 500-wide window, x 0 to 5 is left
    // and x 495 to 499 is right.
    return {position.x() < kResizeEdge, position.y() < kResizeEdge,
            position.x() > window.width() - kResizeEdge,
            position.y() > window.height() - kResizeEdge};
}

Qt::CursorShape PointerShapeAt(const QPoint &position, const QSize &window)
{
    const GrabbedEdges edges = EdgesAt(position, window);
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Later tests overwrite earlier ones, so a corner ends up diagonal: top-left and bottom-right
    // take one diagonal, the other two corners the other.
    if (edges.left || edges.right)
        shape = Qt::SizeHorCursor;
    if (edges.top || edges.bottom)
        shape = Qt::SizeVerCursor;
    if ((edges.top && edges.left) || (edges.bottom && edges.right))
        shape = Qt::SizeFDiagCursor;
    if ((edges.bottom && edges.left) || (edges.top && edges.right))
        shape = Qt::SizeBDiagCursor;
    return shape;
}

} // namespace quillmark
