#pragma once

// Where the parts of a practice window go for its size: the toolbar band
// under the title bar, the answer sheet in a column at the right with its
// handle strip, the page viewer filling the rest with the question-title
// strip over its top and the status strip under it. Pure geometry in pixels,
// so tests can check every size without a window.

#include <QRect>
#include <QSize>

#include <array>

namespace quillmark {

// Fixed sizes of the practice window's parts, in pixels.
inline constexpr int kPracticeTitleBarHeight = 28; // the title-bar pictures
inline constexpr int kPracticeFrameEdge = 4;       // left, right and bottom edge pictures
inline constexpr int kToolbarBandHeight = 51;      // 765 twips
inline constexpr int kToolbarButtonTop = 4;        // 65 twips within the band
inline constexpr int kToolbarButtonGap = 8;        // 120 twips
inline constexpr int kToolbarButtonWidth = 44;
inline constexpr int kAnswerSheetWidth = 273;       // 4095 twips
inline constexpr int kStatusStripHeight = 25;       // 375 twips
inline constexpr int kTitleStripHeight = 25;        // 375 twips
inline constexpr int kTitleStripLeft = 8;           // 120 twips
inline constexpr int kFirstAttemptHandleWidth = 7;  // 100 twips
inline constexpr int kSecondAttemptHandleWidth = 8; // 120 twips

struct PracticeLayout {
    QRect toolbarBand;                   // ScnTabBG, in the window
    std::array<QRect, 6> toolbarButtons; // ToolBar01 .. ToolBar06, in the band
    QRect scoreBox;                      // PaperSum, in the band
    QRect answerSheet;                   // AnsBox
    QRect handleStrip;                   // PicHideAns
    QRect pageViewer;                    // brwWebBrowser
    QRect titleStrip;                    // QnTitleBG
    QRect statusStrip;                   // RemQnsBG
};

// The layout of a window of the given client size with the answer sheet in
// view. A window too small for its fixed parts (minimised) gets empty
// rectangles rather than negative ones.
PracticeLayout LayOutPracticeWindow(const QSize &window, int handleWidth);

// The same layout with the answer sheet slid out of view to the right: the
// handle strip at the right edge, the page viewer and its strips widened.
PracticeLayout WithAnswerSheetHidden(PracticeLayout layout, const QSize &window);

} // namespace quillmark
