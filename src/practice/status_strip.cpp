#include "practice/status_strip.h"

#include "shell/graphic_pixmaps.h"
#include "shell/practice_layout.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>

namespace quillmark {

namespace {

// A long date in a status box: the type gets smaller until it fits.
void FitText(QLabel *label)
{
    QFont font = label->font();
    while (font.pointSizeF() > 6 &&
           QFontMetrics(font).horizontalAdvance(label->text()) > label->width() - 4)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

} // namespace

StatusStrip::StatusStrip(GraphicPixmaps *pixmaps, Attempt attempt, QWidget *parent)
    : QWidget(parent), m_pixmaps(pixmaps)
{
    setObjectName(QStringLiteral("RemQnsBG"));
    FillBackground(this, QColor(244, 245, 235));
    buildTimeBoxes(attempt);

    QLabel *countBox =
        makeBox(QStringLiteral("Bot3"), QStringLiteral("bottombg3.bmp"), Pixels(1920), Pixels(960));
    m_answered = makeText(countBox, QStringLiteral("lblAnsweredQ"),
                          QStringLiteral("Number of questions answered"), QRect(0, 0, 30, 25));
    m_answered->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeText(countBox, QString(), QString(), QRect(30, 0, 6, 25))->setText(QStringLiteral("/"));
    m_total = makeText(countBox, QStringLiteral("lblTotalQ"),
                       QStringLiteral("Total number of questions"), QRect(36, 0, 28, 25));
    m_total->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_remainingBox = makeBox(QStringLiteral("TxtRem"), QStringLiteral("bottombg2.bmp"),
                             Pixels(2880), Pixels(1800));
    makeText(m_remainingBox, QStringLiteral("TxtRemlbl"), QString(), QRect(2, 0, 50, 25))
        ->setText(QStringLiteral("Qns left:"));
    m_remaining = new QComboBox(m_remainingBox);
    m_remaining->setObjectName(QStringLiteral("RemQns"));
    m_remaining->setFont(ArialFont(8));
    m_remaining->setToolTip(QStringLiteral("Select a remaining question"));
    m_remaining->setAccessibleName(QStringLiteral("Questions still to answer"));
    m_remaining->setGeometry(54, 3, 62, 19);
    connect(m_remaining, &QComboBox::activated, this,
            [this](int index) { emit questionChosen(m_remaining->itemText(index).toInt()); });

    m_markingBar = makeBox(QStringLiteral("fmeMark"), QStringLiteral("bottombg4.bmp"), Pixels(4680),
                           Pixels(3000));
    for (int i = 1; i <= kMarkingCells; ++i) {
        auto *cell = new QLabel(m_markingBar);
        cell->setObjectName(QStringLiteral("imgBar%1").arg(i, 2, 10, QLatin1Char('0')));
        cell->setPixmap(m_pixmaps->pixmap(QStringLiteral("progressbar.bmp")));
        cell->setGeometry(5 + (i - 1) * 13, 3, 11, 19);
        cell->hide();
        m_markingCells[std::size_t(i - 1)] = cell;
    }
    m_markingBar->hide();

    m_notSaved = new QLabel(QStringLiteral("\u26A0 Not saved"), this);
    m_notSaved->setObjectName(QStringLiteral("lblNotSaved"));
    m_notSaved->setFont(ArialFont(9, true));
    m_notSaved->setAlignment(Qt::AlignCenter);
    m_notSaved->setAttribute(Qt::WA_StyledBackground);
    // Named in the rule, so that its tooltip keeps the program's colours.
    m_notSaved->setStyleSheet(
        QStringLiteral("#lblNotSaved { color: #8a1c12; background: #fde3df; border: 1px solid "
                       "#c0392b; border-radius: 3px; padding: 0 6px; }"));
    m_notSaved->setAccessibleName(QStringLiteral("Answers not saved"));
    m_notSaved->hide();
}

void StatusStrip::resizeEvent(QResizeEvent *)
{
    // At the right end, where nothing else of the strip reaches.
    const QSize size = m_notSaved->sizeHint();
    m_notSaved->setGeometry(width() - size.width() - 4, (height() - size.height()) / 2,
                            size.width(), size.height());
}

void StatusStrip::ShowNotSaved(const QString &why)
{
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
    const QRect inside(0, 0, Pixels(960), kStatusStripHeight);
    if (attempt == Attempt::Second) {
        QLabel *attemptBox =
            makeBox(QStringLiteral("Bot1"), QStringLiteral("bottombg1.bmp"), 0, Pixels(1920));
        makeText(attemptBox, QStringLiteral("lblSecondAttempt"), QString(),
                 QRect(0, 0, Pixels(1920), kStatusStripHeight))
            ->setText(QStringLiteral("Second Attempt"));
        return;
    }
    QLabel *clockBox =
        makeBox(QStringLiteral("Bot1"), QStringLiteral("bottombg3.bmp"), 0, Pixels(960));
    m_clock = makeText(clockBox, QStringLiteral("lblClock"), QStringLiteral("Clock"), inside);
    m_clock->setText(QStringLiteral("00:00:00"));
    m_timeTaken = makeText(clockBox, QStringLiteral("LTime"), QStringLiteral("Time taken"), inside);
    m_timeTaken->hide();
    QLabel *dateBox =
        makeBox(QStringLiteral("Bot2"), QStringLiteral("bottombg3.bmp"), Pixels(960), Pixels(960));
    m_date = makeText(dateBox, QStringLiteral("lblDate"), QStringLiteral("Date"), inside);
    m_dateDone =
        makeText(dateBox, QStringLiteral("ETime"), QStringLiteral("Date completed"), inside);
    m_dateDone->hide();
}

QLabel *StatusStrip::makeBox(const QString &name, const QString &picture, int left, int width)
{
    auto *box = new QLabel(this);
    box->setObjectName(name);
    box->setPixmap(m_pixmaps->pixmap(picture));
    box->setGeometry(left, 0, width, kStatusStripHeight);
    return box;
}

QLabel *StatusStrip::makeText(QWidget *box, const QString &name, const QString &toolTip,
                              const QRect &rect)
{
    auto *label = new QLabel(box);
    label->setObjectName(name);
    label->setFont(ArialFont(8));
    label->setToolTip(toolTip);
    label->setGeometry(rect);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void StatusStrip::ShowClock(const QString &elapsed)
{
    if (m_clock)
        m_clock->setText(elapsed);
}

void StatusStrip::ShowToday()
{
    if (!m_date)
        return;
    m_date->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    FitText(m_date);
}

void StatusStrip::ShowDone(const QString &timeTaken, const QString &dateDone)
{
    if (!m_clock)
        return;
    m_timeTaken->setText(timeTaken);
    m_dateDone->setText(dateDone);
    FitText(m_dateDone);
    m_clock->hide();
    m_timeTaken->show();
    m_date->hide();
    m_dateDone->show();
}

void StatusStrip::ShowCounts(int answered, int total)
{
    m_answered->setText(QString::number(answered));
    m_total->setText(QString::number(total));
}

void StatusStrip::ShowRemaining(const QStringList &questions, int onShow)
{
    m_remaining->clear();
    m_remaining->addItems(questions);
    for (int i = 0; i < m_remaining->count(); ++i) {
        if (m_remaining->itemText(i).toInt() >= onShow) {
            m_remaining->setCurrentIndex(i);
            break;
        }
    }
}

void StatusStrip::HideRemaining()
{
    m_remainingBox->hide();
}

void StatusStrip::ShowMarkingProgress(int cells)
{
    m_markingBar->setVisible(cells >= 0);
    for (int i = 1; i <= kMarkingCells; ++i) {
        QLabel *cell = m_markingCells[std::size_t(i - 1)];
        const bool shown = i <= cells;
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
