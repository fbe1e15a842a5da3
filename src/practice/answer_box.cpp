#include "practice/answer_box.h"

#include "practice/answer_checking.h"
#include "practice/answer_text.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QSignalBlocker>

#include <QTextBlock>
#include <algorithm>

namespace quillmark {

namespace {

// Clearly seen on the white sheet, the box with the focus more so.
const QColor kBorderBlue(0x5b, 0x88, 0xbf);
const QColor kFocusOrange(0xf5, 0x8a, 0x07);
constexpr qreal kBorderWidth = 2;
constexpr qreal kFocusBorderWidth = 3;
const QColor kTickGreen(0x1b, 0x8a, 0x3c);
const QColor kCrossRed(0xc6, 0x28, 0x28);

} // namespace

AnswerBox::AnswerBox(const QString &name, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    setUndoRedoEnabled(true);
    document()->setDocumentMargin(1);
    setLongForm(false);
    connect(this, &QPlainTextEdit::textChanged, this, &AnswerBox::keepWhatFits);
}

void AnswerBox::setText(const QString &text)
{
    if (text != toPlainText())
        setPlainText(text);
}

void AnswerBox::setMaxLength(int length)
{
    m_maxLength = length;
    keepWhatFits();
}

void AnswerBox::setLongForm(bool longForm)
{
    m_longForm = longForm;
    setLineWrapMode(longForm ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(longForm ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
}

void AnswerBox::keyPressEvent(QKeyEvent *event)
{
    // A line break is not part of any answer: Enter moves on, and the page
    // keys turn the question's page, as the window does with them.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    // Letters in a choice's box: the pupil has typed the choice's words.
    const QString typed = event->text();
    if (m_digitsOnly && !typed.isEmpty() && typed.at(0).isPrint() &&
        !std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c.isDigit(); })) {
        event->accept();
        emit notADigit();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void AnswerBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return;
    // A huge paste is cut before it goes in: laying out a megabyte of text
    // in the box would keep the window busy for minutes, only to be cut then.
    QString pasted = source->text();
    if (m_digitsOnly) {
        const qsizetype before = pasted.size();
        pasted.removeIf([](QChar c) { return !c.isDigit(); });
        if (pasted.size() != before)
            emit notADigit();
    }
    const qsizetype room = 2 * qsizetype(kLongestAnswer);
    if (pasted.size() > room) {
        pasted.truncate(room);
        m_pasteCut = true;
    }
    insertPlainText(pasted);
    m_pasteCut = false;
}

void AnswerBox::keepWhatFits()
{
    // A box no one types in shows what it is given as it is: a right answer
    // with its choice's words, an answer kept from before.
    if (isReadOnly())
        return;
    const QString typed = toPlainText();
    // What stands after the cursor was there before the last key or paste.
    const int after = int(typed.size()) - textCursor().position();
    QString kept = CleanTypedAnswer(typed);
    if (m_maxLength > 0 && kept.size() > m_maxLength)
        kept.truncate(m_maxLength);
    const bool tooLong = kept.size() > kLongestAnswer || m_pasteCut;
    if (kept.size() > kLongestAnswer) {
        // The end of what came last goes; what the box held stays whole.
        const int tail = std::clamp(after, 0, kLongestAnswer);
        kept = kept.left(kLongestAnswer - tail) + kept.right(tail);
    }
    if (kept == typed) {
        if (m_pasteCut)
            emit answerCut();
        return;
    }
    // Keep the cursor where the pupil was typing, less what was refused.
    {
        const QSignalBlocker blocker(this);
        setPlainText(kept);
        QTextCursor cursor = textCursor();
        cursor.setPosition(std::clamp(int(kept.size()) - after, 0, int(kept.size())));
        setTextCursor(cursor);
    }
    if (tooLong)
        emit answerCut();
}

MarkSign::MarkSign(const QString &name, QWidget *parent) : QLabel(parent)
{
    setObjectName(name);
    resize(26, 26);
}

void MarkSign::setMark(const QString &mark)
{
    m_mark = mark;
    setAccessibleName(MarkInWords(mark));
    update();
}

void MarkSign::paintEvent(QPaintEvent *)
{
    const bool right = m_mark == MarkRight;
    if (!right && m_mark != MarkWrong)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height()) - 4.0;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    QPen pen(right ? kTickGreen : kCrossRed, std::max(2.0, side / 7), Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    painter.setPen(pen);
    if (right) {
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.08, box.top() + side * 0.55);
        tick.lineTo(box.left() + side * 0.38, box.top() + side * 0.85);
        tick.lineTo(box.left() + side * 0.95, box.top() + side * 0.12);
        painter.drawPath(tick);
    } else {
        const QRectF cross = box.adjusted(side * 0.15, side * 0.15, -side * 0.15, -side * 0.15);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
}

SlotFrame::SlotFrame(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
}

void SlotFrame::setBorder(const std::optional<QRect> &border)
{
    m_border = border;
    update();
}

void SlotFrame::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void SlotFrame::paintEvent(QPaintEvent *)
{
    if (!m_border)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal width = m_highlighted ? kFocusBorderWidth : kBorderWidth;
    painter.setPen(QPen(m_highlighted ? kFocusOrange : kBorderBlue, width));
    const qreal inside = width / 2;
    painter.drawRoundedRect(QRectF(*m_border).adjusted(inside, inside, -inside, -inside), 3, 3);
}

} // namespace quillmark
