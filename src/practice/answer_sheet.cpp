#include "practice/answer_sheet.h"

#include "bank/bank_pages.h"
#include "bank/spoken_page.h"
#include "data/answer_types.h"
#include "practice/answer_box.h"
#include "practice/answer_checking.h"
#include "practice/answer_text.h"
#include "practice/practice_state.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <climits>

namespace quillmark {

namespace {

// What a choice's box takes, in the words its page ends its choices with.
const QString kChoiceHint = bank::ChoiceInstruction();

constexpr int kTextPadding = 4; // inside a box, around its text
constexpr int kBorderRoom = 4;  // around a box, for its border
constexpr int kLetterGap = 6;   // between a letter and its box's border
constexpr int kMarkGap = 8;     // between a box's border and its mark
constexpr int kSpeakerGap = 4;  // between a mark and the box's speaker
constexpr int kCaptionGap = 6;  // between "Right answer:" and the answer
constexpr int kSheetMargin = 6; // between the frames and the sheet's sides
constexpr int kLongAnswerLines = 4;
// A right answer longer than this wraps rather than widen the sheet further.
constexpr int kWidestSheet = 420;
const int kFirstFrameTop = Pixels(50);
const int kFrameGap = Pixels(105);
const int kOverlappingFrameGap = Pixels(-10); // 16 or more slots: 20 frames fit
constexpr int kSlotsThatOverlap = 16;

const QString kLetters = QStringLiteral("abcdefghijklmnopqrst");
const QString kRightAnswerCaption = QStringLiteral("Right answer:");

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

void SetTextColour(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

const QColor kWhite(255, 255, 255);
const QColor kKeptAnswer(192, 192, 255);
const QColor kBlack(0, 0, 0);
const QColor kModelBlue(0, 0, 255);
const QColor kInk(0x17, 0x41, 0x6e); // the pages' letters and headings

// The rules of slot `slot`'s answer type; nullptr for a letter that is none.
const AnswerType *TypeOfSlot(const PracticeState &state, int slot)
{
    return FindAnswerType(state.answerTypes.value(slot - 1));
}

// The right answer is shown, and so is there at all, only beside a wrong
// answer of a marked second attempt: a hidden box would still be read out by
// a screen reader.
bool ModelShown(const PracticeState &state, bool secondAttempt, int slot)
{
    return secondAttempt && state.IsMarked() && state.slotResults.value(slot - 1) == MarkWrong;
}

// How many characters a box of the type shows at once: an option number, a
// number or fraction, a word or two, a sentence (which wraps).
int BoxCharacters(const QString &type)
{
    const AnswerType *rules = FindAnswerType(type);
    return rules ? rules->boxCharacters : 11;
}

// The sheet's scrolling, and no more: the keys go on to the window, where
// Page Up and Page Down turn the page.
class SheetScroller : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent *event) override { event->ignore(); }
};

} // namespace

AnswerSheet::AnswerSheet(GraphicPixmaps *pixmaps, bool secondAttempt, QWidget *parent)
    : QWidget(parent), m_secondAttempt(secondAttempt)
{
    setObjectName(QStringLiteral("AnsBox"));
    FillBackground(this, kWhite);
    m_scroll = new SheetScroller(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    FillBackground(m_scroll->viewport(), kWhite);
    m_rows = new QWidget;
    FillBackground(m_rows, kWhite);
    m_scroll->setWidget(m_rows);

    const QFont answerFont = ReadingFont(kAnswerTextPixels);
    const QFont letterFont = ReadingFont(kAnswerTextPixels, true);
    const QFontMetrics answer(answerFont);
    m_letterWidth = QFontMetrics(letterFont).horizontalAdvance(QStringLiteral("(m)"));
    m_lineHeight = answer.lineSpacing();
    m_boxHeight = m_lineHeight + 2 * kTextPadding;
    m_markSize = m_boxHeight - 4;
    m_captionWidth = answer.horizontalAdvance(kRightAnswerCaption);
    m_speakerPicture = pixmaps->pixmap(QStringLiteral("speaker.bmp"));

    for (int n = 1; n <= kAnswerBoxes; ++n)
        buildSlot(n, answerFont, letterFont);

    m_instruction = new QLabel(this);
    m_instruction->setObjectName(QStringLiteral("PicInstruction"));
    m_instruction->setPixmap(pixmaps->pixmap(QStringLiteral("instruction.gif")));
    m_instruction->setScaledContents(true); // smaller on a narrow sheet, never cut
    m_instruction->resize(m_instruction->pixmap().size());
    m_instruction->setToolTip(QStringLiteral("How to type fractions and mixed numbers"));
    m_instruction->hide();
}

int AnswerSheet::rowEndRoom() const
{
    return kBorderRoom + kMarkGap + m_markSize + kSpeakerGap + m_speakerPicture.width();
}

void AnswerSheet::buildSlot(int n, const QFont &answerFont, const QFont &letterFont)
{
    auto *frame = new SlotFrame(QStringLiteral("Frame%1").arg(n), m_rows);

    auto *box = new AnswerBox(QStringLiteral("FA%1").arg(n), frame);
    box->setFont(answerFont);
    box->document()->setDocumentMargin(kTextPadding);
    box->setToolTip(QStringLiteral("Enter your answer"));
    SetBoxColours(box, kWhite, kBlack);

    auto *letter = new QLabel(QStringLiteral("(%1)").arg(kLetters[n - 1]), frame);
    letter->setObjectName(QStringLiteral("QL%1").arg(n));
    letter->setFont(letterFont);
    SetTextColour(letter, kInk);
    letter->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto *mark = new MarkSign(QStringLiteral("FR%1").arg(n), frame);
    mark->hide();
    if (m_secondAttempt) {
        auto *second = new MarkSign(QStringLiteral("SR%1").arg(n), frame);
        second->hide();
        m_secondMarks[std::size_t(n - 1)] = second;
    }

    auto *caption = new QLabel(kRightAnswerCaption, frame);
    caption->setObjectName(QStringLiteral("ML%1").arg(n));
    caption->setFont(answerFont);
    SetTextColour(caption, kInk);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->hide();
    auto *model = new AnswerBox(QStringLiteral("M%1").arg(n), frame);
    model->setReadOnly(true);
    model->setFocusPolicy(Qt::NoFocus);
    model->setFont(answerFont);
    model->document()->setDocumentMargin(kTextPadding);
    model->setLongForm(true); // a long right answer wraps
    SetBoxColours(model, kWhite, kModelBlue);
    model->hide();

    // For the pointer: the keyboard reads the part of the box it is in with
    // F5, and keeps Tab going from box to box.
    auto *speaker = new QLabel(frame);
    speaker->setObjectName(QStringLiteral("RA%1").arg(n));
    speaker->setPixmap(m_speakerPicture);
    speaker->resize(m_speakerPicture.size());
    speaker->setToolTip(QStringLiteral("Read this part to me"));
    speaker->setCursor(Qt::PointingHandCursor);
    MakeClickableButton(speaker, QStringLiteral("Read part %1 to me").arg(kLetters[n - 1]),
                        [this, n] { emit partToRead(n); });
    speaker->setFocusPolicy(Qt::NoFocus);
    m_speakers[std::size_t(n - 1)] = speaker;

    connect(box, &AnswerBox::enterPressed, this, [this, n] { emit enterPressed(n); });
    connect(box, &AnswerBox::answerCut, this, &AnswerSheet::answerCut);
    connect(box, &AnswerBox::notADigit, this, [box] {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), kChoiceHint, box);
    });
    connect(box, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            emit answersEdited();
    });
    box->installEventFilter(this);
    m_frames[std::size_t(n - 1)] = frame;
    m_boxes[std::size_t(n - 1)] = box;
    m_letters[std::size_t(n - 1)] = letter;
    m_firstMarks[std::size_t(n - 1)] = mark;
    m_models[std::size_t(n - 1)] = model;
    m_modelCaptions[std::size_t(n - 1)] = caption;
}

void AnswerSheet::drawborder(AnswerBox *cntl, SlotFrame *parent, int inout)
{
    if (inout == 2) {
        parent->setBorder(std::nullopt);
        return;
    }
    const int out = kBorderRoom - 1;
    parent->setBorder(cntl->geometry().adjusted(-out, -out, out, out));
}

void AnswerSheet::showAnswerSlots(const PracticeState &state, const SpokenPage &page)
{
    const int question = state.questionOnShow;
    const int offset = state.SlotOffset(question);
    const int slotCount = state.slotCounts.value(question - 1);
    m_instruction->setVisible(state.QuestionNeedsFractionHint(question));
    m_filling = true;
    if (slotCount >= 1) {
        const AnswerType *type = TypeOfSlot(state, offset + 1);
        m_boxes[0]->setLongForm(type && type->longForm);
    }
    for (int n = 1; n <= kAnswerBoxes && n <= slotCount; ++n)
        fillAnswerSlot(state, page, n, offset + n);
    m_filling = false;
    measurePaper(state);
    arrange();
}

void AnswerSheet::fillAnswerSlot(const PracticeState &state, const SpokenPage &page, int n,
                                 int slot)
{
    AnswerBox *box = m_boxes[std::size_t(n - 1)];
    AnswerBox *model = m_models[std::size_t(n - 1)];
    MarkSign *first = m_firstMarks[std::size_t(n - 1)];
    MarkSign *second = m_secondMarks[std::size_t(n - 1)];

    const AnswerType *type = TypeOfSlot(state, slot);
    const bool choice = type && type->oneCharacter;
    const bool modelShown = ModelShown(state, m_secondAttempt, slot);
    const QString rightAnswer = modelShown ? state.ModelAnswer(slot) : QString();
    // A choice's number alone means little once the page has gone by.
    const QString words = choice ? page.choice(rightAnswer.toInt()) : QString();
    model->setText(ChoiceShown(rightAnswer, words));
    model->setVisible(modelShown);
    m_modelCaptions[std::size_t(n - 1)]->setVisible(modelShown);
    box->setMaxLength(choice ? 1 : 0);
    box->setDigitsOnly(choice);
    box->setText(state.givenAnswers[slot - 1]);
    // What a screen reader says of the boxes: "Answer box b", once marked the
    // answer and its mark too. The letter stands alone, as brackets would be
    // read out.
    const bool lettered = state.slotCounts.value(state.questionOnShow - 1) > 1;
    const QString letter = lettered ? QStringLiteral(" %1").arg(kLetters[n - 1]) : QString();
    const QString name = QStringLiteral("Answer box%1").arg(letter);
    box->setAccessibleName(state.IsMarked()
                               ? MarkedBoxName(name, box->text(), state.slotResults[slot - 1],
                                               ChoiceSaid(rightAnswer, words))
                               : name);
    model->setAccessibleName(QStringLiteral("Right answer%1").arg(letter));
    if (!m_secondAttempt) {
        first->setMark(state.slotResults[slot - 1]);
        return;
    }

    first->setMark(state.firstSlotResults[slot - 1]);
    second->setMark(state.slotResults[slot - 1]);
    const bool kept = state.RightOnFirstAttempt(slot);
    SetBoxColours(box, kept ? kKeptAnswer : kWhite, kBlack);
    if (!state.IsMarked()) {
        box->setReadOnly(kept);
        box->setFocusPolicy(kept ? Qt::NoFocus : Qt::StrongFocus);
        first->setVisible(kept);
    }
}

void AnswerSheet::measurePaper(const PracticeState &state)
{
    // One box width for the whole paper, so the sheet keeps its width from
    // page to page: the width the paper's widest kind of answer needs.
    int characters = 0;
    for (const QString &type : state.answerTypes)
        characters = std::max(characters, BoxCharacters(type));
    const QFontMetrics answer(m_boxes[0]->font());
    auto boxFor = [&answer](int count) {
        return answer.horizontalAdvance(QString(count, QLatin1Char('n'))) + 2 * kTextPadding + 2;
    };
    m_boxWidth = boxFor(characters);
    m_narrowestBox = std::min(m_boxWidth, boxFor(4));

    const int boxLeft = m_letterWidth + kLetterGap + kBorderRoom;
    m_widths.preferred = 2 * kSheetMargin + boxLeft + m_boxWidth + rowEndRoom();
    m_widths.minimum = 2 * kSheetMargin + boxLeft + m_narrowestBox + rowEndRoom();
    for (int slot = 1; slot <= state.totalSlots; ++slot) {
        if (!ModelShown(state, m_secondAttempt, slot))
            continue;
        const int modelRow = boxLeft + m_captionWidth + kCaptionGap +
                             answer.horizontalAdvance(state.ModelAnswer(slot)) + 2 * kTextPadding +
                             2;
        m_widths.preferred =
            std::max(m_widths.preferred, std::min(2 * kSheetMargin + modelRow, kWidestSheet));
    }
}

void AnswerSheet::showSlotFrames(const PracticeState &state)
{
    m_shownSlots = state.slotCounts.value(state.questionOnShow - 1);
    for (int n = 1; n <= kAnswerBoxes; ++n)
        m_frames[std::size_t(n - 1)]->setVisible(n <= m_shownSlots);
    // A single box needs no letter.
    m_letters[0]->setVisible(m_shownSlots >= 2);
    arrange();
}

void AnswerSheet::arrange()
{
    // The instructions at the bottom of the sheet, as wide as it allows; the
    // rows above them, scrolling when they need more room than is left.
    int rowsHeight = height();
    if (!m_instruction->isHidden()) {
        const QSize picture = m_instruction->pixmap().size();
        const int room = std::max(1, std::min(picture.width(), width() - 2 * kSheetMargin));
        const QSize shown = picture.scaled(room, picture.height(), Qt::KeepAspectRatio);
        m_instruction->setGeometry((width() - shown.width()) / 2, height() - shown.height(),
                                   shown.width(), shown.height());
        rowsHeight -= shown.height();
    }
    m_scroll->setGeometry(0, 0, width(), std::max(0, rowsHeight));
    int rowsWidth = m_scroll->width();
    int needed = layOutRows(rowsWidth);
    if (needed > m_scroll->height()) {
        rowsWidth -= m_scroll->verticalScrollBar()->sizeHint().width();
        needed = layOutRows(rowsWidth);
    }
    m_rows->resize(std::max(0, rowsWidth), std::max(needed, m_scroll->height()));
}

int AnswerSheet::layOutRows(int width)
{
    for (int n = 1; n <= kAnswerBoxes; ++n)
        layOutRow(n, width);
    // With sixteen boxes or more the frames of a first attempt overlap a
    // little, as they always did; those of a second attempt touch.
    const int overlapping = m_secondAttempt ? 0 : kOverlappingFrameGap;
    const int gap = m_shownSlots < kSlotsThatOverlap ? kFrameGap : overlapping;
    int top = kFirstFrameTop;
    int bottom = top;
    for (int n = 1; n <= kAnswerBoxes; ++n) {
        SlotFrame *frame = m_frames[std::size_t(n - 1)];
        frame->move(kSheetMargin, top);
        if (n <= m_shownSlots)
            bottom = frame->geometry().bottom() + 1;
        top += frame->height() + gap;
    }
    return bottom + kFirstFrameTop;
}

void AnswerSheet::layOutRow(int n, int width)
{
    // (a) [answer box] mark, and under them on a marked second attempt
    // "Right answer:" and the answer, beside each other where they fit.
    const auto i = std::size_t(n - 1);
    AnswerBox *box = m_boxes[i];
    const int frameWidth = std::max(0, width - 2 * kSheetMargin);
    const int boxLeft = m_letterWidth + kLetterGap + kBorderRoom;
    const int room = std::max(0, frameWidth - boxLeft - rowEndRoom());
    const int boxWidth = box->longForm() ? room : std::min(m_boxWidth, room);
    const int boxHeight =
        box->longForm() ? kLongAnswerLines * m_lineHeight + 2 * kTextPadding : m_boxHeight;
    box->setGeometry(boxLeft, kBorderRoom, boxWidth, boxHeight);
    m_letters[i]->setGeometry(0, kBorderRoom, m_letterWidth + kLetterGap, m_boxHeight);
    const QRect mark(boxLeft + boxWidth + kBorderRoom + kMarkGap,
                     kBorderRoom + (m_boxHeight - m_markSize) / 2, m_markSize, m_markSize);
    m_firstMarks[i]->setGeometry(mark);
    if (m_secondMarks[i])
        m_secondMarks[i]->setGeometry(mark);
    m_speakers[i]->move(mark.right() + 1 + kSpeakerGap,
                        kBorderRoom + (m_boxHeight - m_speakers[i]->height()) / 2);
    int bottom = kBorderRoom + boxHeight + kBorderRoom;

    AnswerBox *model = m_models[i];
    if (!model->isHidden()) {
        const QFontMetrics answer(model->font());
        const int textWidth = answer.horizontalAdvance(model->text()) + 2 * kTextPadding + 2;
        const bool besideBox = boxLeft + m_captionWidth + kCaptionGap + textWidth <= frameWidth;
        const int captionLeft = besideBox ? boxLeft : 0;
        const int top = bottom + 2;
        m_modelCaptions[i]->setGeometry(captionLeft, top, m_captionWidth, m_boxHeight);
        // Beside the caption, or under it where too little is left there.
        int left = captionLeft + m_captionWidth + kCaptionGap;
        int modelTop = top;
        if (frameWidth - left < std::min(textWidth, m_narrowestBox)) {
            left = captionLeft;
            modelTop = top + m_boxHeight;
        }
        const int modelWidth = std::max(0, frameWidth - left);
        const QRect wrapped = answer.boundingRect(
            QRect(0, 0, std::max(1, modelWidth - 2 * kTextPadding - 2), INT_MAX),
            Qt::TextWordWrap | Qt::TextWrapAnywhere, model->text());
        const int lines = std::max(1, (wrapped.height() + m_lineHeight - 1) / m_lineHeight);
        const int modelHeight = lines * m_lineHeight + 2 * kTextPadding;
        model->setGeometry(left, modelTop, modelWidth, modelHeight);
        bottom = modelTop + modelHeight + 2;
    }
    SlotFrame *frame = m_frames[i];
    frame->resize(frameWidth, bottom);
    drawborder(box, frame, 0);
}

int AnswerSheet::nextOpenBox(int n, int slotCount) const
{
    for (int m = n; m <= slotCount && m <= kAnswerBoxes; ++m) {
        if (!m_boxes[std::size_t(m - 1)]->isReadOnly())
            return m;
    }
    return 0;
}

bool AnswerSheet::eventFilter(QObject *watched, QEvent *event)
{
    // The box with the focus has a stronger border, so the focus is easy to
    // see, and is scrolled into view.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (int n = 1; n <= kAnswerBoxes; ++n) {
            if (watched != m_boxes[std::size_t(n - 1)])
                continue;
            SlotFrame *frame = m_frames[std::size_t(n - 1)];
            frame->setHighlighted(event->type() == QEvent::FocusIn);
            if (event->type() == QEvent::FocusIn)
                m_scroll->ensureWidgetVisible(frame, 0, kFirstFrameTop);
        }
    }
    return QWidget::eventFilter(watched, event);
}

QStringList AnswerSheet::pageTexts(int count) const
{
    QStringList texts;
    for (int n = 1; n <= count && n <= kAnswerBoxes; ++n)
        texts << m_boxes[std::size_t(n - 1)]->text();
    return texts;
}

void AnswerSheet::showMarked()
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
    arrange();
}

} // namespace quillmark
