/*
 * Builds the band at the top of a practice window and keeps it current. The constructor makes the
 * toolbar's seven buttons, unplaced, and the score box: a picture label holding a right-aligned
 * score label and a separate "%" label. layOut then moves the band, each button and the score box
 * to where a PracticeLayout puts them. showScore switches the box between a marked score and the
 * grey "No score yet" words.
 */
#include "practice/toolbar_band.h"

#include "results/percentages.h"
#include "shell/graphic_pixmaps.h"
#include "shell/practice_layout.h"
#include "shell/toolbar.h"
#include "shell/widget_style.h"

#include <QLabel>

#include <array>

namespace quillmark {

ToolbarBand::ToolbarBand(GraphicPixmaps *pixmaps, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ScnTabBG"));
    FillBackground(this, QColor(244, 245, 235));
    m_toolbar = new Toolbar(this, pixmaps);
    // The order here is the buttons' numbering: layOut places button n, from 1 to 7, at
    // toolbarButtons[n - 1], and the Button enum runs Save = 1 to Read = 7 in this same order.
    const std::array<std::array<QString, 3>, 7> buttons = {{
        {"save", "Save", "Save paper"},
        {"mark", "Mark", "Mark paper"},
        {"print", "Print", "Print question"},
        {"close", "Close", "Close paper"},
        {"back", "Back", "Previous question"},
        {"forward", "Next", "Next question"},
        {"read", "Read", "Read to me (F5)"},
    }};
    for (const auto &[stem, caption, tip] : buttons)
        m_toolbar->addButton(QPoint(), stem, caption, tip);

    m_scoreBox = new QLabel(this);
    m_scoreBox->setObjectName(QStringLiteral("PaperSum"));
    // Kept so showScore can put the picture back, since setting the box's text in its place clears
    // any picture it held.
    m_scorePicture = pixmaps->pixmap(QStringLiteral("pen.bmp"));
    m_scoreBox->resize(117, 41);
    m_scoreBox->setToolTip(QStringLiteral("Score"));
    m_scoreBox->setFont(InterfaceFont(9));
    m_scoreBox->setAlignment(Qt::AlignCenter);
    m_scoreBox->setStyleSheet(QStringLiteral("#PaperSum { color: #5f6b7a; }"));
    m_score = new QLabel(m_scoreBox);
    m_score->setObjectName(QStringLiteral("PScoring"));
    m_score->setFont(InterfaceFont(13, true));
    // The orange frame of the keyboard's focus, as on the picture buttons.
    m_score->setStyleSheet(QStringLiteral("#PScoring { color: #17416e; border: 2px solid "
                                          "transparent; border-radius: 4px; }"
                                          "#PScoring:focus { border-color: #f58a07; }"));
    m_score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Inside the 117-pixel box the score fills x 44 to 94 and the "%" sign x 96 to 112, so the two
    // read as one figure.
    m_score->setGeometry(44, 4, 50, 33);
    m_scorePercent = new QLabel(QStringLiteral("%"), m_scoreBox);
    m_scorePercent->setObjectName(QStringLiteral("PScoringL"));
    m_scorePercent->setFont(InterfaceFont(10, true));
    m_scorePercent->setStyleSheet(QStringLiteral("color: #17416e;"));
    m_scorePercent->setGeometry(96, 4, 16, 33);
}

void ToolbarBand::layOut(const PracticeLayout &layout)
{
    setGeometry(layout.toolbarBand);
    for (int n = 1; n <= 7; ++n)
        m_toolbar->button(n)->move(layout.toolbarButtons[std::size_t(n - 1)].topLeft());
    m_scoreBox->move(layout.scoreBox.topLeft());
}

void ToolbarBand::showScore(const QString &storedPercentage)
{
    const std::optional<double> percentage = ReadPercentage(storedPercentage);
    // The box holds either the picture or the words, never both, because each setter replaces what
    // the label showed before.
    if (percentage)
        m_scoreBox->setPixmap(m_scorePicture);
    else
        m_scoreBox->setText(QStringLiteral("No score yet"));
    m_score->setText(percentage ? ShownPercentageText(*percentage) : QString());
    m_scorePercent->setVisible(percentage.has_value());
    // Only a shown score can take the keyboard focus, so tabbing never stops on an empty label.
    m_score->setFocusPolicy(percentage ? Qt::TabFocus : Qt::NoFocus);
    m_score->setAccessibleName(
        percentage ? QStringLiteral("Score %1").arg(SpokenPercentage(*percentage)) : QString());
}

QWidget *ToolbarBand::score() const
{
    return m_score;
}

} // namespace quillmark
