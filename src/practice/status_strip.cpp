/*
 * The window's bottom strip. It holds a time box (clock and date on a first attempt, a "Second
 * Attempt" label on the second), the answered count, the list of questions still to answer, a
 * marking bar that takes the place of the count and list while marking, and a "Not saved" mark at
 * the right. Each box is a label showing a stretched picture, covered by text labels. layOutBoxes
 * places the boxes left to right at widths measured from their texts. It runs on resize and show
 * and whenever a text may widen. neededWidth sums the same widths for the window's smallest size.
 */
#include "practice/status_strip.h"

#include "results/dates_and_times.h"
#include "shell/graphic_pixmaps.h"
#include "shell/practice_layout.h"
#include "shell/widget_style.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>

namespace quillmark {

namespace {

// Between a box's text and its edges: the box's picture draws a sunken well
// a few pixels in from them.
constexpr int kBoxPadding = 11;
constexpr int kCaptionGap = 4; // between "Qns left:" and its list
constexpr int kListInset = 3;  // the list's frame inside the box's well
// Fixed; neededWidth takes the larger of it and the count and list boxes together, as each takes
// the other's place.
constexpr int kMarkingBarWidth = 200;
constexpr int kNotSavedGap = 4; // between the mark of answers not saved and the boxes

// Measured with the label's own font, so each width follows the font that label was given.
int TextWidth(const QLabel *label, const QString &text)
{
    return QFontMetrics(label->font()).horizontalAdvance(text);
}

QString CountText(int answered, int total)
{
    return QStringLiteral("Answered %1 of %2").arg(answered).arg(total);
}

} // namespace

StatusStrip::StatusStrip(GraphicPixmaps *pixmaps, Attempt attempt, QWidget *parent)
    : QWidget(parent), m_pixmaps(pixmaps)
{
    setObjectName(QStringLiteral("RemQnsBG"));
    FillBackground(this, QColor(244, 245, 235));
    buildTimeBoxes(attempt);

    m_countBox = makeBox(QStringLiteral("Bot3"), QStringLiteral("bottombg3.bmp"));
    m_answered = makeText(m_countBox, QStringLiteral("lblAnsweredQ"),
                          QStringLiteral("How many answers you have given, of all the answers "
                                         "the paper asks for"));

    m_remainingBox = makeBox(QStringLiteral("TxtRem"), QStringLiteral("bottombg2.bmp"));
    m_remainingCaption = makeText(m_remainingBox, QStringLiteral("TxtRemlbl"), QString());
    m_remainingCaption->setText(QStringLiteral("Qns left:"));
    m_remainingCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The list's items are question numbers as text.
    m_remaining = new QComboBox(m_remainingBox);
    m_remaining->setObjectName(QStringLiteral("RemQns"));
    m_remaining->setFont(InterfaceFont(9));
    m_remaining->setToolTip(QStringLiteral("Select a remaining question"));
    m_remaining->setAccessibleName(QStringLiteral("Questions still to answer"));
    // As wide for "1" as for "20": the strip does not shift as the list empties.
    m_remaining->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_remaining->setMinimumContentsLength(2);
    // activated comes only from the pupil's choice, not from setCurrentIndex, so showRemaining
    // never emits questionChosen; the item's text is turned back into its question number.
    connect(m_remaining, &QComboBox::activated, this,
            [this](int index) { emit questionChosen(m_remaining->itemText(index).toInt()); });

    m_markingBar = makeBox(QStringLiteral("fmeMark"), QStringLiteral("bottombg4.bmp"));
    for (int i = 1; i <= kMarkingCells; ++i) {
        auto *cell = new QLabel(m_markingBar);
        cell->setObjectName(QStringLiteral("imgBar%1").arg(i, 2, 10, QLatin1Char('0')));
        cell->setPixmap(m_pixmaps->pixmap(QStringLiteral("progressbar.bmp")));
        // Cells 11 wide at 13-pixel steps from x 5: cell 1 at x 5, cell 2 at x 18.
        cell->setGeometry(5 + (i - 1) * 13, 3, 11, 19);
        cell->hide();
        m_markingCells[std::size_t(i - 1)] = cell;
    }
    m_markingBar->hide();

    // Hidden until showNotSaved is given a reason.
    m_notSaved = new QLabel(QStringLiteral("\u26A0 Not saved"), this);
    m_notSaved->setObjectName(QStringLiteral("lblNotSaved"));
    m_notSaved->setFont(InterfaceFont(9, true));
    m_notSaved->setAlignment(Qt::AlignCenter);
    m_notSaved->setAttribute(Qt::WA_StyledBackground);
    // Named in the rule, so that its tooltip keeps the program's colours.
    m_notSaved->setStyleSheet(
        QStringLiteral("#lblNotSaved { color: #8a1c12; background: #fde3df; border: 1px solid "
                       "#c0392b; border-radius: 3px; padding: 0 6px; }"));
    m_notSaved->setAccessibleName(QStringLiteral("Answers not saved"));
    m_notSaved->hide();
    // "Answered 0 of 0" until the window gives the counts.
    showCounts(0, 0);
}

void StatusStrip::resizeEvent(QResizeEvent *)
{
    layOutBoxes();
}

void StatusStrip::showEvent(QShowEvent *)
{
    // The list's size is known for sure once it has its style, on show.
    layOutBoxes();
}

int StatusStrip::timeBoxWidth() const
{
    // A second attempt only ever shows its fixed label, so its width alone counts.
    if (m_secondAttempt)
        return TextWidth(m_secondAttempt, m_secondAttempt->text()) + 2 * kBoxPadding;
    // Wide enough for ten hours and more, so the box does not grow as the
    // clock runs.
    const int widest = std::max({TextWidth(m_clock, QStringLiteral("00:00:00")),
                                 TextWidth(m_clock, m_clock->text()),
                                 TextWidth(m_timeTaken, m_timeTaken->text())});
    return widest + 2 * kBoxPadding;
}

int StatusStrip::dateBoxWidth() const
{
    // No date box on a second attempt: it takes no width, and layOutBoxes skips it.
    if (!m_dateBox)
        return 0;
    return std::max(TextWidth(m_date, m_date->text()), TextWidth(m_dateDone, m_dateDone->text())) +
           2 * kBoxPadding;
}

int StatusStrip::countBoxWidth() const
{
    // The widest count of the paper's total, so that typing does not move it.
    const QString digits(QString::number(m_total).size(), QLatin1Char('0'));
    return TextWidth(m_answered, QStringLiteral("Answered %1 of %1").arg(digits)) + 2 * kBoxPadding;
}

int StatusStrip::remainingBoxWidth() const
{
    // Left padding, caption, gap, the list's hinted width, right padding and the inset of the
    // list's frame.
    return kBoxPadding + TextWidth(m_remainingCaption, m_remainingCaption->text()) + kCaptionGap +
           m_remaining->sizeHint().width() + kBoxPadding + kListInset;
}

int StatusStrip::neededWidth() const
{
    // Example: count and list boxes 180 wide together give way to the 200 of the marking bar; the
    // "Not saved" mark is added with a gap on each side.
    return timeBoxWidth() + dateBoxWidth() +
           std::max(countBoxWidth() + remainingBoxWidth(), kMarkingBarWidth) + kNotSavedGap +
           m_notSaved->sizeHint().width() + kNotSavedGap;
}

void StatusStrip::layOutBoxes()
{
    const int h = kStatusStripHeight;
    int left = 0;
    // Time, date and count boxes in that order; a box not made takes no room.
    for (const auto &[box, width] :
         {std::pair{m_timeBox, timeBoxWidth()}, std::pair{m_dateBox, dateBoxWidth()},
          std::pair{m_countBox, countBoxWidth()}}) {
        if (!box)
            continue;
        // The marking progress takes the place of the counts while the paper
        // is marked: they cannot change, nor can a question be chosen.
        if (box == m_countBox)
            m_markingBar->setGeometry(left, 0, kMarkingBarWidth, h);
        box->setGeometry(left, 0, width, h);
        // Every text label covers its whole box, centred, whichever of them is shown.
        for (QLabel *text : box->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            text->setGeometry(0, 0, width, h);
        left += width;
    }
    m_remainingBox->setGeometry(left, 0, remainingBoxWidth(), h);
    const int captionWidth = TextWidth(m_remainingCaption, m_remainingCaption->text());
    m_remainingCaption->setGeometry(kBoxPadding, 0, captionWidth, h);
    const QSize list = m_remaining->sizeHint();
    // No taller than the strip less the inset above and below, and centred down it.
    const int listHeight = std::min(list.height(), h - 2 * kListInset);
    m_remaining->setGeometry(kBoxPadding + captionWidth + kCaptionGap, (h - listHeight) / 2,
                             list.width(), listHeight);
    // right() is the last pixel inside a box, so one more is the first pixel past the boxes.
    const int boxesEnd =
        std::max(m_remainingBox->geometry().right(), m_markingBar->geometry().right()) + 1;

    // At the right end, where nothing else of the strip reaches.
    const QSize size = m_notSaved->sizeHint();
    // At the right edge less a gap, but never over the boxes: on a narrow strip it follows just
    // after them.
    m_notSaved->setGeometry(
        std::max(width() - size.width() - kNotSavedGap, boxesEnd + kNotSavedGap),
        (height() - size.height()) / 2, size.width(), size.height());
}

void StatusStrip::showNotSaved(const QString &why)
{
    // The reason sits in the middle of the message; an empty reason clears tooltip and description
    // and hides the mark.
    const QString told = QStringLiteral("Your latest answers are not saved. %1 They are kept while "
                                        "the paper is open, and saving is tried again at every "
                                        "page turn.")
                             .arg(why);
    m_notSaved->setToolTip(why.isEmpty() ? QString() : told);
    m_notSaved->setAccessibleDescription(why.isEmpty() ? QString() : told);
    m_notSaved->setVisible(!why.isEmpty());
}

void StatusStrip::buildTimeBoxes(Attempt attempt)
{
    // The second attempt gets neither clock nor date box; the methods that use them return early
    // when they are absent.
    if (attempt == Attempt::Second) {
        m_timeBox = makeBox(QStringLiteral("Bot1"), QStringLiteral("bottombg1.bmp"));
        m_secondAttempt = makeText(m_timeBox, QStringLiteral("lblSecondAttempt"), QString());
        m_secondAttempt->setText(QStringLiteral("Second Attempt"));
        return;
    }
    m_timeBox = makeBox(QStringLiteral("Bot1"), QStringLiteral("bottombg3.bmp"));
    m_clock = makeText(m_timeBox, QStringLiteral("lblClock"), QStringLiteral("Clock"));
    m_clock->setText(TimeTakenText(0));
    m_timeTaken = makeText(m_timeBox, QStringLiteral("LTime"), QStringLiteral("Time taken"));
    // Hidden until showDone swaps it in for the clock.
    m_timeTaken->hide();
    m_dateBox = makeBox(QStringLiteral("Bot2"), QStringLiteral("bottombg3.bmp"));
    m_date = makeText(m_dateBox, QStringLiteral("lblDate"), QStringLiteral("Date"));
    m_dateDone = makeText(m_dateBox, QStringLiteral("ETime"), QStringLiteral("Date completed"));
    // Hidden until showDone swaps it in for today's date.
    m_dateDone->hide();
}

QLabel *StatusStrip::makeBox(const QString &name, const QString &picture)
{
    auto *box = new QLabel(this);
    box->setObjectName(name);
    box->setPixmap(m_pixmaps->pixmap(picture));
    // The picture's sunken well stretches to the box's text.
    box->setScaledContents(true);
    // As high as the strip; its width is the picture's until layOutBoxes sets it.
    box->resize(box->pixmap().width(), kStatusStripHeight);
    return box;
}

QLabel *StatusStrip::makeText(QWidget *box, const QString &name, const QString &toolTip)
{
    auto *label = new QLabel(box);
    label->setObjectName(name);
    label->setFont(InterfaceFont(9));
    label->setToolTip(toolTip);
    label->setGeometry(box->rect());
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void StatusStrip::showClock(const QString &elapsed)
{
    if (!m_clock)
        return;
    // Laid out again only when the new time is wider than the old, so most ticks move nothing.
    const bool wider = TextWidth(m_clock, elapsed) > TextWidth(m_clock, m_clock->text());
    m_clock->setText(elapsed);
    if (wider)
        layOutBoxes();
}

void StatusStrip::showToday()
{
    if (!m_date)
        return;
    // Today in the locale's short form; its width can change the box, so the strip is laid out
    // again.
    m_date->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    layOutBoxes();
}

void StatusStrip::showDone(const QString &timeTaken, const QString &dateDone)
{
    // Only a first-attempt strip has a clock and date to replace.
    if (!m_clock)
        return;
    m_timeTaken->setText(timeTaken);
    m_dateDone->setText(dateDone);
    m_clock->hide();
    m_timeTaken->show();
    m_date->hide();
    m_dateDone->show();
    layOutBoxes();
}

void StatusStrip::showCounts(int answered, int total)
{
    const QString text = CountText(answered, total);
    m_answered->setText(text);
    m_answered->setAccessibleName(text);
    // The count box's width depends only on the digits of the total, so only a new total lays the
    // strip out again.
    if (total != m_total) {
        m_total = total;
        layOutBoxes();
    }
}

void StatusStrip::showRemaining(const QStringList &questions, int onShow)
{
    // Refilled; the selection goes to the first question numbered at or after the one on show:
    // list 2, 5, 9 with question 6 on show selects 9.
    m_remaining->clear();
    m_remaining->addItems(questions);
    for (int i = 0; i < m_remaining->count(); ++i) {
        if (m_remaining->itemText(i).toInt() >= onShow) {
            m_remaining->setCurrentIndex(i);
            break;
        }
    }
}

void StatusStrip::hideRemaining()
{
    // Remembered, so that showMarkingProgress does not bring the list back when marking ends.
    m_remainingHidden = true;
    m_remainingBox->hide();
}

void StatusStrip::showMarkingProgress(int cells)
{
    // A negative count ends the marking display; 0 shows an empty bar, 3 its first three cells.
    m_markingBar->setVisible(cells >= 0);
    m_countBox->setVisible(cells < 0);
    m_remainingBox->setVisible(cells < 0 && !m_remainingHidden);
    for (int i = 1; i <= kMarkingCells; ++i) {
        QLabel *cell = m_markingCells[std::size_t(i - 1)];
        const bool shown = i <= cells;
        // Only cells whose visibility changes are touched, so shown cells are not painted again.
        if (shown == !cell->isHidden())
            continue;
        cell->setVisible(shown);
        // Drawn at once: the program takes no input while marking, and the
        // pupil should see every step.
        if (shown)
            cell->repaint();
    }
}

} // namespace quillmark
