#pragma once

// AnsBox, the answer sheet beside the question page: one frame per answer
// slot of the question on show (up to 20), each with its answer box FAn, its
// letter QLn, its mark FRn (and on a second attempt the second mark SRn) and
// its model-answer box Mn under the caption MLn; below them the picture that
// shows how to type fractions. The sheet shows the practice state; it keeps
// none of its own.
//
// Its type is as large as a question page's allows beside it, for pupils who
// are learning to read; a question with more boxes than the sheet can show
// at once scrolls, the box with the focus always in view.

#include "shell/practice_layout.h"

#include <QWidget>

#include <array>

class QLabel;
class QScrollArea;

namespace quillmark {

class AnswerBox;
class GraphicPixmaps;
class MarkSign;
class SlotFrame;
struct PracticeState;
struct SpokenPage;

inline constexpr int kAnswerBoxes = 20;

// The size of the answer text, letters and right answers: as near the
// pages' body text as a sheet beside a page of its design width allows.
inline constexpr int kAnswerTextPixels = 20;

class AnswerSheet : public QWidget
{
    Q_OBJECT

public:
    AnswerSheet(GraphicPixmaps *pixmaps, bool secondAttempt, QWidget *parent);

    // Fills and sizes the boxes of the question on show.
    void showAnswerSlots(const PracticeState &state, const SpokenPage &page);
    // Stacks the frames and shows those the question uses.
    void showSlotFrames(const PracticeState &state);
    // The texts of the first `count` boxes, as typed.
    QStringList pageTexts(int count) const;

    // The marked state: every box locked; the marks of this attempt shown,
    // on a second attempt instead of the first attempt's.
    void showMarked();

    // Draws (inout 0) or erases (inout 2) the border around a box on its frame.
    void drawborder(AnswerBox *cntl, SlotFrame *parent, int inout);

    AnswerBox *box(int n) const { return m_boxes[std::size_t(n - 1)]; }
    // The first box from n on of the question on show that takes an answer
    // (not locked), or 0 when there is none.
    int nextOpenBox(int n, int slotCount) const;

    // What the sheet asks of the window for the paper on show: the width of
    // its widest row, and the least its rows can do with.
    SheetWidths widths() const { return m_widths; }

signals:
    // Enter was pressed in box n.
    void enterPressed(int n);
    // A box was given more than an answer can hold.
    void answerCut();
    // The pupil changed what a box holds.
    void answersEdited();
    // The small speaker beside box n was clicked: read its part aloud.
    void partToRead(int n);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Makes slot n's frame, box, letter, marks and right-answer box.
    void buildSlot(int n, const QFont &answerFont, const QFont &letterFont);
    // Room right of a box: its mark, then its speaker.
    int rowEndRoom() const;
    void fillAnswerSlot(const PracticeState &state, const SpokenPage &page, int n, int slot);
    void measurePaper(const PracticeState &state);
    // Places the instructions, the rows and the frames for the sheet's size.
    void arrange();
    // Lays out the rows for a width; the height they take.
    int layOutRows(int width);
    void layOutRow(int n, int width);

    bool m_secondAttempt;
    bool m_filling = false;
    int m_shownSlots = 0;
    QScrollArea *m_scroll;
    QWidget *m_rows;
    std::array<SlotFrame *, kAnswerBoxes> m_frames{};
    std::array<AnswerBox *, kAnswerBoxes> m_boxes{};
    std::array<AnswerBox *, kAnswerBoxes> m_models{};
    std::array<QLabel *, kAnswerBoxes> m_modelCaptions{};
    std::array<QLabel *, kAnswerBoxes> m_letters{};
    std::array<MarkSign *, kAnswerBoxes> m_firstMarks{};
    std::array<MarkSign *, kAnswerBoxes> m_secondMarks{};
    std::array<QLabel *, kAnswerBoxes> m_speakers{};
    QPixmap m_speakerPicture;
    QLabel *m_instruction;

    // Lengths taken from the type, and the paper's widest box.
    int m_letterWidth = 0;
    int m_lineHeight = 0;
    int m_boxHeight = 0;
    int m_markSize = 0;
    int m_captionWidth = 0;
    int m_boxWidth = 0;
    int m_narrowestBox = 0;
    SheetWidths m_widths;
};

} // namespace quillmark
