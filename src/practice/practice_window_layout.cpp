// How the practice window lays out its parts: the toolbar band, the page
// and the page text under it, the answer sheet and its handle, the title
// and the status strip, whenever its size or content changes.

#include "practice/practice_window.h"

#include "practice/answer_sheet.h"
#include "practice/page_viewer.h"
#include "practice/sheet_handle.h"
#include "practice/status_strip.h"
#include "practice/toolbar_band.h"
#include "shell/practice_layout.h"

#include <QPlainTextEdit>

namespace quillmark {

int PracticeWindow::handleWidth() const
{
    return attempt() == Attempt::First ? kFirstAttemptHandleWidth : kSecondAttemptHandleWidth;
}

void PracticeWindow::fitToContent()
{
    // Never so small that a box of the status strip or a row of the sheet
    // is cut.
    setMinimumSize(
        SmallestPracticeWindow(handleWidth(), m_sheet->widths().minimum, m_status->neededWidth()));
    layOut();
}

void PracticeWindow::layOut()
{
    // Laid out anew, the sheet is in view, slid away or not.
    applyLayout(LayOutPracticeWindow(size(), handleWidth(), m_sheet->widths()));
    m_sheet->show();
}

void PracticeWindow::applyLayout(const PracticeLayout &layout)
{
    m_band->layOut(layout);
    m_sheet->setGeometry(layout.answerSheet);
    m_handleStrip->setGeometry(layout.handleStrip);
    // The page text lies under the page, where a screen reader finds it.
    m_pageText->setGeometry(layout.pageViewer);
    m_pageFocusRing->setGeometry(layout.pageViewer);
    if (m_viewer)
        m_viewer->setGeometry(layout.pageViewer);
    m_titleStrip->setGeometry(layout.titleStrip);
    m_titleStrip->raise();
    m_status->setGeometry(layout.statusStrip);
}

void PracticeWindow::resizeEvent(QResizeEvent *)
{
    layOut();
}

void PracticeWindow::showEvent(QShowEvent *)
{
    // Measured again with the styles the widgets have once shown.
    fitToContent();
}

} // namespace quillmark
