#include "practice/practice_window.h"

#include "data/keyed_record_file.h"
#include "data/resources.h"
#include "home/home_rules.h"
#include "home/home_window.h"
#include "practice/answer_box.h"
#include "practice/answer_sheet.h"
#include "practice/marking.h"
#include "practice/page_viewer.h"
#include "results/percentages.h"
#include "shell/button_pictures.h"
#include "shell/practice_layout.h"
#include "shell/pop_up_dialog.h"
#include "shell/toolbar.h"
#include "shell/window_geometry.h"
#include "shell/window_skin.h"
#include "shell/widget_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEnginePage>

namespace quillmark {

namespace {

int g_markingStepMs = 200;

constexpr int kSave = 1, kMark = 2, kPrint = 3, kClose = 4, kBack = 5, kNext = 6;

const QColor kStripColour(244, 245, 235);

// A long date in a status box: the type gets smaller until it fits.
void FitText(QLabel *label)
{
    QFont font = label->font();
    while (font.pointSizeF() > 6 &&
           QFontMetrics(font).horizontalAdvance(label->text()) > label->width() - 4)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}

// The handle's picture: a chevron pointing where the sheet will go.
QPixmap HandlePicture(bool sheetShown)
{
    QPixmap picture(7, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(43, 93, 155), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal out = sheetShown ? 5.5 : 1.5;
    const qreal in = sheetShown ? 1.5 : 5.5;
    for (qreal y : {8.0, 18.0, 28.0})
        painter.drawPolyline(QPolygonF({{in, y}, {out, y + 4}, {in, y + 8}}));
    return picture;
}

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

PracticeWindow *PracticeWindow::Open(HomeWindow *home)
{
    const PracticeRequest request = PracticeRequestFor(home->state(), home->workingFolder());
    Result<PracticeState> state = LoadPracticeState(request);
    if (!state) {
        home->tell(QStringLiteral("Quillmark"),
                   QStringLiteral("This paper cannot be opened. %1").arg(state.error().message));
        return nullptr;
    }
    return new PracticeWindow(home, std::move(state).value());
}

PracticeWindow::PracticeWindow(HomeWindow *home, PracticeState state)
    : QWidget(nullptr), m_home(home), m_state(std::move(state))
{
    const bool second = attempt() == Attempt::Second;
    setObjectName(second ? QStringLiteral("Test2") : QStringLiteral("Test1"));
    setAttribute(Qt::WA_DeleteOnClose);
    FillBackground(this, kStripColour);
    m_skin = new WindowSkin(this, WindowKind::Practice, home->pixmaps());
    connect(m_skin, &WindowSkin::closeClicked, this, &PracticeWindow::ClosePaper);

    buildToolbarBand();
    m_viewer = PageViewer::Borrow(this);
    m_viewer->show();
    connect(m_viewer, &QWebEngineView::printFinished, this, [this](bool printed) {
        if (!printed)
            tell(QStringLiteral("Print"), QStringLiteral("The question page could not be printed."));
    });
    connect(m_viewer->page(), &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &path, bool saved) {
                tell(QStringLiteral("Print"),
                     saved ? QStringLiteral("The question page was saved as \"%1\".")
                                 .arg(QDir::toNativeSeparators(path))
                           : QStringLiteral("The question page could not be saved as \"%1\".")
                                 .arg(QDir::toNativeSeparators(path)));
            });
    buildTitleStrip();
    m_sheet = new AnswerSheet(home->pixmaps(), second, this);
    buildHandleStrip();
    buildStatusStrip();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(QCursor::pos()); });
    m_markingTimer = new QTimer(this);
    connect(m_markingTimer, &QTimer::timeout, this, &PracticeWindow::markingStep);

    setUpKeyboard();
    place();
    load();
}

void PracticeWindow::setUpKeyboard()
{
    // Tab goes through the page's answer boxes, then the toolbar, then the
    // list of questions still to answer.
    QWidget *previous = m_sheet->box(1);
    for (int n = 2; n <= kAnswerBoxes; ++n) {
        setTabOrder(previous, m_sheet->box(n));
        previous = m_sheet->box(n);
    }
    for (int n = 1; n <= 6; ++n) {
        setTabOrder(previous, m_toolbar->button(n));
        previous = m_toolbar->button(n);
    }
    setTabOrder(previous, m_remaining);
    m_viewer->setFocusPolicy(Qt::ClickFocus);
    m_viewer->setAccessibleName(QStringLiteral("Question page"));

    connect(m_sheet, &AnswerSheet::enterPressed, this, &PracticeWindow::moveOnFromBox);
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] {
        if (m_toolbar->buttonEnabled(kSave))
            SavePaper();
    });
    m_remaining->installEventFilter(this);
    m_remaining->setAccessibleName(QStringLiteral("Questions still to answer"));
    m_handle->setAccessibleName(m_handle->toolTip());
}

void PracticeWindow::moveOnFromBox(int n)
{
    const int slotCount = m_state.SlotCounts.value(m_state.QSCount - 1);
    if (const int next = m_sheet->NextOpenBox(n + 1, slotCount)) {
        m_sheet->box(next)->setFocus(Qt::TabFocusReason);
        return;
    }
    // The last box of the page: on to the next question, as Next does; on the
    // last question, back to the first box.
    if (m_state.QSCount < m_state.QuestionCount())
        GoToQuestion(m_state.QSCount + 1);
    focusFirstOpenBox();
}

void PracticeWindow::focusFirstOpenBox()
{
    const int slotCount = m_state.SlotCounts.value(m_state.QSCount - 1);
    if (const int first = m_sheet->NextOpenBox(1, slotCount))
        m_sheet->box(first)->setFocus(Qt::TabFocusReason);
    else
        m_toolbar->button(m_toolbar->buttonEnabled(kNext) ? kNext : kClose)->setFocus();
}

void PracticeWindow::turnPage(bool next)
{
    const int button = next ? kNext : kBack;
    if (m_toolbar->buttonEnabled(button))
        toolbarClicked(button);
}

void PracticeWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp)) {
        turnPage(event->key() == Qt::Key_PageDown);
        return;
    }
    QWidget::keyPressEvent(event);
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

void PracticeWindow::buildToolbarBand()
{
    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("ScnTabBG"));
    FillBackground(m_band, kStripColour);
    m_toolbar = new Toolbar(m_band, m_home->pixmaps());
    const std::array<std::array<QString, 3>, 6> buttons = {{
        {"save", "Save", "Save paper"},
        {"mark", "Mark", "Mark paper"},
        {"print", "Print", "Print question"},
        {"close", "Close", "Close paper"},
        {"back", "Back", "Previous question"},
        {"forward", "Next", "Next question"},
    }};
    for (const auto &[stem, caption, tip] : buttons)
        m_toolbar->addButton(QPoint(), stem, caption, tip);
    connect(m_toolbar, &Toolbar::clicked, this, &PracticeWindow::toolbarClicked);

    m_scoreBox = new QLabel(m_band);
    m_scoreBox->setObjectName(QStringLiteral("PaperSum"));
    m_scoreBox->setPixmap(m_home->pixmaps()->pixmap(QStringLiteral("pen.bmp")));
    m_scoreBox->resize(117, 41);
    m_scoreBox->setToolTip(QStringLiteral("Score"));
    m_score = new QLabel(m_scoreBox);
    m_score->setObjectName(QStringLiteral("PScoring"));
    m_score->setFont(ArialFont(13, true));
    m_score->setStyleSheet(QStringLiteral("color: #17416e;"));
    m_score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_score->setGeometry(44, 4, 50, 33);
    m_scorePercent = new QLabel(QStringLiteral("%"), m_scoreBox);
    m_scorePercent->setObjectName(QStringLiteral("PScoringL"));
    m_scorePercent->setFont(ArialFont(10, true));
    m_scorePercent->setStyleSheet(QStringLiteral("color: #17416e;"));
    m_scorePercent->setGeometry(96, 4, 16, 33);
}

void PracticeWindow::buildTitleStrip()
{
    m_titleStrip = new QWidget(this);
    m_titleStrip->setObjectName(QStringLiteral("QnTitleBG"));
    m_titleStrip->setAttribute(Qt::WA_StyledBackground);
    m_titleStrip->setStyleSheet(QStringLiteral(
        "#QnTitleBG { background: rgb(223, 234, 246); border-radius: 4px; }"));
    m_questionTitle = new QLabel(m_titleStrip);
    m_questionTitle->setObjectName(QStringLiteral("QnTitle"));
    QFont font = ArialFont(10, true);
    font.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans")});
    m_questionTitle->setFont(font);
    m_questionTitle->setStyleSheet(QStringLiteral("color: #17416e;"));
    m_questionTitle->move(10, 0);
    m_questionTitle->resize(300, kTitleStripHeight);
}

void PracticeWindow::buildHandleStrip()
{
    m_handleStrip = new QWidget(this);
    m_handleStrip->setObjectName(QStringLiteral("PicHideAns"));
    FillBackground(m_handleStrip, kStripColour);
    m_handle = new QLabel(m_handleStrip);
    m_handle->setObjectName(QStringLiteral("ImgHandle"));
    m_handle->setPixmap(HandlePicture(true));
    m_handle->setCursor(Qt::PointingHandCursor);
    m_handle->setToolTip(QStringLiteral("Hide answer sheet"));
    m_handle->installEventFilter(this);
}

QLabel *PracticeWindow::makeStatusBox(const QString &name, const QString &picture, int left,
                                      int width)
{
    auto *box = new QLabel(m_statusStrip);
    box->setObjectName(name);
    box->setPixmap(m_home->pixmaps()->pixmap(picture));
    box->setGeometry(left, 0, width, kStatusStripHeight);
    return box;
}

QLabel *PracticeWindow::makeStatusText(QWidget *box, const QString &name, const QString &toolTip,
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

void PracticeWindow::buildStatusStrip()
{
    m_statusStrip = new QWidget(this);
    m_statusStrip->setObjectName(QStringLiteral("RemQnsBG"));
    FillBackground(m_statusStrip, kStripColour);
    const QRect inside(0, 0, Pixels(960), kStatusStripHeight);
    if (attempt() == Attempt::First) {
        QLabel *clockBox = makeStatusBox(QStringLiteral("Bot1"), QStringLiteral("bottombg3.bmp"),
                                         0, Pixels(960));
        m_clockLabel = makeStatusText(clockBox, QStringLiteral("lblClock"), "Clock", inside);
        m_clockLabel->setText(QStringLiteral("00:00:00"));
        m_timeTaken = makeStatusText(clockBox, QStringLiteral("LTime"), "Time taken", inside);
        m_timeTaken->hide();
        QLabel *dateBox = makeStatusBox(QStringLiteral("Bot2"), QStringLiteral("bottombg3.bmp"),
                                        Pixels(960), Pixels(960));
        m_dateLabel = makeStatusText(dateBox, QStringLiteral("lblDate"), "Date", inside);
        m_dateDone = makeStatusText(dateBox, QStringLiteral("ETime"), "Date completed", inside);
        m_dateDone->hide();
    } else {
        QLabel *attemptBox = makeStatusBox(QStringLiteral("Bot1"), QStringLiteral("bottombg1.bmp"),
                                           0, Pixels(1920));
        makeStatusText(attemptBox, QStringLiteral("lblSecondAttempt"), QString(),
                       QRect(0, 0, Pixels(1920), kStatusStripHeight))
            ->setText(QStringLiteral("Second Attempt"));
    }
    QLabel *countBox = makeStatusBox(QStringLiteral("Bot3"), QStringLiteral("bottombg3.bmp"),
                                     Pixels(1920), Pixels(960));
    m_answered = makeStatusText(countBox, QStringLiteral("lblAnsweredQ"),
                                "Number of questions answered", QRect(0, 0, 30, 25));
    m_answered->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    makeStatusText(countBox, QString(), QString(), QRect(30, 0, 6, 25))->setText("/");
    m_total = makeStatusText(countBox, QStringLiteral("lblTotalQ"), "Total number of questions",
                             QRect(36, 0, 28, 25));
    m_total->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_remainingBox = makeStatusBox(QStringLiteral("TxtRem"), QStringLiteral("bottombg2.bmp"),
                                   Pixels(2880), Pixels(1800));
    makeStatusText(m_remainingBox, QStringLiteral("TxtRemlbl"), QString(), QRect(2, 0, 50, 25))
        ->setText(QStringLiteral("Qns left:"));
    m_remaining = new QComboBox(m_remainingBox);
    m_remaining->setObjectName(QStringLiteral("RemQns"));
    m_remaining->setFont(ArialFont(8));
    m_remaining->setToolTip(QStringLiteral("Select a remaining question"));
    m_remaining->setGeometry(54, 3, 62, 19);
    connect(m_remaining, &QComboBox::activated, this, [this](int index) {
        GoToQuestion(m_remaining->itemText(index).toInt());
    });

    m_markingBar = makeStatusBox(QStringLiteral("fmeMark"), QStringLiteral("bottombg4.bmp"),
                                 Pixels(4680), Pixels(3000));
    for (int i = 1; i <= 15; ++i) {
        auto *cell = new QLabel(m_markingBar);
        cell->setObjectName(QStringLiteral("imgBar%1").arg(i, 2, 10, QLatin1Char('0')));
        cell->setPixmap(m_home->pixmaps()->pixmap(QStringLiteral("progressbar.bmp")));
        cell->setGeometry(5 + (i - 1) * 13, 3, 11, 19);
        cell->hide();
        m_markingCells[std::size_t(i - 1)] = cell;
    }
    m_markingBar->hide();
}

void PracticeWindow::place()
{
    // A tenth of the screen in from its top-left corner, four fifths of its size.
    const QRect screen = m_home->screen()->geometry();
    setGeometry(screen.x() + screen.width() / 10, screen.y() + screen.height() / 10,
                screen.width() * 8 / 10, screen.height() * 8 / 10);
    layOut();
}

void PracticeWindow::load()
{
    m_skin->setTitle(m_state.Caption(m_home->state().SubH1));
    m_state.QSCount = 1;
    m_questionTitle->setText(QStringLiteral("Question %1").arg(m_state.QSCount));
    showQuestionPage();
    m_sheet->ShowAnswerSlots(m_state);
    m_sheet->ShowSlotFrames(m_state);
    showScore();
    if (m_timeTaken) {
        m_timeTaken->setText(m_state.LTime);
        m_dateDone->setText(m_state.ETime);
        FitText(m_dateDone);
    }
    RebuildRemainingList();
    if (m_state.IsMarked())
        ShowMarkedPaper();
    m_answerSheetShown = true;
    m_clock.start();
    m_timer->start();
    m_total->setText(QString::number(m_state.TotalSlots));
    if (m_dateLabel) {
        m_dateLabel->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        FitText(m_dateLabel);
    }
    m_answered->setText(QString::number(m_state.AnsweredCount()));
    EnableButtons();
    if (!m_state.IsMarked())
        focusFirstOpenBox();
}

void PracticeWindow::showScore()
{
    // Stored with a point, shown in the locale's form.
    const std::optional<double> percentage = ReadPercentage(m_state.PScoring);
    m_score->setText(percentage ? ShownPercentageText(*percentage) : QString());
    m_scorePercent->setVisible(percentage.has_value());
}

void PracticeWindow::showQuestionPage()
{
    const QString questionId = m_state.QuestionIds.value(m_state.QSCount - 1);
    m_pagePath = QuestionPagePath(m_state.request.folder, questionId);
    const int code = ExtractResource(questionId.toInt(), QStringLiteral("Custom"), m_pagePath,
                                     FileUse::Working);
    if (code != kExtractOk) {
        m_viewer->showMessage(QStringLiteral("The page of question %1 cannot be shown (%2). The "
                                             "answers of the other questions are not affected.")
                                  .arg(m_state.QSCount)
                                  .arg(ExtractErrorText(code)));
        return;
    }
    m_viewer->showPage(m_pagePath);
}

void PracticeWindow::RebuildRemainingList()
{
    m_remaining->clear();
    m_remaining->addItems(m_state.RebuildRemainingList());
    // The list starts at the question on show, or the first after it.
    for (int i = 0; i < m_remaining->count(); ++i) {
        if (m_remaining->itemText(i).toInt() >= m_state.QSCount) {
            m_remaining->setCurrentIndex(i);
            break;
        }
    }
}

void PracticeWindow::StorePageAnswers()
{
    // A marked paper's boxes are locked: what they show is already stored.
    if (m_state.IsMarked())
        return;
    const int slotCount = m_state.SlotCounts.value(m_state.QSCount - 1);
    m_state.StorePageAnswers(m_state.QSCount, m_sheet->PageTexts(slotCount));
}

bool PracticeWindow::saveAnswersTelling(const QString &before)
{
    const Status saved = SaveAnswers(m_state);
    if (!saved)
        tell(QStringLiteral("Quillmark"),
             QStringLiteral("%1 %2").arg(before, saved.error().message));
    return saved.ok();
}

void PracticeWindow::GoToQuestion(int target)
{
    if (target < 1 || target > m_state.QuestionCount())
        return;
    StorePageAnswers();
    saveAnswersTelling(QStringLiteral("Your answers could not be saved; they are kept while the "
                                      "paper is open."));
    m_state.QSCount = target;
    m_questionTitle->setText(QStringLiteral("Question %1").arg(target));
    m_sheet->ShowAnswerSlots(m_state);
    m_sheet->ShowSlotFrames(m_state);
    if (!m_pagePath.isEmpty())
        QFile::remove(m_pagePath);
    showQuestionPage();
    RebuildRemainingList();
    // The timer's next tick would do it; the pupil should not wait for it.
    EnableButtons();
}

void PracticeWindow::toolbarClicked(int button)
{
    switch (button) {
    case kSave:
        SavePaper();
        break;
    case kMark:
        MarkPaper();
        break;
    case kPrint:
        PrintQuestion();
        break;
    case kClose:
        ClosePaper();
        break;
    case kBack:
    case kNext:
        GoToQuestion(m_state.QSCount + (button == kBack ? -1 : 1));
        if (!m_state.IsMarked())
            focusFirstOpenBox();
        break;
    default:
        break;
    }
}

void PracticeWindow::SavePaper()
{
    StorePageAnswers();
    if (saveAnswersTelling(QStringLiteral("The paper could not be saved; your answers are kept "
                                          "while it is open.")))
        tell(QStringLiteral("Quillmark"), QStringLiteral("Paper saved"));
}

void PracticeWindow::MarkPaper()
{
    if (m_state.IsMarked()) {
        ShowMarkedPaper();
        return;
    }
    StorePageAnswers();
    if (!saveAnswersTelling(QStringLiteral("The paper cannot be marked now: your answers could "
                                           "not be saved. They are kept while it is open.")))
        return;
    if (!ask(kMarkingTitle, MarkingQuestion(m_state)))
        return;
    runMarkingAnimation();
}

void PracticeWindow::runMarkingAnimation()
{
    // Three seconds of progress, during which the program takes no input and
    // the timer rests; the windows keep drawing themselves.
    repaint();
    m_timer->stop();
    qApp->installEventFilter(this);
    m_markingStep = 0;
    for (QLabel *cell : m_markingCells)
        cell->hide();
    m_markingBar->show();
    m_markingTimer->start(g_markingStepMs);
}

void PracticeWindow::markingStep()
{
    ++m_markingStep;
    QLabel *cell = m_markingCells[std::size_t(m_markingStep - 1)];
    cell->show();
    cell->repaint();
    if (m_markingStep < int(m_markingCells.size()))
        return;
    m_markingTimer->stop();
    m_markingBar->hide();
    qApp->removeEventFilter(this);
    m_timer->start();
    recordMarks();
}

void PracticeWindow::recordMarks()
{
    const Status marked = quillmark::MarkPaper(m_state, m_clock.elapsed(), QDate::currentDate());
    if (!marked) {
        tell(kMarkingTitle, QStringLiteral("The paper could not be marked. %1 Your answers are "
                                           "kept; please try marking again.")
                                .arg(marked.error().message));
        return;
    }
    ShowMarkedPaper();
}

void PracticeWindow::ShowMarkedPaper()
{
    m_sheet->ShowMarked();
    m_remainingBox->hide();
    m_sheet->ShowAnswerSlots(m_state);
    m_sheet->ShowSlotFrames(m_state);
    showScore();
    if (m_clockLabel) {
        m_timeTaken->setText(m_state.LTime);
        m_dateDone->setText(m_state.ETime);
        FitText(m_dateDone);
        m_clockLabel->hide();
        m_timeTaken->show();
        m_dateLabel->hide();
        m_dateDone->show();
    }
    EnableButtons();
}

void PracticeWindow::PrintQuestion()
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        if (ask(QStringLiteral("Print"),
                QStringLiteral("No printer is set up on this computer. Do you want to save the "
                               "question page as a PDF file instead?")))
            savePageAsPdf();
        return;
    }
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle(QStringLiteral("Print question"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_viewer->print(&m_printer);
}

void PracticeWindow::savePageAsPdf()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(documents).filePath(
        QStringLiteral("%1 - Question %2.pdf").arg(windowTitle()).arg(m_state.QSCount));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save the question page"), suggested,
        QStringLiteral("PDF files (*.pdf)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    m_viewer->page()->printToPdf(path);
}

void PracticeWindow::ClosePaper()
{
    if (isMarking())
        return;
    if (!ask(QStringLiteral("Close Practice"), QStringLiteral("Confirm?")))
        return;
    if (keepAnswersBeforeClosing())
        unload();
}

bool PracticeWindow::CloseWithoutAsking()
{
    if (isMarking())
        return false;
    if (!keepAnswersBeforeClosing())
        return false;
    unload();
    return true;
}

bool PracticeWindow::keepAnswersBeforeClosing()
{
    StorePageAnswers();
    const Status saved = SaveAnswers(m_state);
    if (saved)
        return true;
    return ask(QStringLiteral("Close Practice"),
               QStringLiteral("Your answers could not be saved. %1  Close the paper anyway? The "
                              "answers typed since it was last saved would be lost.")
                   .arg(saved.error().message));
}

void PracticeWindow::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    m_timer->stop();
    if (!m_pagePath.isEmpty())
        QFile::remove(m_pagePath);
    m_pagePath.clear();
    giveBackViewer();
    close();
    m_home->RefreshContents();
}

void PracticeWindow::giveBackViewer()
{
    if (!m_viewer)
        return;
    m_viewer->disconnect(this);
    m_viewer->page()->disconnect(this);
    m_viewer->giveBack();
    m_viewer = nullptr;
}

void PracticeWindow::closeEvent(QCloseEvent *event)
{
    if (m_unloading) {
        event->accept();
        return;
    }
    // Closed by the window system: ask as the close button does.
    event->ignore();
    QTimer::singleShot(0, this, &PracticeWindow::ClosePaper);
}

void PracticeWindow::EnableButtons()
{
    const bool open = !m_state.IsMarked();
    m_toolbar->setButtonEnabled(kSave, open);
    m_toolbar->setButtonEnabled(kMark, open);
    m_toolbar->setButtonEnabled(kBack, m_state.QSCount != 1);
    m_toolbar->setButtonEnabled(kNext, m_state.QSCount != m_state.QuestionCount());
}

void PracticeWindow::tick(const QPoint &pointer)
{
    EnableButtons();
    m_toolbar->tick(pointer);
    if (m_clockLabel)
        m_clockLabel->setText(ElapsedText(m_clock.elapsed()));
    m_answered->setText(QString::number(m_state.AnsweredCount()));
    m_skin->tick(pointer);
}

void PracticeWindow::slideAnswerSheet()
{
    m_answerSheetShown = !m_answerSheetShown;
    m_handle->setToolTip(m_answerSheetShown ? QStringLiteral("Hide answer sheet")
                                            : QStringLiteral("Show answer sheet"));
    m_handle->setAccessibleName(m_handle->toolTip());
    m_handle->setPixmap(HandlePicture(m_answerSheetShown));
    PracticeLayout layout = LayOutPracticeWindow(size(), m_handleStrip->width());
    if (!m_answerSheetShown)
        layout = WithAnswerSheetHidden(layout, size());
    m_sheet->setGeometry(layout.answerSheet);
    m_handleStrip->setGeometry(layout.handleStrip);
    if (m_viewer)
        m_viewer->setGeometry(layout.pageViewer);
    m_titleStrip->setGeometry(layout.titleStrip);
    m_statusStrip->setGeometry(layout.statusStrip);
}

void PracticeWindow::layOut()
{
    const int handleWidth = attempt() == Attempt::First ? kFirstAttemptHandleWidth
                                                        : kSecondAttemptHandleWidth;
    const PracticeLayout layout = LayOutPracticeWindow(size(), handleWidth);
    m_band->setGeometry(layout.toolbarBand);
    for (int n = 1; n <= 6; ++n)
        m_toolbar->button(n)->move(layout.toolbarButtons[std::size_t(n - 1)].topLeft());
    m_scoreBox->move(layout.scoreBox.topLeft());
    m_sheet->setGeometry(layout.answerSheet);
    m_handleStrip->setGeometry(layout.handleStrip);
    m_handle->move(0, (layout.handleStrip.height() - m_handle->height()) / 2);
    if (m_viewer)
        m_viewer->setGeometry(layout.pageViewer);
    m_titleStrip->setGeometry(layout.titleStrip);
    m_titleStrip->raise();
    m_statusStrip->setGeometry(layout.statusStrip);
}

void PracticeWindow::resizeEvent(QResizeEvent *)
{
    layOut();
}

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (isMarking() && IsInput(event))
        return true;
    if (watched == m_remaining && event->type() == QEvent::KeyPress)
        return remainingListKey(static_cast<QKeyEvent *>(event));
    if (watched == m_handle && event->type() == QEvent::MouseButtonRelease) {
        slideAnswerSheet();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool PracticeWindow::remainingListKey(QKeyEvent *key)
{
    // The arrows choose a question in the list, Enter goes to it; the page
    // keys turn the page as everywhere in the window.
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        m_remaining->setCurrentIndex(
            std::clamp(m_remaining->currentIndex() + step, 0, m_remaining->count() - 1));
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_remaining->count() > 0)
            GoToQuestion(m_remaining->currentText().toInt());
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        turnPage(key->key() == Qt::Key_PageDown);
        return true;
    default:
        return false;
    }
}

void PracticeWindow::tell(const QString &title, const QString &message)
{
    ask(title, message, 1);
}

bool PracticeWindow::ask(const QString &title, const QString &message, int buttons)
{
    const bool first =
        AskPupil(m_home->pixmaps(), &m_home->state().PopUpResponse, title, message, buttons, this);
    // Back to the paper, also where no window manager hands the focus back.
    if (!m_unloading)
        activateWindow();
    return first;
}

} // namespace quillmark
