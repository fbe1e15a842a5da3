#pragma once

// The practice window of one paper, first or second attempt: the question
// page on the left, the answer sheet on the right, the toolbar (Save, Mark,
// Print, Close, Back, Next) above and the status strip (clock, date, answered
// count, remaining questions, marking progress) below. The window shows the
// paper's PracticeState and forwards the pupil's actions to the core, which
// does all reading, judging and writing.

#include "bank/spoken_page.h"
#include "practice/practice_state.h"
#include "practice/sitting_clock.h"
#include "shell/practice_layout.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QTimer;

namespace quillmark {

class AnswerSheet;
class GraphicPixmaps;
class PageViewer;
class PrinterSearch;
class PupilDialog;
class SheetHandle;
class StatusStrip;
class ToolbarBand;
class Toolbar;
class WindowSkin;

// What a practice window needs from the program around it.
struct PracticeSurroundings {
    GraphicPixmaps *pixmaps = nullptr;
    const PupilDialog *dialog = nullptr; // asks and tells the pupil
    QWidget *opener = nullptr;           // the window the paper is opened from
    QString topicName;                   // heads the window's caption
    // The run's printer, as chosen in Setup: the page is printed on it. It
    // must stay as long as the page viewer, which prints on it in the
    // background. Made when first asked for.
    std::function<QPrinter *()> printer;
};

class PracticeWindow : public QWidget
{
    Q_OBJECT

public:
    // Opens the paper asked for, on the opener's screen. A paper that cannot
    // be read is refused with a message to the pupil over the opener, and
    // nothing is opened: nullptr.
    static PracticeWindow *open(const PracticeRequest &request,
                                const PracticeSurroundings &surroundings);

    PracticeWindow(PracticeState state, const PracticeSurroundings &surroundings);
    ~PracticeWindow() override;

    const PracticeState &practiceState() const { return m_state; }
    Attempt attempt() const { return m_state.request.attempt; }
    bool isMarking() const;

    void goToQuestion(int target);
    void savePaper();
    void markPaper();
    void printQuestion();
    // Asks the pupil, then closes the paper.
    void closePaper();
    // Closes the paper without asking, as when the pupil opens another one.
    // The answers of the page on show are stored first; false when they
    // could not be and the pupil chose to keep the paper open, or while its
    // page is printing (the pupil is told to wait).
    bool closeWithoutAsking();
    // Closes the paper without storing anything, as when all results are
    // erased under it; false, after telling the pupil to wait, while its page
    // is printing.
    bool closeUnsaved();
    // Whether the question page is being printed; the paper stays open until
    // it has been.
    bool isPrinting() const;

    // The time between two cells of the marking animation (200 ms).
    static void setMarkingStepMs(int ms);
    // Where the papers' clocks read the time; for tests, a clock they turn.
    static void setClockSource(SittingClock::Now now);
    static SittingClock::Now ClockSource();

signals:
    // The paper was marked and its results written.
    void marked();
    // The paper was closed; the window is going.
    void closed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTitleStrip();
    void setUpKeyboard();
    // Read to me: the question on show read aloud, from the part of the box
    // with the focus; pressed again, or another page, stops it.
    void setUpReading();
    void readToMe();
    void readAloud(const QString &text);
    void stopReading();
    int boxOnFocus() const;
    // Enter in box n: the next open box of the page, else the next question.
    void moveOnFromBox(int n);
    // The focus comes to the question on show, and a screen reader says
    // which question it is and reads it, then the box (or button) the focus
    // is on; `opening` as the window opens.
    void arrive(bool opening = false);
    // Where the focus goes on arriving at a question: its first open box, on
    // a marked paper its first box; where it has none, Next (or Close).
    QWidget *arrivalPlace() const;
    // The page as a screen reader reads it, line by line, for the pupil
    // who moves to it (F6), and each box described by its own part of the
    // question.
    void buildPageText();
    void describePage();
    // The web engine's widget takes no focus: the page text stands for it.
    void keepPageOutOfFocus();
    // Page Down and Page Up: Next and Back, where they lead somewhere.
    void turnPage(bool next);
    bool remainingListKey(QKeyEvent *key);
    // The page keys turn the page from the page text too, and the page shows
    // when the text has the focus.
    bool pageTextEvent(QEvent *event);
    void place();
    void load();
    void showQuestionPage();
    // The list of questions still to answer and the answered count, for the
    // answers stored and those in the boxes on show.
    void rebuildRemainingList();
    // Save and Mark while the paper is not marked, Back and Next where they lead somewhere.
    void enableButtons();
    // Shows the time so far on an unmarked first attempt, and again as each
    // second turns.
    void runClock();
    // Runs the clock while the pupil can work on the page, stops it else.
    void followClock();
    bool pupilCanWork() const;
    void storePageAnswers();
    // Saves the answers and shows whether they are saved.
    Status saveAnswers();
    // The same, telling the pupil of a failure: always, or only of one not
    // yet told since the last save that worked.
    bool saveAnswersTelling(const QString &before, bool evenIfTold = true);
    bool keepAnswersBeforeClosing();
    // Refuses, telling the pupil to wait, while the page is printing.
    bool refuseWhilePrinting();
    void runMarkingAnimation();
    void markingStep();
    void recordMarks();
    void showMarkedPaper();
    bool unload();
    void giveBackViewer();
    void slideAnswerSheet();
    int handleWidth() const;
    // The smallest size and the layout for what the window now shows.
    void fitToContent();
    void layOut();
    void applyLayout(const PracticeLayout &layout);
    void tell(const QString &title, const QString &message);
    bool ask(const QString &title, const QString &message, int buttons = 2);
    void toolbarClicked(int button);

    PracticeSurroundings m_surroundings;
    PracticeState m_state;
    QString m_pagePath;
    SpokenPage m_spoken; // the page on show, as a screen reader says it
    bool m_answerSheetShown = true;
    bool m_unloading = false;
    SittingClock m_clock{ClockSource()};
    // The save failure the pupil was last told of, until a save works.
    QString m_toldSaveFailure;
    PrinterSearch *m_printerSearch;

    WindowSkin *m_skin;
    Toolbar *m_toolbar;
    QTimer *m_clockTimer;
    QTimer *m_markingTimer;
    int m_markingStep = 0;
    ToolbarBand *m_band;
    PageViewer *m_viewer;
    QPlainTextEdit *m_pageText;
    QWidget *m_pageFocusRing;
    QWidget *m_titleStrip;
    QLabel *m_questionTitle;
    SheetHandle *m_handleStrip;
    AnswerSheet *m_sheet;
    StatusStrip *m_status = nullptr;
};

} // namespace quillmark
