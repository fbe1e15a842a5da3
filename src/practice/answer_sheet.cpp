#include "practice/answer_sheet.h"

#include "practice/answer_box.h"
#include "practice/answer_checking.h"
#include "practice/answer_text.h"
#include "practice/practice_state.h"
#include "shell/graphic_pixmaps.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"

#include <QLabel>

namespace quillmark {

namespace {

// Design places in twips, shown in pixels.
const int kFrameLeft = Pixels(60);
const int kFrameWidth = Pixels(3975);
const int kFrameHeight = Pixels(375);
const int kLongFrameHeight = Pixels(2100);
const int kFirstFrameTop = Pixels(50);
const int kFrameGap = Pixels(105);
const int kOverlappingFrameGap = Pixels(-10); // 16 or more slotCount: 20 frames fit
const int kBoxLeft = Pixels(360);
const int kBoxTop = Pixels(40);
const int kBoxWidth = Pixels(1575);
const int kBoxHeight = Pixels(255);
const int kLongBoxHeight = Pixels(1000);
const int kLetterLeft = Pixels(30);
const int kMarkLeft = Pixels(2040);
const int kModelLeft = Pixels(2400);
const int kModelWidth = Pixels(1455);
const int kShortModelTop = Pixels(60);
const int kMarkSize = 20;
constexpr int kSlotsThatOverlap = 16;

const QString kLetters = QStringLiteral("abcdefghijklmnopqrst");

// A box's background: white, or lavender for an answer kept from the first
// attempt.
void SetBoxColours(AnswerBox *box, const QColor &background, const QColor &text)
{
    QPalette palette = box->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, background);
        palette.setColor(group, QPalette::Text, text);
    }
    box->setPalette(palette);
}

const QColor kWhite(255, 255, 255);
const QColor kKeptAnswer(192, 192, 255);
const QColor kBlack(0, 0, 0);
const QColor kModelBlue(0, 0, 255);

bool IsType(const PracticeState &state, int slot, const char *type)
{
    return state.AnswerTypes.value(slot - 1) == QLatin1String(type);
}

} // namespace

AnswerSheet::AnswerSheet(GraphicPixmaps *pixmaps, bool secondAttempt, QWidget *parent)
    : QWidget(parent), m_secondAttempt(secondAttempt)
{
    setObjectName(QStringLiteral("AnsBox"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kWhite);
    setPalette(palette);

    for (int n = 1; n <= kAnswerBoxes; ++n) {
        auto *frame = new SlotFrame(QStringLiteral("Frame%1").arg(n), this);
        frame->setGeometry(kFrameLeft, kFirstFrameTop, kFrameWidth, kFrameHeight);

        auto *box = new AnswerBox(QStringLiteral("FA%1").arg(n), frame);
        box->setFont(ArialFont(9, true));
        box->setToolTip(QStringLiteral("Enter your answer"));
        box->setGeometry(kBoxLeft, kBoxTop, kBoxWidth, kBoxHeight);
        SetBoxColours(box, kWhite, kBlack);

        auto *letter = new QLabel(QStringLiteral("(%1)").arg(kLetters[n - 1]), frame);
        letter->setObjectName(QStringLiteral("QL%1").arg(n));
        letter->setFont(ArialFont(8.25, false));
        letter->setGeometry(kLetterLeft, kBoxTop, kBoxLeft - kLetterLeft, kBoxHeight);

        auto *mark = new MarkSign(QStringLiteral("FR%1").arg(n), frame);
        mark->setGeometry(kMarkLeft, (kFrameHeight - kMarkSize) / 2, kMarkSize, kMarkSize);
        mark->hide();
        if (secondAttempt) {
            auto *second = new MarkSign(QStringLiteral("SR%1").arg(n), frame);
            second->setGeometry(mark->geometry());
            second->hide();
            m_secondMarks[std::size_t(n - 1)] = second;
        }

        auto *model = new AnswerBox(QStringLiteral("M%1").arg(n), frame);
        model->setReadOnly(true);
        model->setFocusPolicy(Qt::NoFocus);
        model->setFont(ArialFont(9, false));
        model->setGeometry(kModelLeft, kBoxTop, kModelWidth, kBoxHeight);
        SetBoxColours(model, kWhite, kModelBlue);
        model->hide();

        connect(box, &AnswerBox::enterPressed, this, [this, n] { emit enterPressed(n); });
        connect(box, &AnswerBox::answerCut, this, &AnswerSheet::answerCut);
        box->installEventFilter(this);
        m_frames[std::size_t(n - 1)] = frame;
        m_boxes[std::size_t(n - 1)] = box;
        m_letters[std::size_t(n - 1)] = letter;
        m_firstMarks[std::size_t(n - 1)] = mark;
        m_models[std::size_t(n - 1)] = model;
        drawborder(box, frame, 0);
    }

    m_instruction = new QLabel(this);
    m_instruction->setObjectName(QStringLiteral("PicInstruction"));
    m_instruction->setPixmap(pixmaps->pixmap(QStringLiteral("instruction.gif")));
    m_instruction->resize(m_instruction->pixmap().size());
    m_instruction->setToolTip(QStringLiteral("How to type fractions and mixed numbers"));
    m_instruction->hide();
}

void AnswerSheet::drawborder(AnswerBox *cntl, SlotFrame *parent, int inout)
{
    if (inout == 2) {
        parent->setBorder(std::nullopt);
        return;
    }
    const QRect box = cntl->geometry();
    const int left = box.left() - Pixels(30);
    const int top = box.top() - Pixels(30);
    const int right = box.left() + box.width() + Pixels(15);
    const int bottom = box.top() + box.height() + Pixels(15);
    parent->setBorder(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void AnswerSheet::ShowAnswerSlots(const PracticeState &state)
{
    const int question = state.QSCount;
    const int offset = state.SlotOffset(question);
    const int slotCount = state.SlotCounts.value(question - 1);
    m_instruction->setVisible(state.QuestionNeedsFractionHint(question));
    if (slotCount >= 1) {
        FillAnswerSlot(state, 1, offset + 1);
        // A second attempt keeps slot 1's border where loading drew it.
        if (!m_secondAttempt)
            drawborder(m_boxes[0], m_frames[0], 2);
        sizeFirstSlot(IsType(state, offset + 1, "L"));
        if (!m_secondAttempt)
            drawborder(m_boxes[0], m_frames[0], 0);
    }
    for (int n = 2; n <= kAnswerBoxes && n <= slotCount; ++n)
        FillAnswerSlot(state, n, offset + n);
}

void AnswerSheet::sizeFirstSlot(bool longForm)
{
    SlotFrame *frame = m_frames[0];
    AnswerBox *box = m_boxes[0];
    AnswerBox *model = m_models[0];
    QList<MarkSign *> marks{m_firstMarks[0]};
    if (m_secondMarks[0])
        marks << m_secondMarks[0];
    box->setLongForm(longForm);
    model->setLongForm(longForm);
    if (longForm) {
        frame->resize(frame->width(), kLongFrameHeight);
        box->setGeometry(box->x(), box->y(), frame->width() - Pixels(1000), kLongBoxHeight);
        for (MarkSign *mark : marks)
            mark->move(box->x() + box->width() + Pixels(100), box->y());
        model->setGeometry(box->x(), box->y() + box->height() + Pixels(100),
                           frame->width() - Pixels(500), kLongBoxHeight);
    } else {
        frame->resize(frame->width(), kFrameHeight);
        box->setGeometry(box->x(), box->y(), kBoxWidth, kBoxHeight);
        for (MarkSign *mark : marks)
            mark->move(kMarkLeft, (kFrameHeight - kMarkSize) / 2);
        model->setGeometry(kModelLeft, kShortModelTop, kModelWidth, kBoxHeight);
    }
}

void AnswerSheet::FillAnswerSlot(const PracticeState &state, int n, int slot)
{
    AnswerBox *box = m_boxes[std::size_t(n - 1)];
    AnswerBox *model = m_models[std::size_t(n - 1)];
    MarkSign *first = m_firstMarks[std::size_t(n - 1)];
    MarkSign *second = m_secondMarks[std::size_t(n - 1)];

    // The right answer is shown, and so is there at all, only beside a
    // wrong answer of a marked second attempt: a hidden box would still be
    // read out by a screen reader.
    const bool modelShown =
        m_secondAttempt && state.IsMarked() && state.SlotResults[slot - 1] == MarkWrong;
    model->setText(modelShown ? state.ModelAnswer(slot) : QString());
    model->setVisible(modelShown);
    box->setMaxLength(IsType(state, slot, "Q") ? 1 : 0);
    box->setText(state.GivenAnswers[slot - 1]);
    // What a screen reader says of the boxes: once marked, the answer and its mark too.
    const int question = state.QSCount;
    const bool lettered = state.SlotCounts.value(question - 1) > 1;
    const QString letter = lettered ? QStringLiteral(" (%1)").arg(kLetters[n - 1]) : QString();
    const QString name = QStringLiteral("Answer box%1 of question %2").arg(letter).arg(question);
    box->setAccessibleName(
        state.IsMarked()
            ? MarkedBoxName(name, box->text(), state.SlotResults[slot - 1], model->text())
            : name);
    model->setAccessibleName(QStringLiteral("Right answer%1").arg(letter));
    if (!m_secondAttempt) {
        first->setMark(state.SlotResults[slot - 1]);
        return;
    }

    first->setMark(state.FirstSlotResults[slot - 1]);
    second->setMark(state.SlotResults[slot - 1]);
    const bool kept = state.RightOnFirstAttempt(slot);
    SetBoxColours(box, kept ? kKeptAnswer : kWhite, kBlack);
    if (!state.IsMarked()) {
        box->setReadOnly(kept);
        box->setFocusPolicy(kept ? Qt::NoFocus : Qt::StrongFocus);
        first->setVisible(kept);
        if (kept)
            first->move(box->x() + box->width() + Pixels(105), first->y());
    }
}

void AnswerSheet::ShowSlotFrames(const PracticeState &state)
{
    const int slotCount = state.SlotCounts.value(state.QSCount - 1);
    const int wideGap = m_secondAttempt ? 0 : kOverlappingFrameGap;
    const int gap = slotCount < kSlotsThatOverlap ? kFrameGap : wideGap;
    m_frames[0]->move(m_frames[0]->x(), kFirstFrameTop);
    for (int n = 1; n < kAnswerBoxes; ++n) {
        const SlotFrame *above = m_frames[std::size_t(n - 1)];
        m_frames[std::size_t(n)]->move(above->x(), above->y() + above->height() + gap);
    }
    for (int n = 1; n <= kAnswerBoxes; ++n)
        m_frames[std::size_t(n - 1)]->setVisible(n <= slotCount);
    // A single box needs no letter.
    m_letters[0]->setVisible(slotCount >= 2);
}

int AnswerSheet::NextOpenBox(int n, int slotCount) const
{
    for (int m = n; m <= slotCount && m <= kAnswerBoxes; ++m) {
        if (!m_boxes[std::size_t(m - 1)]->isReadOnly())
            return m;
    }
    return 0;
}

bool AnswerSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The box with the focus has a stronger border, so the focus is easy to see.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int n = 1; n <= kAnswerBoxes; ++n) {
            if (watched == m_boxes[std::size_t(n - 1)])
                m_frames[std::size_t(n - 1)]->setHighlighted(event->type() == QEvent::FocusIn);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QStringList AnswerSheet::PageTexts(int count) const
{
    QStringList texts;
    for (int n = 1; n <= count && n <= kAnswerBoxes; ++n)
        texts << m_boxes[std::size_t(n - 1)]->text();
    return texts;
}

void AnswerSheet::ShowMarked()
{
    for (int n = 1; n <= kAnswerBoxes; ++n) {
        AnswerBox *box = m_boxes[std::size_t(n - 1)];
        box->setReadOnly(true);
        // Still reached with Tab, so a screen reader can go through the marks.
        box->setFocusPolicy(Qt::TabFocus);
        if (m_secondAttempt) {
            m_secondMarks[std::size_t(n - 1)]->show();
            m_firstMarks[std::size_t(n - 1)]->hide();
        } else {
            m_firstMarks[std::size_t(n - 1)]->show();
        }
    }
}

void AnswerSheet::resizeEvent(QResizeEvent *)
{
    // The instructions sit at the bottom of the sheet.
    m_instruction->move((width() - m_instruction->width()) / 2, height() - m_instruction->height());
}

} // namespace quillmark
