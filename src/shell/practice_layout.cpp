#include "shell/practice_layout.h"

#include "shell/window_geometry.h"

#include <algorithm>

namespace quillmark {

namespace {

// The score box's place and size in the band: from the window's outer width
// less the answer sheet's width, 1755 × 615 twips.
constexpr int kScoreBoxWidth = 117;
constexpr int kScoreBoxHeight = 41;

QRect Sized(int left, int top, int width, int height)
{
    return QRect(left, top, std::max(0, width), std::max(0, height));
}

// The question-title strip is as wide as the page viewer less 6.4 mm.
int TitleStripWidth(int viewerWidth)
{
    return viewerWidth - PixelsFromHundredthsMm(640);
}

// The sheet's width in a window w wide: what its rows need where the page
// keeps its design width beside it, else what is left, but never less than
// the least the rows can do with.
int SheetWidthIn(int w, int handleWidth, const SheetWidths &sheet)
{
    const int left = w - 2 * kPracticeFrameEdge - handleWidth - kPageDesignWidth;
    return std::clamp(left, sheet.minimum, std::max(sheet.minimum, sheet.preferred));
}

// Save, Mark, Print, Close and Read to me from the band's left end, with the
// gap after them.
constexpr int kLeftButtonsEnd = kToolbarButtonGap + 5 * (kToolbarButtonWidth + kToolbarButtonGap);

// Back and Next, with the gaps at the band's right end.
constexpr int kRightButtonsWidth = 2 * (kToolbarButtonWidth + kToolbarButtonGap);

} // namespace

PracticeLayout LayOutPracticeWindow(const QSize &window, int handleWidth, const SheetWidths &sheet)
{
    const int w = window.width();
    const int h = window.height();
    const int edge = kPracticeFrameEdge;
    const int bodyTop = kPracticeTitleBarHeight + kToolbarBandHeight;
    const int sheetWidth = SheetWidthIn(w, handleWidth, sheet);

    PracticeLayout layout;
    layout.toolbarBand = Sized(edge, kPracticeTitleBarHeight, w - 2 * edge, kToolbarBandHeight);

    // Save, Mark, Print and Close from the band's left end; Back and Next at
    // its right end.
    const int bandWidth = layout.toolbarBand.width();
    int left = kToolbarButtonGap;
    for (std::size_t n : {0, 1, 2, 3, 6}) {
        layout.toolbarButtons[n] = QRect(left, kToolbarButtonTop, kToolbarButtonWidth, 45);
        left += kToolbarButtonWidth + kToolbarButtonGap;
    }
    const int nextLeft = bandWidth - kToolbarButtonWidth - kToolbarButtonGap;
    layout.toolbarButtons[5] = QRect(nextLeft, kToolbarButtonTop, kToolbarButtonWidth, 45);
    layout.toolbarButtons[4] = QRect(nextLeft - kToolbarButtonWidth - kToolbarButtonGap,
                                     kToolbarButtonTop, kToolbarButtonWidth, 45);
    // Over the answer sheet, yet never on Back or on Close.
    const int scoreLeft =
        std::max(kLeftButtonsEnd, std::min(w - sheetWidth, layout.toolbarButtons[4].left() -
                                                               kToolbarButtonGap - kScoreBoxWidth));
    layout.scoreBox = QRect(scoreLeft, kToolbarButtonTop, kScoreBoxWidth, kScoreBoxHeight);

    const int bodyHeight = h - bodyTop - edge;
    layout.answerSheet = Sized(w - sheetWidth - edge, bodyTop, sheetWidth, bodyHeight);
    layout.handleStrip =
        Sized(layout.answerSheet.left() - handleWidth, bodyTop, handleWidth, bodyHeight);
    layout.pageViewer = Sized(edge, bodyTop, w - sheetWidth - handleWidth - 2 * edge,
                              bodyHeight - kStatusStripHeight);
    layout.titleStrip = Sized(kTitleStripLeft, bodyTop + PixelsFromHundredthsMm(120),
                              TitleStripWidth(layout.pageViewer.width()), kTitleStripHeight);
    layout.statusStrip = Sized(edge, bodyTop + layout.pageViewer.height(),
                               layout.pageViewer.width(), kStatusStripHeight);
    return layout;
}

QSize SmallestPracticeWindow(int handleWidth, int sheetMinimum, int statusStripMinimum)
{
    // The toolbar's buttons and the score box need less than the grip's least.
    static_assert(2 * kPracticeFrameEdge + kLeftButtonsEnd + kScoreBoxWidth + kToolbarButtonGap +
                      kRightButtonsWidth <=
                  kMinimumResizeWidth);
    const int body = 2 * kPracticeFrameEdge + handleWidth + sheetMinimum + statusStripMinimum;
    return {std::max(kMinimumResizeWidth, body), kMinimumResizeHeight};
}

PracticeLayout WithAnswerSheetHidden(PracticeLayout layout, const QSize &window)
{
    const int w = window.width();
    const int handleWidth = layout.handleStrip.width();
    layout.answerSheet.moveLeft(w);
    layout.handleStrip.moveLeft(w - handleWidth - kPracticeFrameEdge);
    const int viewerWidth = std::max(0, w - handleWidth - 2 * kPracticeFrameEdge);
    layout.pageViewer.setWidth(viewerWidth);
    layout.statusStrip.setWidth(viewerWidth);
    layout.titleStrip.setWidth(std::max(0, TitleStripWidth(viewerWidth)));
    return layout;
}

} // namespace quillmark
