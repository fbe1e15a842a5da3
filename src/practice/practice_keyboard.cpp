// The practice window's keyboard and screen-reader paths: the Tab order,
// Enter in the answer boxes, the page keys, Ctrl+S and F6, the list of
// questions still to answer, what is said on arriving at a question, the
// page's text and each box's part of the question.

#include "practice/practice_window.h"

#include "bank/bank_pages.h"
#include "data/answer_types.h"
#include "practice/answer_box.h"
#include "practice/answer_sheet.h"
#include "practice/answer_text.h"
#include "practice/page_viewer.h"
#include "practice/sheet_handle.h"
#include "practice/status_strip.h"
#include "practice/toolbar_band.h"
#include "shell/accessible_window.h"
#include "shell/keyboard_button.h"
#include "shell/toolbar.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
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
    // The toolbar's buttons in the order they stand.
    for (int n : {1, 2, 3, 4, 7, 5, 6}) {
        setTabOrder(previous, m_toolbar->button(n));
        previous = m_toolbar->button(n);
    }
    setTabOrder(previous, m_status->remainingList());
    setTabOrder(m_status->remainingList(), m_handleStrip->handle());
    setTabOrder(m_handleStrip->handle(), m_pageText);
    keepPageOutOfFocus();
    connect(m_viewer, &PageViewer::pageShown, this, &PracticeWindow::keepPageOutOfFocus);
    connect(m_viewer, &PageViewer::pageShown, this, &PracticeWindow::followClock);
    // A page built without its spoken words (an older bank) is read as the
    // engine reads its text: the whole of it for each box.
    connect(m_viewer, &PageViewer::pageTextRead, this, [this](const QString &text) {
        if (!m_spoken.isEmpty() || text.isEmpty())
            return;
        m_spoken.lines = {SpokenLine{text, {}}};
        describePage();
    });
    auto *between = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(between, &QShortcut::activated, this, [this] {
        if (m_pageText->hasFocus())
            arrivalPlace()->setFocus(Qt::TabFocusReason);
        else
            m_pageText->setFocus(Qt::TabFocusReason);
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
            savePaper();
    });
    m_status->remainingList()->installEventFilter(this);
}

void PracticeWindow::buildPageText()
{
    // Read-only, with a caret the arrows move, so that a screen reader reads
    // it line by line and from the caret on; under the page, which shows it.
    m_pageText = new QPlainTextEdit(this);
    m_pageText->setObjectName(QStringLiteral("QuestionPageText"));
    m_pageText->setReadOnly(true);
    m_pageText->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    m_pageText->setTabChangesFocus(true);
    m_pageText->setFocusPolicy(Qt::TabFocus);
    m_pageText->setFrameShape(QFrame::NoFrame);
    m_pageText->setAccessibleName(QStringLiteral("Question page"));
    m_pageText->installEventFilter(this);
    // Where the focus is, seen on the page itself.
    m_pageFocusRing = MakeFocusRing(this);
    m_pageFocusRing->setObjectName(QStringLiteral("QuestionPageFocus"));
}

void PracticeWindow::describePage()
{
    const int question = m_state.questionOnShow;
    m_pageText->setPlainText(QStringLiteral("Question %1 of %2.\n%3")
                                 .arg(question)
                                 .arg(m_state.QuestionCount())
                                 .arg(m_spoken.text()));
    const int slotCount = m_state.slotCounts.value(question - 1);
    const int offset = m_state.SlotOffset(question);
    for (int n = 1; n <= slotCount && n <= kAnswerBoxes; ++n) {
        QString part = m_spoken.partOf(n, slotCount);
        // A choice's box says what it takes, should its page not say it.
        const AnswerType *type = FindAnswerType(m_state.answerTypes.value(offset + n - 1));
        if (type && type->oneCharacter && !part.contains(bank::ChoiceInstruction()))
            part = (part + u' ' + bank::ChoiceInstruction()).trimmed();
        m_sheet->box(n)->setAccessibleDescription(part);
    }
}

void PracticeWindow::keepPageOutOfFocus()
{
    // The web engine makes the widget that draws the page with the first
    // page it loads; the page text stands in for it.
    for (QWidget *page = m_viewer; page; page = page->focusProxy())
        page->setFocusPolicy(Qt::NoFocus);
}

void PracticeWindow::arrive(bool opening)
{
    if (QWidget *place = arrivalPlace())
        AnnounceArrival(place,
                        ArrivalWords(m_state, m_state.questionOnShow, m_spoken.passage(), opening));
}

QWidget *PracticeWindow::arrivalPlace() const
{
    if (m_sheet->isHidden())
        return m_handleStrip->handle();
    if (m_state.IsMarked())
        return m_sheet->box(1);
    const int slotCount = m_state.slotCounts.value(m_state.questionOnShow - 1);
    if (const int first = m_sheet->nextOpenBox(1, slotCount))
        return m_sheet->box(first);
    return m_toolbar->button(m_toolbar->buttonEnabled(ToolbarBand::Next) ? ToolbarBand::Next
                                                                         : ToolbarBand::Close);
}

void PracticeWindow::moveOnFromBox(int n)
{
    const int slotCount = m_state.slotCounts.value(m_state.questionOnShow - 1);
    if (const int next = m_sheet->nextOpenBox(n + 1, slotCount)) {
        m_sheet->box(next)->setFocus(Qt::TabFocusReason);
        return;
    }
    // The last box of the page: on to the next question, as Next does; on a
    // second attempt, to the next with an answer still to mend. With none
    // after it, back to its first box, the question said again.
    const int next = m_state.request.attempt == Attempt::Second
                         ? m_state.NextQuestionToAnswer(m_state.questionOnShow)
                         : m_state.questionOnShow + 1;
    if (next >= 1 && next <= m_state.QuestionCount())
        goToQuestion(next);
    else
        arrive();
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

bool PracticeWindow::pageTextEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_pageFocusRing->setVisible(event->type() == QEvent::FocusIn);
        return false;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() != Qt::NoModifier ||
            (key->key() != Qt::Key_PageDown && key->key() != Qt::Key_PageUp))
            return false;
        turnPage(key->key() == Qt::Key_PageDown);
        return true;
    }
    default:
        return false;
    }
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
            goToQuestion(m_status->remainingList()->currentText().toInt());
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
