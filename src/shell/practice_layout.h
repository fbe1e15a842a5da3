#pragma once

// Where the parts of a practice window go for its size: the toolbar band
// under the title bar, the answer sheet in a column at the right with its
// handle strip, the page viewer filling the rest with the question-title
// strip over its top and the status strip under it. Pure geometry in pixels,
// so tests can check every size without a window.
//
// The answer sheet is as wide as its rows need, since its boxes and letters
// are set large enough for a young reader. The question page keeps the width
// its pages are made for as long as the window allows; below that the sheet
// gives way first, down to the least its rows can do with, and only then
// the page.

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
inline constexpr int kAnswerSheetWidth = 273;       // 4095 twips, as first designed
inline constexpr int kStatusStripHeight = 25;       // 375 twips
inline constexpr int kTitleStripHeight = 25;        // 375 twips
inline constexpr int kTitleStripLeft = 8;           // 120 twips
inline constexpr int kFirstAttemptHandleWidth = 7;  // 100 twips
inline constexpr int kSecondAttemptHandleWidth = 8; // 120 twips

// The width every question page is made to fit: the page viewer of a
// practice window on a 1366 × 768 screen.
inline constexpr int kPageDesignWidth = 805;

// What the answer sheet asks of the window: the width its widest row needs,
// and the least it can do with.
struct SheetWidths {
    int preferred = kAnswerSheetWidth;
    int minimum = kAnswerSheetWidth;
};

struct PracticeLayout {
    QRect toolbarBand;                   // ScnTabBG, in the window
    std::array<QRect, 7> toolbarButtons; // ToolBar01 .. ToolBar07, in the band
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
PracticeLayout LayOutPracticeWindow(const QSize &window, int handleWidth,
                                    const SheetWidths &sheet = {});

// The smallest window in which nothing is cut: the sheet at its least width
// beside a status strip that holds all its boxes.
QSize SmallestPracticeWindow(int handleWidth, int sheetMinimum, int statusStripMinimum);

// The same layout with the answer sheet slid out of view to the right: the
// handle strip at the right edge, the page viewer and its strips widened.
PracticeLayout WithAnswerSheetHidden(PracticeLayout layout, const QSize &window);

} // namespace quillmark
