#include "practice/practice_window.h"

#include "data/file_io.h"
#include "data/resources.h"
#include "practice/answer_box.h"
#include "practice/answer_sheet.h"
#include "practice/marking.h"
#include "practice/page_viewer.h"
#include "practice/question_printing.h"
#include "practice/sheet_handle.h"
#include "practice/status_strip.h"
#include "practice/toolbar_band.h"
#include "results/dates_and_times.h"
#include "shell/accessible_window.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/pop_up_dialog.h"
#include "shell/practice_layout.h"
#include "shell/printer_search.h"
#include "shell/toolbar.h"
#include "shell/widget_style.h"
#include "shell/window_skin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

namespace quillmark {

namespace {

int g_markingStepMs = 200;

constexpr int kSave = ToolbarBand::Save, kMark = ToolbarBand::Mark, kPrint = ToolbarBand::Print,
              kClose = ToolbarBand::Close, kBack = ToolbarBand::Back, kNext = ToolbarBand::Next;

const QColor kStripColour(244, 245, 235);

const QString kPrintTitle = QStringLiteral("Print");

// Input the window refuses while the marking animation runs.
bool IsInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::Close:
        return event->spontaneous();
    default:
        return false;
    }
}

} // namespace

PracticeWindow *PracticeWindow::open(const PracticeRequest &request,
                                     const PracticeSurroundings &surroundings)
{
    Result<PracticeState> state = LoadPracticeState(request);
    if (!state) {
        surroundings.dialog->tell(
            surroundings.opener, QStringLiteral("Quillmark"),
            QStringLiteral("This paper cannot be opened. %1").arg(state.error().message));
        return nullptr;
    }
    return new PracticeWindow(std::move(state).value(), surroundings);
}

PracticeWindow::PracticeWindow(PracticeState state, const PracticeSurroundings &surroundings)
    : QWidget(nullptr), m_surroundings(surroundings), m_state(std::move(state))
{
    const bool second = attempt() == Attempt::Second;
    setObjectName(second ? QStringLiteral("Test2") : QStringLiteral("Test1"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The engine starts on the first page while the window is built around
    // it; the viewer joins the window last.
    m_viewer = PageViewer::borrow(nullptr);
    m_state.questionOnShow = m_state.QuestionToOpenAt();
    showQuestionPage();

    UseProgramPalette(this);
    MakeAccessibleFrame(this);
    FillBackground(this, kStripColour);
    m_skin = new WindowSkin(this, WindowKind::Practice, m_surroundings.pixmaps);
    connect(m_skin, &WindowSkin::closeClicked, this, &PracticeWindow::closePaper);

    m_band = new ToolbarBand(m_surroundings.pixmaps, this);
    m_toolbar = m_band->toolbar();
    connect(m_toolbar, &Toolbar::clicked, this, &PracticeWindow::toolbarClicked);
    buildTitleStrip();
    m_sheet = new AnswerSheet(m_surroundings.pixmaps, second, this);
    connect(m_sheet, &AnswerSheet::answersEdited, this, &PracticeWindow::rebuildRemainingList);
    m_handleStrip = new SheetHandle(this);
    connect(m_handleStrip, &SheetHandle::clicked, this, &PracticeWindow::slideAnswerSheet);
    m_status = new StatusStrip(m_surroundings.pixmaps, attempt(), this);
    connect(m_status, &StatusStrip::questionChosen, this, &PracticeWindow::goToQuestion);
    buildPageText();
    // The page comes last, and so does it in the Tab order: after the
    // answer sheet's handle. (The web engine's own widget takes the focus for
    // it, so the page cannot be moved in the order once it is in the window.)
    m_viewer->setParent(this);
    m_viewer->show();
    m_pageFocusRing->raise();
    m_printerSearch = new PrinterSearch(this);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setSingleShot(true);
    // On the second: a coarse timer may come early, and would wake the
    // window twice for one turn of the clock.
    m_clockTimer->setTimerType(Qt::PreciseTimer);
    connect(m_clockTimer, &QTimer::timeout, this, &PracticeWindow::runClock);
    m_markingTimer = new QTimer(this);
    connect(m_markingTimer, &QTimer::timeout, this, &PracticeWindow::markingStep);

    setUpKeyboard();
    setUpReading();
    load();
    place();
}

PracticeWindow::~PracticeWindow()
{
    qApp->removeEventFilter(this);
    giveBackViewer();
    if (!m_pagePath.isEmpty())
        QFile::remove(m_pagePath);
}

void PracticeWindow::setMarkingStepMs(int ms)
{
    g_markingStepMs = ms;
}

bool PracticeWindow::isMarking() const
{
    return m_markingTimer->isActive();
}

void PracticeWindow::buildTitleStrip()
{
    m_titleStrip = new QWidget(this);
    m_titleStrip->setObjectName(QStringLiteral("QnTitleBG"));
    m_titleStrip->setAttribute(Qt::WA_StyledBackground);
    m_titleStrip->setStyleSheet(
        QStringLiteral("#QnTitleBG { background: rgb(223, 234, 246); border-radius: 4px; }"));
    m_questionTitle = new QLabel(m_titleStrip);
    m_questionTitle->setObjectName(QStringLiteral("QnTitle"));
    m_questionTitle->setFont(InterfaceFont(10, true));
    m_questionTitle->setStyleSheet(QStringLiteral("color: #17416e;"));
    m_questionTitle->move(10, 0);
    m_questionTitle->resize(300, kTitleStripHeight);
}

void PracticeWindow::place()
{
    // A tenth of the screen in from its top-left corner, four fifths of its
    // size; on a screen so small that this is less than the window needs,
    // moved in so as to stay on the screen.
    const QRect screen =
        (m_surroundings.opener ? m_surroundings.opener->screen() : QGuiApplication::primaryScreen())
            ->geometry();
    const QSize size =
        QSize(screen.width() * 8 / 10, screen.height() * 8 / 10).expandedTo(minimumSize());
    const QPoint corner(screen.x() + screen.width() / 10, screen.y() + screen.height() / 10);
    const QPoint fits =
        screen.topLeft() + QPoint(screen.width() - size.width(), screen.height() - size.height());
    setGeometry(QRect(QPoint(std::max(screen.x(), std::min(corner.x(), fits.x())),
                             std::max(screen.y(), std::min(corner.y(), fits.y()))),
                      size));
    layOut();
}

void PracticeWindow::load()
{
    m_skin->setTitle(m_state.Caption(m_surroundings.topicName));
    m_questionTitle->setText(QStringLiteral("Question %1").arg(m_state.questionOnShow));
    m_sheet->showAnswerSlots(m_state, m_spoken);
    m_sheet->showSlotFrames(m_state);
    describePage();
    m_band->showScore(m_state.percentageText);
    rebuildRemainingList();
    if (m_state.IsMarked())
        showMarkedPaper();
    m_answerSheetShown = true;
    m_clock.restart();
    m_status->showToday();
    followClock();
    fitToContent();
    enableButtons();
    if (!m_state.IsMarked())
        arrive(true);
}

void PracticeWindow::showQuestionPage()
{
    const QString questionId = m_state.questionIds.value(m_state.questionOnShow - 1);
    const int number = questionId.toInt();
    const Result<QByteArray> page = ReadResource(number, m_state.request.servedFiles);
    m_spoken = page ? ReadSpokenPage(page.value()) : SpokenPage();
    m_pagePath = QuestionPagePath(m_state.request.folder, questionId);
    const Status written = page ? WriteWorkingFile(m_pagePath, page.value()) : Status(page.error());
    if (!written) {
        // The pupil hears why (the disk is full, ...): that is what can be
        // put right.
        const DataError &error = written.error();
        const QString why =
            error.reason.isEmpty() ? ExtractErrorText(kExtractUnknownNumber) : error.reason;
        m_viewer->showMessage(QStringLiteral("The page of question %1 cannot be shown (%2). The "
                                             "answers of the other questions are not affected.")
                                  .arg(m_state.questionOnShow)
                                  .arg(why));
        return;
    }
    m_viewer->showPage(m_pagePath);
    followClock();
}

void PracticeWindow::rebuildRemainingList()
{
    // What the boxes on show hold counts as the pupil types, though it is
    // stored only when the page is left, saved or marked.
    const QStringList answers = m_state.AnswersWithPage(
        m_state.questionOnShow,
        m_sheet->pageTexts(m_state.slotCounts.value(m_state.questionOnShow - 1)));
    m_status->showRemaining(m_state.RebuildRemainingList(answers), m_state.questionOnShow);
    m_status->showCounts(PracticeState::AnsweredCount(answers), m_state.totalSlots);
}

void PracticeWindow::storePageAnswers()
{
    // A marked paper's boxes are locked: what they show is already stored.
    if (m_state.IsMarked())
        return;
    const int slotCount = m_state.slotCounts.value(m_state.questionOnShow - 1);
    m_state.StorePageAnswers(m_state.questionOnShow, m_sheet->pageTexts(slotCount));
}

Status PracticeWindow::saveAnswers()
{
    const Status saved = SaveAnswers(m_state, m_clock.elapsed());
    if (saved)
        m_toldSaveFailure.clear();
    m_status->showNotSaved(saved ? QString() : saved.error().message);
    return saved;
}

bool PracticeWindow::saveAnswersTelling(const QString &before, bool evenIfTold)
{
    const Status saved = saveAnswers();
    if (saved)
        return true;
    // Every page turn would bring up the same message while the disk stays
    // full; the mark in the status strip stands for it meanwhile.
    if (evenIfTold || saved.error().message != m_toldSaveFailure) {
        m_toldSaveFailure = saved.error().message;
        tell(QStringLiteral("Quillmark"),
             QStringLiteral("%1 %2").arg(before, saved.error().message));
    }
    return false;
}

void PracticeWindow::goToQuestion(int target)
{
    if (target < 1 || target > m_state.QuestionCount())
        return;
    storePageAnswers();
    saveAnswersTelling(QStringLiteral("Your answers could not be saved; they are kept while the "
                                      "paper is open."),
                       false);
    m_state.questionOnShow = target;
    m_questionTitle->setText(QStringLiteral("Question %1").arg(target));
    stopReading();
    if (!m_pagePath.isEmpty())
        QFile::remove(m_pagePath);
    // The page first: it loads while the sheet is filled, and the sheet
    // names the page's choices.
    showQuestionPage();
    m_sheet->showAnswerSlots(m_state, m_spoken);
    m_sheet->showSlotFrames(m_state);
    describePage();
    rebuildRemainingList();
    // Back and Next for the question now on show.
    enableButtons();
    arrive();
}

void PracticeWindow::toolbarClicked(int button)
{
    switch (button) {
    case kSave:
        savePaper();
        break;
    case kMark:
        markPaper();
        break;
    case kPrint:
        printQuestion();
        break;
    case kClose:
        closePaper();
        break;
    case kBack:
    case kNext:
        goToQuestion(m_state.questionOnShow + (button == kBack ? -1 : 1));
        break;
    case ToolbarBand::Read:
        readToMe();
        break;
    default:
        break;
    }
}

void PracticeWindow::savePaper()
{
    storePageAnswers();
    if (saveAnswersTelling(QStringLiteral("The paper could not be saved; your answers are kept "
                                          "while it is open.")))
        tell(QStringLiteral("Quillmark"), QStringLiteral("Paper saved"));
}

void PracticeWindow::markPaper()
{
    if (m_state.IsMarked()) {
        showMarkedPaper();
        return;
    }
    storePageAnswers();
    if (!saveAnswersTelling(QStringLiteral("The paper cannot be marked now: your answers could "
                                           "not be saved. They are kept while it is open.")))
        return;
    if (!ask(kMarkingTitle, MarkingQuestion(m_state)))
        return;
    runMarkingAnimation();
}

void PracticeWindow::runMarkingAnimation()
{
    // Three seconds of progress, during which the program takes no input,
    // the clock stops and the buttons keep their looks; the windows keep
    // drawing themselves.
    repaint();
    m_clockTimer->stop();
    PointerFollower::setResting(this, true);
    qApp->installEventFilter(this);
    m_markingStep = 0;
    m_status->showMarkingProgress(0);
    m_markingTimer->start(g_markingStepMs);
}

void PracticeWindow::markingStep()
{
    m_status->showMarkingProgress(++m_markingStep);
    if (m_markingStep < StatusStrip::kMarkingCells)
        return;
    m_markingTimer->stop();
    m_status->showMarkingProgress(-1);
    qApp->removeEventFilter(this);
    PointerFollower::setResting(this, false);
    runClock();
    recordMarks();
}

void PracticeWindow::recordMarks()
{
    const Status recorded = quillmark::MarkPaper(m_state, m_clock.elapsed(), QDate::currentDate());
    if (!recorded) {
        tell(kMarkingTitle, QStringLiteral("The paper could not be marked. %1 Your answers are "
                                           "kept; please try marking again.")
                                .arg(recorded.error().message));
        return;
    }
    showMarkedPaper();
    emit marked();
}

void PracticeWindow::showMarkedPaper()
{
    m_sheet->showMarked();
    m_status->hideRemaining();
    m_sheet->showAnswerSlots(m_state, m_spoken);
    m_sheet->showSlotFrames(m_state);
    m_band->showScore(m_state.percentageText);
    m_status->showDone(ShownTimeTaken(m_state.firstAttemptTime),
                       ShownDateText(m_state.firstAttemptDate));
    // The right answers of a second attempt may ask for a wider sheet.
    fitToContent();
    enableButtons();
    // The score is the first thing a pupil hears of a marked paper, and
    // Tab goes on from it to the marked boxes.
    QWidget *before = m_sheet->box(1)->previousInFocusChain();
    while (before->focusPolicy() == Qt::NoFocus) // which the tab order passes over
        before = before->previousInFocusChain();
    setTabOrder(before, m_band->score());
    m_band->score()->setFocus(Qt::OtherFocusReason);
}

void PracticeWindow::printQuestion()
{
    if (isPrinting()) {
        tell(kPrintTitle, QStringLiteral("The question page is still being printed. Please wait "
                                         "until it has printed."));
        return;
    }
    // The print dialog comes once the printing system has said whether there
    // is a printer; the window is in use meanwhile.
    // The home window always gives its printer.
    Q_ASSERT(m_surroundings.printer);
    if (!m_surroundings.printer)
        return;
    m_printerSearch->find([this](bool systemHasPrinter) {
        if (m_unloading || !m_viewer || isMarking() || isPrinting())
            return;
        PrintQuestionPage(
            this, m_viewer, m_surroundings.printer(), *m_surroundings.dialog,
            QStringLiteral("%1 - Question %2.pdf").arg(windowTitle()).arg(m_state.questionOnShow),
            PrintedPageHeading(m_state.Caption(m_surroundings.topicName), m_state.questionOnShow,
                               QDate::currentDate()),
            systemHasPrinter);
        activateWindow();
    });
}

bool PracticeWindow::isPrinting() const
{
    return m_viewer && m_viewer->isPrinting();
}

bool PracticeWindow::refuseWhilePrinting()
{
    // A print the printing system has not answered for yet is given up: its
    // dialog would otherwise come up over the closing paper's questions.
    m_printerSearch->forget();
    if (!isPrinting())
        return false;
    tell(QStringLiteral("Close Practice"),
         QStringLiteral("The question page is still being printed. Please wait until it has "
                        "printed; the paper stays open until then."));
    return true;
}

void PracticeWindow::closePaper()
{
    if (isMarking() || refuseWhilePrinting())
        return;
    // Once the paper is marked there is nothing left to lose by closing it.
    if (!m_state.marked && !ask(QStringLiteral("Close Practice"), QStringLiteral("Confirm?")))
        return;
    if (keepAnswersBeforeClosing())
        unload();
}

bool PracticeWindow::closeWithoutAsking()
{
    if (isMarking() || refuseWhilePrinting())
        return false;
    if (!keepAnswersBeforeClosing())
        return false;
    return unload();
}

bool PracticeWindow::keepAnswersBeforeClosing()
{
    storePageAnswers();
    const Status saved = saveAnswers();
    if (saved)
        return true;
    m_toldSaveFailure = saved.error().message;
    return ask(QStringLiteral("Close Practice"),
               QStringLiteral("Your answers could not be saved. %1  Close the paper anyway? The "
                              "answers typed since it was last saved would be lost.")
                   .arg(saved.error().message));
}

bool PracticeWindow::closeUnsaved()
{
    if (refuseWhilePrinting())
        return false;
    return unload();
}

bool PracticeWindow::unload()
{
    if (m_unloading)
        return true;
    // The viewer goes back to the run while the engine may still be printing
    // its page on the run's printer; every way here has waited for the print.
    Q_ASSERT(!isPrinting());
    if (isPrinting())
        return false;
    m_unloading = true;
    m_clockTimer->stop();
    if (!m_pagePath.isEmpty())
        QFile::remove(m_pagePath);
    m_pagePath.clear();
    giveBackViewer();
    close();
    emit closed();
    return true;
}

void PracticeWindow::giveBackViewer()
{
    if (!m_viewer)
        return;
    m_viewer->disconnect(this);
    m_viewer->giveBack();
    m_viewer = nullptr;
}

void PracticeWindow::closeEvent(QCloseEvent *event)
{
    if (m_unloading) {
        stopReading();
        event->accept();
        return;
    }
    // Closed by the window system: ask as the close button does.
    event->ignore();
    QTimer::singleShot(0, this, &PracticeWindow::closePaper);
}

void PracticeWindow::enableButtons()
{
    const bool open = !m_state.IsMarked();
    m_toolbar->setButtonEnabled(kSave, open);
    m_toolbar->setButtonEnabled(kMark, open);
    m_toolbar->setButtonEnabled(kBack, m_state.questionOnShow != 1);
    m_toolbar->setButtonEnabled(kNext, m_state.questionOnShow != m_state.QuestionCount());
}

void PracticeWindow::slideAnswerSheet()
{
    m_answerSheetShown = !m_answerSheetShown;
    m_handleStrip->showSheet(m_answerSheetShown);
    PracticeLayout layout = LayOutPracticeWindow(size(), handleWidth(), m_sheet->widths());
    if (!m_answerSheetShown)
        layout = WithAnswerSheetHidden(layout, size());
    applyLayout(layout);
    // A sheet slid away is out of reach too: no key reaches or types into
    // its boxes.
    m_sheet->setVisible(m_answerSheetShown);
}

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (isMarking() && IsInput(event))
        return true;
    if (watched == m_status->remainingList() && event->type() == QEvent::KeyPress)
        return remainingListKey(static_cast<QKeyEvent *>(event));
    if (watched == m_pageText)
        return pageTextEvent(event);
    return QWidget::eventFilter(watched, event);
}

void PracticeWindow::tell(const QString &title, const QString &message)
{
    ask(title, message, 1);
}

bool PracticeWindow::ask(const QString &title, const QString &message, int buttons)
{
    const bool first = m_surroundings.dialog->ask(this, title, message, buttons);
    // Back to the paper, also where no window manager hands the focus back.
    if (!m_unloading)
        activateWindow();
    return first;
}

} // namespace quillmark
