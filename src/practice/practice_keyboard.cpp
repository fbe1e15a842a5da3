// The practice window's keyboard and screen-reader paths: the Tab order,
// Enter in the answer boxes, the page keys, Ctrl+S and F6, the list of
// questions still to answer, and the question's words given to the boxes.

#include "practice/practice_window.h"

#include "practice/answer_box.h"
#include "practice/answer_sheet.h"
#include "practice/answer_text.h"
#include "practice/page_viewer.h"
#include "practice/sheet_handle.h"
#include "practice/status_strip.h"
#include "practice/toolbar_band.h"
#include "shell/toolbar.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>

namespace quillmark {

void PracticeWindow::setUpKeyboard()
{
    // Tab goes through the page's answer boxes, then the toolbar, the list
    // of questions still to answer, the answer sheet's handle and the
    // question page; a marked paper's score comes first. F6 goes between the
    // page and the answer sheet.
    QWidget *previous = m_sheet->box(1);
    for (int n = 2; n <= kAnswerBoxes; ++n) {
        setTabOrder(previous, m_sheet->box(n));
        previous = m_sheet->box(n);
    }
    for (int n = 1; n <= 6; ++n) {
        setTabOrder(previous, m_toolbar->button(n));
        previous = m_toolbar->button(n);
    }
    setTabOrder(previous, m_status->remainingList());
    setTabOrder(m_status->remainingList(), m_handleStrip->handle());
    m_viewer->setAccessibleName(QStringLiteral("Question page"));
    namePage();
    connect(m_viewer, &PageViewer::pageTextRead, this, &PracticeWindow::describeQuestion);
    auto *between = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(between, &QShortcut::activated, this, [this] {
        const bool onPage = m_viewer->hasFocus() || m_viewer->isAncestorOf(focusWidget());
        if (onPage)
            focusFirstOpenBox();
        else
            m_viewer->setFocus(Qt::TabFocusReason);
    });

    connect(m_sheet, &AnswerSheet::enterPressed, this, &PracticeWindow::moveOnFromBox);
    connect(m_sheet, &AnswerSheet::answerCut, this, [this] {
        // Later: the box is still taking in what was pasted.
        QTimer::singleShot(0, this, [this] {
            tell(QStringLiteral("Quillmark"),
                 QStringLiteral("An answer can be at most %1 letters long, so the rest of what "
                                "was typed or pasted has been left out.")
                     .arg(kLongestAnswer));
        });
    });
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] {
        if (m_toolbar->buttonEnabled(ToolbarBand::Save))
            SavePaper();
    });
    m_status->remainingList()->installEventFilter(this);
}

void PracticeWindow::describeQuestion(const QString &text)
{
    // The question's words go with its boxes, so a screen reader says them
    // when a box is reached; the box that has the focus is said again, as
    // the page it belongs to has just turned.
    m_viewer->setAccessibleDescription(text);
    namePage();
    m_viewer->drawnPage()->setAccessibleDescription(text);
    for (int n = 1; n <= kAnswerBoxes; ++n)
        m_sheet->box(n)->setAccessibleDescription(text);
    QWidget *focus = QApplication::focusWidget();
    if (focus && m_sheet->isAncestorOf(focus) && QAccessible::isActive()) {
        QAccessibleEvent said(focus, QAccessible::Focus);
        QAccessible::updateAccessibility(&said);
    }
}

void PracticeWindow::namePage()
{
    // The web engine draws the page in a widget of its own, made with the
    // first page, which takes the focus for the view.
    m_viewer->drawnPage()->setAccessibleName(m_viewer->accessibleName());
}

void PracticeWindow::moveOnFromBox(int n)
{
    const int slotCount = m_state.SlotCounts.value(m_state.QSCount - 1);
    if (const int next = m_sheet->NextOpenBox(n + 1, slotCount)) {
        m_sheet->box(next)->setFocus(Qt::TabFocusReason);
        return;
    }
    // The last box of the page: on to the next question, as Next does; on the
    // last question, back to the first box.
    if (m_state.QSCount < m_state.QuestionCount())
        GoToQuestion(m_state.QSCount + 1);
    focusFirstOpenBox();
}

void PracticeWindow::focusFirstOpenBox()
{
    const int slotCount = m_state.SlotCounts.value(m_state.QSCount - 1);
    if (const int first = m_sheet->NextOpenBox(1, slotCount))
        m_sheet->box(first)->setFocus(Qt::TabFocusReason);
    else
        m_toolbar
            ->button(m_toolbar->buttonEnabled(ToolbarBand::Next) ? ToolbarBand::Next
                                                                 : ToolbarBand::Close)
            ->setFocus();
}

void PracticeWindow::turnPage(bool next)
{
    const int button = next ? ToolbarBand::Next : ToolbarBand::Back;
    if (m_toolbar->buttonEnabled(button))
        toolbarClicked(button);
}

void PracticeWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        turnPage(event->key() == Qt::Key_PageDown);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PracticeWindow::remainingListKey(QKeyEvent *key)
{
    // The arrows choose a question in the list, Enter goes to it; the page
    // keys turn the page as everywhere in the window.
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        m_status->remainingList()->setCurrentIndex(
            std::clamp(m_status->remainingList()->currentIndex() + step, 0,
                       m_status->remainingList()->count() - 1));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_status->remainingList()->count() > 0)
            GoToQuestion(m_status->remainingList()->currentText().toInt());
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        turnPage(key->key() == Qt::Key_PageDown);
        return true;
    default:
        return false;
    }
}

} // namespace quillmark
