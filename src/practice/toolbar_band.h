#pragma once

// ScnTabBG, the band at the top of a practice window: the toolbar (Save,
// Mark, Print, Close, Back, Next) and, at its right, the score box (PaperSum)
// showing the attempt's percentage once it is marked.

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace quillmark {

class GraphicPixmaps;
class Toolbar;
struct PracticeLayout;

class ToolbarBand : public QWidget
{
    Q_OBJECT

public:
    enum Button { Save = 1, Mark, Print, Close, Back, Next, Read };

    ToolbarBand(GraphicPixmaps *pixmaps, QWidget *parent);

    Toolbar *toolbar() const { return m_toolbar; }

    // Places the band, its buttons and the score box as the layout says.
    void layOut(const PracticeLayout &layout);
    // The percentage as stored (with a point) shown in the locale's form;
    // for an attempt not marked only the words "No score yet", in grey and
    // without the box's picture, so that it is not taken for a button. A
    // score on show can take the focus, and a screen reader reads it as
    // "Score 75 percent".
    void showScore(const QString &storedPercentage);
    QWidget *score() const;

private:
    Toolbar *m_toolbar;
    QLabel *m_scoreBox;
    QPixmap m_scorePicture;
    QLabel *m_score;
    QLabel *m_scorePercent;
};

} // namespace quillmark
