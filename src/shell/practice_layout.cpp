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

} // namespace

PracticeLayout LayOutPracticeWindow(const QSize &window, int handleWidth)
{
    const int w = window.width();
    const int h = window.height();
    const int edge = kPracticeFrameEdge;
    const int bodyTop = kPracticeTitleBarHeight + kToolbarBandHeight;

    PracticeLayout layout;
    layout.toolbarBand = Sized(edge, kPracticeTitleBarHeight, w - 2 * edge, kToolbarBandHeight);

    // Save, Mark, Print and Close from the band's left end; Back and Next at
    // its right end.
    const int bandWidth = layout.toolbarBand.width();
    int left = kToolbarButtonGap;
    for (int n = 0; n < 4; ++n) {
        layout.toolbarButtons[std::size_t(n)] =
            QRect(left, kToolbarButtonTop, kToolbarButtonWidth, 45);
        left += kToolbarButtonWidth + kToolbarButtonGap;
    }
    const int nextLeft = bandWidth - kToolbarButtonWidth - kToolbarButtonGap;
    layout.toolbarButtons[5] = QRect(nextLeft, kToolbarButtonTop, kToolbarButtonWidth, 45);
    layout.toolbarButtons[4] = QRect(nextLeft - kToolbarButtonWidth - kToolbarButtonGap,
                                     kToolbarButtonTop, kToolbarButtonWidth, 45);
    layout.scoreBox =
        QRect(w - kAnswerSheetWidth, kToolbarButtonTop, kScoreBoxWidth, kScoreBoxHeight);

    const int bodyHeight = h - bodyTop - edge;
    layout.answerSheet =
        Sized(w - kAnswerSheetWidth - edge, bodyTop, kAnswerSheetWidth, bodyHeight);
    layout.handleStrip =
        Sized(layout.answerSheet.left() - handleWidth, bodyTop, handleWidth, bodyHeight);
    layout.pageViewer = Sized(edge, bodyTop, w - kAnswerSheetWidth - handleWidth - 2 * edge,
                              bodyHeight - kStatusStripHeight);
    layout.titleStrip = Sized(kTitleStripLeft, bodyTop + PixelsFromHundredthsMm(120),
                              TitleStripWidth(layout.pageViewer.width()), kTitleStripHeight);
    layout.statusStrip = Sized(edge, bodyTop + layout.pageViewer.height(),
                               layout.pageViewer.width(), kStatusStripHeight);
    return layout;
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
