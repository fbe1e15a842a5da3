/*
 * Builds and updates a subject's home panel: a column of up to ten clickable topic labels with
 * bullets, and five paper rows, each with first- and second-attempt load buttons, score labels and
 * an "in progress" badge. The constructor makes every widget once, at fixed places. The show
 * methods then only change text, visibility, style and position. Clicks become topicChosen and
 * paperChosen signals. A PointerFollower watches the ten load buttons and calls
 * showButtonPictures. showTopics lays the topic column out afresh each time, shrinking the font
 * when long names would not fit.
 */
#include "home/home_panel.h"

#include "home/home_widgets.h"
#include "shell/accessible_window.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace quillmark {

namespace {

// The x of the "%" column; an empty score label stands exactly here, so its opaque background
// hides the "%".
constexpr int kPercentLeft = 372;
constexpr int kScoreWidth = 44;
// The chosen topic's name has room for two lines above the first paper.
constexpr QRect kHeadingPlace{172, 30, 224, 32};
// Row k (0-based) of the papers starts at kRowTop + k * kRowHeight, so the five rows start at 66,
// 126, 186, 246 and 306.
constexpr int kRowTop = 66;
constexpr int kRowHeight = 60;
// Topic rows run from below their column's heading to the panel's foot;
// even two-line names keep clear space between them.
constexpr int kTopicsTop = 32;
constexpr int kTopicsBottom = kHomePanelHeight - 4;
constexpr int kTopicLeastHeight = 24;
constexpr int kTopicColumnWidth = 166;
constexpr int kTopicGap = 8;
constexpr int kTopicLeastGap = 3;
// layOutTopics starts at kTopicPoints and steps down by 0.5 to no less than kSmallestTopicPoints:
// 9, 8.5, 8, 7.5.
constexpr qreal kTopicPoints = 9;
constexpr qreal kSmallestTopicPoints = 7.5;
const QMargins kTopicPadding{3, 2, 3, 2};
// White on it reads at 6.9 : 1, well over the 4.5 : 1 that small type needs.
const QColor kChosenTopic(90, 90, 90);

// Top of attempt line `line` (0 or 1) of paper row `row` (0-based): row 0 gives 86 and 105, row 4
// gives 326 and 345. The 18-pixel labels on these lines leave one pixel between the two lines.
int RowLineTop(int row, int line)
{
    return kRowTop + row * kRowHeight + 20 + line * 19;
}

} // namespace

// The narrow column of "%" signs of the score lines; an unmarked score's
// opaque label covers its sign.
class PercentColumn : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Paints a "%" on both lines of all five rows, whatever the scores; hiding the sign is left to
    // the opaque, raised score labels.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int row = 0; row < 5; ++row) {
            for (int line = 0; line < 2; ++line)
                painter.drawText(QRect(0, RowLineTop(row, line), width(), 18),
                                 Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%"));
        }
    }
};

// Order matters: the PointerFollower is set up last because it follows the buttons that
// buildPaperRows puts into m_firstButtons and m_secondButtons, which are null before that.
HomePanel::HomePanel(GraphicPixmaps *pixmaps, QWidget *parent) : QWidget(parent), m_pixmaps(pixmaps)
{
    MakeHomePanel(this, QStringLiteral("Body_Home"));
    // Each column heading is a picture at y = 4 with a bold caption; the caption's object name is
    // the heading's name plus "lbl".
    auto heading = [this](const QString &name, const QString &picture, const QString &text, int x) {
        const CaptionedPicture head = MakeCaptionedPicture(
            this, m_pixmaps, name, picture, QPoint(x, 4), text, name + QStringLiteral("lbl"));
        head.caption->setFont(HomeBold(9));
    };
    heading(QStringLiteral("ColHead1"), QStringLiteral("columnhead1.bmp"),
            QStringLiteral("Select a Topic"), 0);
    heading(QStringLiteral("ColHead2"), QStringLiteral("columnhead2.bmp"),
            QStringLiteral("Select a Paper"), 164);
    buildTopics();
    buildPaperRows();
    auto *follower = new PointerFollower(this, [this] { showButtonPictures(); });
    for (std::size_t k = 0; k < 5; ++k) {
        follower->follow(m_firstButtons[k]);
        follower->follow(m_secondButtons[k]);
    }
}

// Topic labels are children of m_topicList, which is exposed as an accessible list, while the
// bullets are children of the panel itself. Both are made at y = 0; layOutTopics gives them their
// real places.
void HomePanel::buildTopics()
{
    // The topics are the items of a list, over the column of bullets.
    m_topicList = new QWidget(this);
    m_topicList->setObjectName(QStringLiteral("TopicList"));
    m_topicList->setGeometry(0, 0, kTopicColumnWidth, kHomePanelHeight);
    m_topicList->setAccessibleName(QStringLiteral("Topics"));
    MakeAccessibleList(m_topicList, QAccessible::List);
    for (int i = 1; i <= 10; ++i) {
        QLabel *bullet = MakePicture(this, m_pixmaps, QStringLiteral("Bullet%1").arg(i),
                                     QStringLiteral("bullet.bmp"), QPoint(6, 0));
        bullet->resize(13, 11);
        QLabel *topic = MakeText(m_topicList, QStringLiteral("Topic%1").arg(i), QString(),
                                 QRect(22, 0, 140, kTopicLeastHeight));
        topic->setWordWrap(true);
        topic->setContentsMargins(kTopicPadding);
        topic->setToolTip(QStringLiteral("Click to select topic"));
        topic->setCursor(Qt::PointingHandCursor);
        // The click reports the 1-based topic number, while m_topics and m_bullets are indexed
        // from 0.
        MakeClickableButton(
            topic, QString(), [this, i] { emit topicChosen(i); }, QAccessible::ListItem);
        m_topics[std::size_t(i - 1)] = topic;
        m_bullets[std::size_t(i - 1)] = bullet;
    }
}

void HomePanel::buildPaperRows()
{
    m_heading = MakeText(this, QStringLiteral("SubH1"), QString(), kHeadingPlace);
    m_heading->setFont(HomeBold(9));
    m_heading->setWordWrap(true);
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_percent = new PercentColumn(this);
    m_percent->setObjectName(QStringLiteral("Percent1a"));
    m_percent->setGeometry(kPercentLeft, 0, 16, kHomePanelHeight);
    for (int k = 1; k <= 5; ++k) {
        // k runs from 1, so paper 1's label sits at kRowTop and paper 5's at 306.
        const int top = kRowTop + (k - 1) * kRowHeight;
        MakeText(this, QStringLiteral("LblP%1").arg(k), QStringLiteral("Paper %1").arg(k),
                 QRect(172, top, 120, 18))
            ->setFont(HomeBold(9));
        for (int line = 0; line < 2; ++line) {
            const int y = RowLineTop(k - 1, line);
            const bool first = line == 0;
            MakeText(this, QString(),
                     first ? QStringLiteral("1st Attempt:") : QStringLiteral("2nd Attempt:"),
                     QRect(184, y, 80, 18));
            QLabel *button =
                MakePicture(this, m_pixmaps, QStringLiteral("P%1%2").arg(k).arg(first ? 'a' : 'b'),
                            QStringLiteral("loadbutton_off.bmp"), QPoint(268, y + 2));
            button->setCursor(Qt::PointingHandCursor);
            button->setToolTip(first ? QStringLiteral("Load paper %1").arg(k)
                                     : QStringLiteral("Try paper %1 again").arg(k));
            const Attempt attempt = first ? Attempt::First : Attempt::Second;
            MakeClickableButton(button, button->toolTip(),
                                [this, k, attempt] { emit paperChosen(k, attempt); });
            // Score labels are named MSA1..MSA5 for first attempts and MSB1..MSB5 for second
            // attempts.
            QLabel *score = MakeText(this, QStringLiteral("MS%1%2").arg(first ? 'A' : 'B').arg(k),
                                     QString(), QRect(kPercentLeft, y, kScoreWidth, 18));
            score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The background fill makes the label opaque. raise() puts it above the PercentColumn,
            // so an empty score really does cover its "%".
            FillBackground(score, HomeBackground());
            score->raise();
            (first ? m_firstButtons : m_secondButtons)[std::size_t(k - 1)] = button;
            (first ? m_firstScores : m_secondScores)[std::size_t(k - 1)] = score;
        }
        // Where the score will stand once marked: a paper begun and saved.
        QLabel *badge = MakeText(this, QStringLiteral("Progress%1").arg(k),
                                 QStringLiteral("in progress"), QRect());
        badge->setFont(HomeBold(8));
        badge->setAlignment(Qt::AlignCenter);
        StyleOnly(badge, QStringLiteral("background: rgb(255, 231, 163); color: rgb(74, 51, 0); "
                                        "border: 1px solid rgb(201, 154, 46); "
                                        "border-radius: 7px; padding: 0 5px;"));
        // The label is polished before its sizeHint is read, so the style sheet's bold font,
        // padding and border count in the badge's width.
        badge->ensurePolished();
        const QLabel *button = m_firstButtons[std::size_t(k - 1)];
        // The badge sits 6 pixels right of the paper's first-attempt button, on the first attempt
        // line, 16 pixels high.
        badge->setGeometry(button->geometry().right() + 6, RowLineTop(k - 1, 0) + 1,
                           badge->sizeHint().width(), 16);
        badge->setToolTip(
            QStringLiteral("You have started paper %1. Your answers are saved, but it is not "
                           "marked yet.")
                .arg(k));
        // It stays hidden until showPaperRows reports the paper as in progress.
        badge->hide();
        m_badges[std::size_t(k - 1)] = badge;
    }
}

// Each visible topic keeps its width and takes the height its word-wrapped text needs at this
// size, never less than kTopicLeastHeight. Hidden topics are neither resized nor counted.
int HomePanel::sizeTopicRows(qreal points)
{
    int needed = 0;
    for (QLabel *topic : m_topics) {
        if (topic->isHidden())
            continue;
        QFont font = topic->font();
        font.setPointSizeF(points);
        topic->setFont(font);
        topic->resize(topic->width(),
                      std::max(kTopicLeastHeight, topic->heightForWidth(topic->width())));
        needed += topic->height();
    }
    return needed;
}

void HomePanel::layOutTopics()
{
    const int shown = int(std::count_if(m_topics.cbegin(), m_topics.cend(),
                                        [](const QLabel *topic) { return !topic->isHidden(); }));
    // At least one gap, so the division below never divides by zero when only one topic, or none,
    // is shown.
    const int gaps = std::max(1, shown - 1);
    const int room = kTopicsBottom - kTopicsTop;
    // The names as large as the rest of the program's words; only a
    // teacher's ten long names, that would not fit so, are smaller.
    qreal points = kTopicPoints;
    int needed = sizeTopicRows(points);
    // The font shrinks only while the names plus the least gaps overflow the room. It stops at 7.5
    // points even if they still overflow, so there are at most three retries.
    while (needed + gaps * kTopicLeastGap > room && points > kSmallestTopicPoints)
        needed = sizeTopicRows(points -= 0.5);
    // Spare room is shared out between the gaps and kept between 3 and 8. For example, with room
    // 300, needed 200 and 9 topics, there are 8 gaps and 100 / 8 = 12, clamped to 8. If the names
    // overflow, the negative share becomes 3.
    const int gap = std::clamp((room - needed) / gaps, kTopicLeastGap, kTopicGap);
    int y = kTopicsTop;
    for (std::size_t i = 0; i < m_topics.size(); ++i) {
        QLabel *topic = m_topics[i];
        if (topic->isHidden())
            continue;
        // Hidden topics are skipped and take no space, so the shown ones pack from kTopicsTop
        // down; only y changes.
        topic->move(topic->x(), y);
        QLabel *bullet = m_bullets[i];
        // The bullet is centred on its topic's height: for a 38-pixel topic and an 11-pixel bullet
        // it sits 13 pixels below the topic's top.
        bullet->move(bullet->x(), y + (topic->height() - bullet->height()) / 2);
        y += topic->height() + gap;
    }
}

// Missing names come out empty through value(). A count above 10 shows all ten, but the spoken "of
// N" still uses the count given.
void HomePanel::showTopics(const QStringList &names, int count)
{
    for (int i = 1; i <= 10; ++i) {
        QLabel *topic = m_topics[std::size_t(i - 1)];
        topic->setText(names.value(i - 1));
        topic->setAccessibleName(names.value(i - 1));
        // The tooltip tells the pointer what to do; the keyboard hears where
        // the topic stands.
        topic->setAccessibleDescription(QStringLiteral("Topic %1 of %2").arg(i).arg(count));
        topic->setVisible(i <= count);
        m_bullets[std::size_t(i - 1)]->setVisible(i <= count);
    }
    // The layout must run after the visibility changes, because layOutTopics measures and places
    // only the visible topics.
    layOutTopics();
}

// A topic number outside 1..10, such as 0, leaves every topic unchosen. The chosen topic gets grey
// background with highlight-coloured text; the others get highlight background with black text.
void HomePanel::showChosenTopic(int topic)
{
    m_chosenTopic = topic;
    for (int i = 1; i <= 10; ++i) {
        const bool chosen = i == topic;
        SetButtonSelected(m_topics[std::size_t(i - 1)], chosen);
        StyleOnly(m_topics[std::size_t(i - 1)],
                  QStringLiteral("background: %1; color: %2;")
                      .arg(chosen ? kChosenTopic.name() : HomeHighlight().name(),
                           chosen ? HomeHighlight().name() : QStringLiteral("black")));
    }
}

void HomePanel::focusChosenTopic()
{
    // 0, the starting value, means no topic has been chosen yet, so focus stays where it is.
    if (m_chosenTopic >= 1)
        m_topics[std::size_t(m_chosenTopic - 1)]->setFocus(Qt::OtherFocusReason);
}

// Text that fits within the label's contents rect is shown whole and gets no tooltip.
void HomePanel::showHeading(const QString &heading)
{
    // A name longer than two lines is cut after its last word that fits: the
    // whole of it is in the topic list, and in the tooltip.
    const QFontMetrics metrics(m_heading->font());
    auto fits = [&](const QString &text) {
        return metrics.boundingRect(m_heading->contentsRect(), Qt::TextWordWrap, text).height() <=
               m_heading->contentsRect().height();
    };
    QString shown = heading;
    // Each pass drops the last word and measures the rest plus an ellipsis, word-wrapped. A single
    // word is never cut, even if it does not fit.
    for (QStringList words = heading.split(QLatin1Char(' ')); !fits(shown) && words.size() > 1;) {
        words.removeLast();
        shown = words.join(QLatin1Char(' ')) + QStringLiteral("\u2026");
    }
    m_heading->setText(shown);
    m_heading->setToolTip(shown == heading ? QString() : heading);
}

void HomePanel::showPaperRows(const std::array<PaperRow, 5> &rows, const QString &heading)
{
    for (int k = 0; k < 5; ++k) {
        const PaperRow &row = rows[std::size_t(k)];
        m_firstScores[std::size_t(k)]->setText(row.firstScore);
        m_secondScores[std::size_t(k)]->setText(row.secondScore);
        for (QLabel *score : {m_firstScores[std::size_t(k)], m_secondScores[std::size_t(k)]}) {
            // A score stands just left of its "%"; an empty label covers the "%".
            const int left =
                score->text().isEmpty() ? kPercentLeft : kPercentLeft - kScoreWidth - Pixels(20);
            score->move(left, score->y());
        }
        // Only the second button's visibility follows secondAttemptOffered; the second score label
        // is just given its text.
        m_secondButtons[std::size_t(k)]->setVisible(row.secondAttemptOffered);
        // What a screen reader says of the buttons: the paper and how it went.
        const QString paper = QStringLiteral("%1, paper %2").arg(heading).arg(k + 1);
        QLabel *first = m_firstButtons[std::size_t(k)];
        QLabel *badge = m_badges[std::size_t(k)];
        // When the paper is in progress, the first button's accessible name reuses the badge's
        // name, and its tooltip says to carry on.
        badge->setVisible(row.inProgress);
        badge->setAccessibleName(QStringLiteral("%1, first attempt, in progress").arg(paper));
        first->setToolTip(row.inProgress ? QStringLiteral("Carry on with paper %1").arg(k + 1)
                                         : QStringLiteral("Load paper %1").arg(k + 1));
        first->setAccessibleName(
            row.inProgress ? badge->accessibleName()
            : row.firstScore.isEmpty()
                ? QStringLiteral("%1, first attempt, not done yet").arg(paper)
                : QStringLiteral("%1, first attempt, scored %2").arg(paper, row.firstSpoken));
        // A second attempt is tried once; afterwards its button shows its marks.
        m_secondButtons[std::size_t(k)]->setAccessibleName(
            row.secondScore.isEmpty()
                ? QStringLiteral("%1, try again").arg(paper)
                : QStringLiteral("%1, second attempt, scored %2, see the marks")
                      .arg(paper, row.secondSpoken));
    }
}

// One pointer reading is taken and shared by all ten buttons, hidden second-attempt buttons
// included.
void HomePanel::showButtonPictures()
{
    const PointerNow pointer;
    for (std::size_t k = 0; k < 5; ++k) {
        for (QLabel *button : {m_firstButtons[k], m_secondButtons[k]})
            ShowHover(button, m_pixmaps, QStringLiteral("loadbutton_off.bmp"),
                      QStringLiteral("loadbutton_on.bmp"), pointer);
    }
}

} // namespace quillmark
