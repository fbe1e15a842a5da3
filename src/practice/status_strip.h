#pragma once

// RemQnsBG, the practice window's status strip under the question page: the
// clock and today's date (on a marked first attempt the time taken and the
// date it was marked; on a second attempt "Second Attempt" instead), the
// count of answered slots, the list of questions still to answer, the
// fifteen cells of the marking progress bar, and at its right end a mark while
// the answers are not saved. Each box is as wide as its text needs, side by
// side from the strip's left end.

#include "practice/practice_state.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;

namespace quillmark {

class GraphicPixmaps;

class StatusStrip : public QWidget
{
    Q_OBJECT

public:
    StatusStrip(GraphicPixmaps *pixmaps, Attempt attempt, QWidget *parent);

    // The running clock and today's date of an unmarked first attempt.
    void showClock(const QString &elapsed);
    void showToday();
    // The time taken and the date done of a marked first attempt, in place
    // of the clock and today's date.
    void showDone(const QString &timeTaken, const QString &dateDone);

    // "Answered 3 of 20": slots with an answer, of all the paper's slots.
    void showCounts(int answered, int total);

    // The questions still to answer, the list starting at the question on
    // show or the first after it.
    void showRemaining(const QStringList &questions, int onShow);
    // A marked paper has nothing left to answer.
    void hideRemaining();
    QComboBox *remainingList() const { return m_remaining; }

    // The marking progress bar with `cells` of its fifteen cells on show;
    // nothing of it at -1.
    void showMarkingProgress(int cells);
    static constexpr int kMarkingCells = 15;

    // "Not saved", with why as its tooltip and description, until it is
    // called with no reason: the answers were saved.
    void showNotSaved(const QString &why);

    // The least width in which every box of the strip, and the mark of
    // answers not saved, shows whole.
    int neededWidth() const;

signals:
    // The pupil chose a question in the list.
    void questionChosen(int question);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *makeBox(const QString &name, const QString &picture);
    QLabel *makeText(QWidget *box, const QString &name, const QString &toolTip);
    void buildTimeBoxes(Attempt attempt);
    // The boxes' widths for their texts, and their places.
    void layOutBoxes();
    int timeBoxWidth() const;
    int dateBoxWidth() const;
    int countBoxWidth() const;
    int remainingBoxWidth() const;

    GraphicPixmaps *m_pixmaps;
    QLabel *m_timeBox;
    QLabel *m_dateBox = nullptr;
    QLabel *m_countBox;
    QLabel *m_clock = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_timeTaken = nullptr;
    QLabel *m_dateDone = nullptr;
    QLabel *m_secondAttempt = nullptr;
    QLabel *m_answered;
    int m_total = 0;
    QLabel *m_remainingBox;
    QLabel *m_remainingCaption;
    QComboBox *m_remaining;
    bool m_remainingHidden = false; // a marked paper has none
    QLabel *m_markingBar;
    std::array<QLabel *, kMarkingCells> m_markingCells{};
    QLabel *m_notSaved;
};

} // namespace quillmark
