#include "home/home_panel.h"

#include "home/home_widgets.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"

#include <QLabel>
#include <QPainter>

namespace quillmark {

namespace {

constexpr int kPercentLeft = 372;
constexpr int kScoreWidth = 44;
constexpr int kRowTop = 58;
constexpr int kRowHeight = 60;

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

HomePanel::HomePanel(GraphicPixmaps *pixmaps, QWidget *parent) : QWidget(parent), m_pixmaps(pixmaps)
{
    MakeHomePanel(this, QStringLiteral("Body_Home"));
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
}

void HomePanel::buildTopics()
{
    for (int i = 1; i <= 10; ++i) {
        const int y = 34 + (i - 1) * 30;
        QLabel *bullet = MakePicture(this, m_pixmaps, QStringLiteral("Bullet%1").arg(i),
                                     QStringLiteral("bullet.bmp"), QPoint(6, y + 9));
        bullet->resize(13, 11);
        QLabel *topic =
            MakeText(this, QStringLiteral("Topic%1").arg(i), QString(), QRect(22, y, 140, 29));
        topic->setWordWrap(true);
        QFont small = topic->font();
        small.setPointSizeF(8.5);
        topic->setFont(small);
        topic->setToolTip(QStringLiteral("Click to select topic"));
        topic->setCursor(Qt::PointingHandCursor);
        MakeClickableButton(
            topic, QString(), [this, i] { emit topicChosen(i); }, QAccessible::ListItem);
        m_topics[std::size_t(i - 1)] = topic;
        m_bullets[std::size_t(i - 1)] = bullet;
    }
}

void HomePanel::buildPaperRows()
{
    // Long topic names take two lines, in smaller type, rather than being cut.
    m_heading = MakeText(this, QStringLiteral("SubH1"), QString(), QRect(172, 29, 224, 29));
    m_heading->setFont(HomeBold(9));
    m_heading->setWordWrap(true);
    m_heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_percent = new PercentColumn(this);
    m_percent->setObjectName(QStringLiteral("Percent1a"));
    m_percent->setGeometry(kPercentLeft, 0, 16, kHomePanelHeight);
    for (int k = 1; k <= 5; ++k) {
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
            QLabel *score = MakeText(this, QStringLiteral("MS%1%2").arg(first ? 'A' : 'B').arg(k),
                                     QString(), QRect(kPercentLeft, y, kScoreWidth, 18));
            score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FillBackground(score, HomeBackground());
            score->raise();
            (first ? m_firstButtons : m_secondButtons)[std::size_t(k - 1)] = button;
            (first ? m_firstScores : m_secondScores)[std::size_t(k - 1)] = score;
        }
    }
}

void HomePanel::ShowTopics(const QStringList &names, int count)
{
    for (int i = 1; i <= 10; ++i) {
        QLabel *topic = m_topics[std::size_t(i - 1)];
        topic->setText(names.value(i - 1));
        topic->setAccessibleName(names.value(i - 1));
        topic->setVisible(i <= count);
        m_bullets[std::size_t(i - 1)]->setVisible(i <= count);
    }
}

void HomePanel::Topicbuttoncolour(int topic)
{
    for (int i = 1; i <= 10; ++i) {
        const bool chosen = i == topic;
        SetButtonSelected(m_topics[std::size_t(i - 1)], chosen);
        StyleOnly(m_topics[std::size_t(i - 1)],
                  QStringLiteral("background: %1; color: %2; padding-left: 3px;")
                      .arg(chosen ? QStringLiteral("rgb(128, 128, 128)") : HomeHighlight().name(),
                           chosen ? HomeHighlight().name() : QStringLiteral("black")));
    }
}

void HomePanel::ShowHeading(const QString &heading)
{
    m_heading->setText(heading);
    const QFont oneLine = HomeBold(9);
    const bool fits = QFontMetrics(oneLine).horizontalAdvance(heading) <= m_heading->width();
    m_heading->setFont(fits ? oneLine : HomeBold(8));
}

void HomePanel::ShowPaperRows(const std::array<PaperRow, 5> &rows, const QString &heading)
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
        m_secondButtons[std::size_t(k)]->setVisible(row.secondAttemptOffered);
        // What a screen reader says of the buttons: the paper and how it went.
        const QString paper = QStringLiteral("%1, paper %2").arg(heading).arg(k + 1);
        m_firstButtons[std::size_t(k)]->setAccessibleName(
            row.firstScore.isEmpty()
                ? QStringLiteral("%1, first attempt, not done yet").arg(paper)
                : QStringLiteral("%1, first attempt, scored %2 %").arg(paper, row.firstScore));
        m_secondButtons[std::size_t(k)]->setAccessibleName(
            row.secondScore.isEmpty() ? QStringLiteral("%1, try again").arg(paper)
                                      : QStringLiteral("%1, second attempt, scored %2 %, try again")
                                            .arg(paper, row.secondScore));
    }
}

void HomePanel::tick(const QPoint &pointer)
{
    for (std::size_t k = 0; k < 5; ++k) {
        for (QLabel *button : {m_firstButtons[k], m_secondButtons[k]})
            ShowHover(button, m_pixmaps, QStringLiteral("loadbutton_off.bmp"),
                      QStringLiteral("loadbutton_on.bmp"), pointer);
    }
}

} // namespace quillmark
