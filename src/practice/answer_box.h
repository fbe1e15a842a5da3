#pragma once

// The small widgets of the answer sheet: the answer and model-answer boxes,
// the mark signs beside them and the slot frames that carry a box's border.

#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include <optional>

namespace quillmark {

// An answer box (FA1 .. FA20) or model-answer box (M1 .. M20). It holds only
// what the result files can keep (CleanTypedAnswer): what is judged is what
// is stored. One line, scrolling sideways, unless it takes the tall form of
// a long answer, where the text wraps. Enter is never typed into it.
class AnswerBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit AnswerBox(const QString &name, QWidget *parent);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);

    // The most characters the box takes; 0 for no limit.
    void setMaxLength(int length);
    int maxLength() const { return m_maxLength; }

    // A box for the number of a choice takes digits only: a letter typed or
    // pasted is left out, and said (notADigit).
    void setDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }

    // The tall form of a long answer, with the text wrapping; otherwise one line.
    void setLongForm(bool longForm);
    bool longForm() const { return m_longForm; }

signals:
    // Enter was pressed in the box: the window moves on to the next one.
    void enterPressed();
    // More was typed or pasted than an answer can hold; the rest was left out.
    void answerCut();
    // Something other than a digit was typed in a box for a choice's number.
    void notADigit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void keepWhatFits();

    int m_maxLength = 0;
    bool m_pasteCut = false; // a paste was cut before it went in
    bool m_longForm = false;
    bool m_digitsOnly = false;
};

// A slot's mark (FR1 .. FR20, SR1 .. SR20): the mark as stored ("ü" right,
// "û" wrong, empty for none), drawn as a green tick or a red cross and read
// out as "right" or "wrong". The shapes tell them apart for a pupil who
// cannot tell the colours. It has no text of its own: a screen reader would
// read the stored letter.
class MarkSign : public QLabel
{
    Q_OBJECT

public:
    MarkSign(const QString &name, QWidget *parent);

    void setMark(const QString &mark);
    QString mark() const { return m_mark; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_mark;
};

// A slot's frame (Frame1 .. Frame20): a borderless panel that draws the
// border of its answer box (the SlotBorder) and keeps it across repaints.
class SlotFrame : public QWidget
{
    Q_OBJECT

public:
    SlotFrame(const QString &name, QWidget *parent);

    // The border drawn around a box, or none: its outer edge, the border lying
    // inside it.
    void setBorder(const std::optional<QRect> &border);
    std::optional<QRect> border() const { return m_border; }
    // The border of the box with the focus is drawn thicker, in the orange of
    // the keyboard's focus.
    void setHighlighted(bool highlighted);
    bool highlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QRect> m_border;
    bool m_highlighted = false;
};

} // namespace quillmark
