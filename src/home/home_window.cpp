#include "home/home_window.h"

#include "bank/teacher_quizzes.h"
#include "home/about_panel.h"
#include "home/help_tab_commands.h"
#include "home/home_panel.h"
#include "home/home_rules.h"
#include "home/home_widgets.h"
#include "home/pupils_panel.h"
#include "home/quizzes_panel.h"
#include "home/setup_panel.h"
#include "home/start_up.h"
#include "home/trash_panel.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "practice/voice.h"
#include "report/report_panel.h"
#include "report/report_printing.h"
#include "results/reading_choice.h"
#include "results/teacher_quiz_results.h"
#include "shell/accessible_window.h"
#include "shell/pointer_follower.h"
#include "shell/printer_search.h"
#include "shell/toolbar.h"
#include "shell/web_page_opener.h"
#include "shell/widget_style.h"
#include "shell/window_skin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace quillmark {

HomeWindow::HomeWindow(const QString &workingFolder, QWidget *parent)
    : QWidget(parent), m_folder(workingFolder), m_pixmaps(workingFolder),
      m_dialog(&m_pixmaps, &m_state.dialogAnswer)
{
    setObjectName(QStringLiteral("Contents"));
    UseProgramPalette(this);
    MakeAccessibleFrame(this);
    setAttribute(Qt::WA_QuitOnClose);
    FillBackground(this, HomeBackground());
    m_printerSearch = new PrinterSearch(this);
}

HomeWindow::~HomeWindow()
{
    // The skin would repaint the title bar, and the buttons would follow the
    // pointer, from pictures already gone when the closing window loses the
    // focus.
    if (m_skin)
        removeEventFilter(m_skin);
    PointerFollower::setResting(this, true);
    delete m_practice;
    // The question page viewer serves the practice windows for as long as
    // the home window is there.
    TakeDownPageViewer();
}

PracticeWindow *HomeWindow::practiceWindow() const
{
    return m_practice;
}

bool HomeWindow::startUp(int subject)
{
    std::optional<ProductConfiguration> configuration =
        PrepareStart(m_folder, m_dialog, m_dataFolder);
    if (!configuration)
        return false;
    m_configuration = std::move(*configuration);
    m_state.productCode = m_configuration.productCode;

    buildFrame();
    buildTabs();
    buildPanels();
    m_started = true;

    const int first =
        subject >= 1 && subject <= kMaxSubjects && m_configuration.subject(subject).exists()
            ? subject
            : FirstExistingSubject(m_configuration);
    m_state.subject = m_state.tab = first;
    m_state.toolbarButton = 1;
    // The subject's tab brings up its home panel and topic 1, reading its
    // summary; a summary that cannot be read has been told and ends the start.
    if (!runToolbarCommand())
        return false;
    clickTab(first);
    m_state.toolbarButton = m_state.reportPage = m_state.topicFirstPaper = 1;
    // The window opens on the chosen topic: a key pressed first chooses it
    // again, never a button of the title bar.
    m_home->focusChosenTopic();
    return true;
}

bool HomeWindow::loadSubjectSummary()
{
    if (!rereadSummary())
        return false;
    m_state.paperCount = m_summary.paperCount;
    m_home->showTopics(m_summary.topicNames, m_summary.topicCount);
    if (!m_state.refreshing)
        chooseTopic(1);
    return true;
}

bool HomeWindow::rereadSummary()
{
    // Quietly: the home panel keeps its topic, only the figures are new.
    Result<SubjectSummary> summary = ReadSubjectSummary(m_folder, m_configuration, m_state.subject,
                                                        m_state.productCode, m_summary);
    if (!summary) {
        tell(QStringLiteral("Quillmark"), summary.error().message);
        return false;
    }
    m_summary = summary.value();
    return true;
}

void HomeWindow::chooseTopic(int topic)
{
    m_state.topicFirstPaper = TopicFirstPaper(topic);
    topicChoosing(m_state.topicFirstPaper);
    m_home->showChosenTopic(topic);
}

void HomeWindow::topicChoosing(int firstPaper)
{
    if (const std::optional<int> topic = TopicStartingAt(firstPaper)) {
        m_state.paperListHeading = m_summary.topicNames.value(*topic - 1);
        m_home->showHeading(m_state.paperListHeading);
    }
    m_home->showPaperRows(PaperRows(m_summary, firstPaper), m_state.paperListHeading);
}

void HomeWindow::openPaper(int row, Attempt attempt)
{
    const int paper = kPaperNumberBase + m_state.topicFirstPaper + row - 1;
    if (m_practice && !mayReplaceOpenPaper(paper, attempt))
        return;
    // The open paper closes first, keeping the answers on its page; should
    // they not be saved, the pupil may keep it open instead, and it stays
    // the paper last opened.
    if (!closeOpenPaper())
        return;
    m_state.paperNumber = paper;
    m_state.attempt = attempt;
    m_practice = PracticeWindow::open(
        PracticeRequestFor(m_state, m_folder, m_configuration.servedFiles),
        {&m_pixmaps, &m_dialog, this, m_state.paperListHeading, [this] { return printer(); }});
    if (!m_practice)
        return;
    connect(m_practice, &PracticeWindow::marked, this, &HomeWindow::refreshContents);
    connect(m_practice, &PracticeWindow::closed, this, &HomeWindow::refreshContents);
    m_practice->show();
    m_practice->activateWindow();
}

bool HomeWindow::mayReplaceOpenPaper(int paper, Attempt attempt)
{
    const PracticeState &open = m_practice->practiceState();
    const auto toFront = [this] {
        m_practice->setWindowState(m_practice->windowState() & ~Qt::WindowMinimized);
        m_practice->show();
        m_practice->raise();
        m_practice->activateWindow();
    };
    // The paper asked for is the one open: it comes to the front as it is.
    if (open.request.subject == m_state.subject && open.request.paperId == paper &&
        open.request.attempt == attempt) {
        toFront();
        return false;
    }
    // A paper begun is not put away without a word; a marked one has
    // nothing to lose, and one whose page is printing says so itself.
    if (!open.marked && !m_practice->isPrinting() &&
        !m_dialog.ask(this, QStringLiteral("Open paper"),
                      QStringLiteral("\"%1\" is still open. Close it and open this paper "
                                     "instead? Its answers are kept.")
                          .arg(m_practice->windowTitle()))) {
        toFront();
        return false;
    }
    return true;
}

void HomeWindow::refreshContents()
{
    m_state.refreshing = true;
    loadSubjectSummary();
    if (const std::optional<int> topic = TopicStartingAt(m_state.topicFirstPaper))
        chooseTopic(*topic);
    m_state.refreshing = false;
}

void HomeWindow::clickTab(int tab)
{
    const HomeState before = m_state;
    const QPointer<QWidget> focusedBefore = QApplication::focusWidget();
    m_state.tab = tab;
    m_state.toolbarButton = m_state.reportPage = 1;
    if (tab <= kMaxSubjects)
        m_state.subject = tab;
    // The tab comes to the front once its command has run: a subject whose
    // results cannot be read keeps the pupil on the tab they had, also while
    // the message says why.
    if (!runToolbarCommand() && before.tab != m_state.tab) {
        m_state.tab = before.tab;
        m_state.subject = before.subject;
        m_state.reportPage = before.reportPage;
    }
    markTab(m_state.tab);
    // The focus was on something of the panel now gone (a topic): it goes to
    // the tab, not on to the title bar's buttons, where Space would hide the
    // window.
    if (focusedBefore && !focusedBefore->isVisible() && isAncestorOf(focusedBefore))
        m_tabs[std::size_t(m_state.tab - 1)]->setFocus(Qt::OtherFocusReason);
}

void HomeWindow::clickToolbar(int button)
{
    m_state.toolbarButton = button;
    runToolbarCommand();
}

bool HomeWindow::runToolbarCommand()
{
    switch (HomeToolbarCommand(m_state.toolbarButton, m_state.tab)) {
    case HomeCommand::Home:
        if (!loadSubjectSummary())
            return false;
        bringUp(m_home);
        break;
    case HomeCommand::Close:
        exitProgram();
        break;
    case HomeCommand::About:
        bringUp(m_about);
        break;
    case HomeCommand::Trash:
        bringUp(m_trash);
        m_trash->showFirstStep();
        break;
    case HomeCommand::Pupils:
        m_pupilsCommands->showList();
        break;
    case HomeCommand::Quizzes:
        m_quizCommands->showList();
        break;
    case HomeCommand::Setup:
        showSetup();
        break;
    case HomeCommand::Report:
        showReport();
        break;
    case HomeCommand::Print:
        printReportCard();
        break;
    case HomeCommand::None:
        break;
    }
    return true;
}

void HomeWindow::bringUp(QWidget *panel)
{
    // Only the panel on show is there: the others take no focus and are
    // not read out.
    for (QWidget *each : {static_cast<QWidget *>(m_home), static_cast<QWidget *>(m_report),
                          static_cast<QWidget *>(m_about), static_cast<QWidget *>(m_trash),
                          static_cast<QWidget *>(m_pupils), static_cast<QWidget *>(m_quizzes),
                          static_cast<QWidget *>(m_setup)})
        each->setVisible(each == panel);
}

void HomeWindow::showReport()
{
    if (!rereadSummary())
        return;
    Result<ReportFigures> figures =
        LoadReport(m_folder, m_summary, m_state.subject, m_state.productCode);
    if (!figures) {
        tell(QStringLiteral("Report"), figures.error().message);
        return;
    }
    m_report->showPupil(m_pupilName);
    m_report->showFigures(figures.value());
    m_report->arrangeReportPages(m_state.reportPage);
    bringUp(m_report);
    // Asked for from the keyboard, on to the report's figures, which a
    // screen reader then says.
    if (QApplication::focusWidget() == m_toolbar->button(m_state.toolbarButton))
        m_report->focusOpenPage();
}

void HomeWindow::printReportCard()
{
    if (refuseWhilePagePrints() || !rereadSummary())
        return;
    Result<ReportFigures> figures =
        LoadReport(m_folder, m_summary, m_state.subject, m_state.productCode);
    if (!figures) {
        tell(QStringLiteral("Print"), figures.error().message);
        return;
    }
    const QString subject = m_configuration.subject(m_state.subject).heading;
    ReportCard card = MakeReportCard(m_configuration.productName, subject, m_summary,
                                     figures.value(), QDate::currentDate());
    card.pupil = m_cardName;
    QString pdfName =
        QStringLiteral("%1 - %2 report card.pdf").arg(m_configuration.productName, subject);
    if (!m_cardName.isEmpty())
        pdfName.insert(pdfName.size() - 4, QStringLiteral(" - %1").arg(m_cardName));
    pdfName.replace(u'/', u'-');
    // The card prints once the printing system has said whether there is a
    // printer; the window is in use meanwhile.
    m_printerSearch->find([this, card, pdfName](bool systemHasPrinter) {
        if (!refuseWhilePagePrints())
            quillmark::PrintReportCards(this, printer(), m_dialog, {card}, pdfName,
                                        systemHasPrinter);
    });
}

void HomeWindow::printClassReportCards()
{
    if (refuseWhilePagePrints())
        return;
    const QString title = QStringLiteral("Pupils");
    const QString subject = m_configuration.subject(m_state.subject).heading;
    if (!m_dialog.ask(this, title,
                      QStringLiteral("Print every pupil's %1 report card? For another subject's "
                                     "cards, open its tab first, then come back here.")
                          .arg(subject)))
        return;
    const Result<ClassCards> made =
        MakeClassReportCards(m_dataFolder, m_configuration, m_state.subject, QDate::currentDate());
    if (!made) {
        tell(title, made.error().message);
        return;
    }
    if (made->cards.isEmpty()) {
        tell(title, QStringLiteral("No pupil has started %1 yet, so there is no card to print.")
                        .arg(subject));
        return;
    }
    if (!made->notRead.isEmpty())
        tell(title, made->notRead.join(u'\n') +
                        QStringLiteral("\n\nThe other pupils' cards will be printed."));
    QString pdfName =
        QStringLiteral("%1 - %2 report cards.pdf").arg(m_configuration.productName, subject);
    pdfName.replace(u'/', u'-');
    const QList<ReportCard> cards = made->cards;
    m_printerSearch->find([this, cards, pdfName](bool systemHasPrinter) {
        if (!refuseWhilePagePrints())
            quillmark::PrintReportCards(this, printer(), m_dialog, cards, pdfName,
                                        systemHasPrinter);
    });
}

QPrinter *HomeWindow::printer()
{
    // Made on first use: making it asks the printing system for its default
    // printer, which is no part of showing the home window.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return m_printer.get();
}

void HomeWindow::buildSetupPanel()
{
    m_setup = new SetupPanel(&m_pixmaps, this);
    connect(m_setup, &SetupPanel::printerAsked, this, [this] {
        if (refuseWhilePagePrints())
            return;
        PrinterSetup(this, printer());
        m_setup->showPrinter(printer()->printerName());
    });
    connect(m_setup, &SetupPanel::readingChosen, this, [this](const ReadingChoice &choice) {
        if (const Status saved = SaveReadingChoice(m_folder, choice); !saved)
            tell(QStringLiteral("Setup"), saved.error().message);
    });
    connect(m_setup, &SetupPanel::tryAsked, this, [this] {
        const ReadingChoice choice = m_setup->chosenReading();
        Voice::shared()->setVoice(choice.voice, SpeechRate(choice.speed));
        Voice::shared()->read(QStringLiteral("Hello! This is how the questions will be read to "
                                             "you."));
    });
    connect(Voice::shared(), &Voice::voicesListed, m_setup, &SetupPanel::showVoices);
    connect(Voice::shared(), &Voice::unavailable, this, [this](const QString &why) {
        if (isActiveWindow())
            tell(QStringLiteral("Read to me"), why);
    });
}

void HomeWindow::showSetup()
{
    bringUp(m_setup);
    m_setup->showPrinter(printer()->printerName());
    m_setup->showReading(ReadReadingChoice(m_folder));
    Voice::shared()->listVoices();
}

bool HomeWindow::refuseWhilePagePrints()
{
    // The page goes to the printer from a thread of the web engine; neither
    // the card nor a new set-up may touch the printer until it is done.
    if (!m_practice || !m_practice->isPrinting())
        return false;
    tell(QStringLiteral("Print"), QStringLiteral("A question page is still being printed. Please "
                                                 "wait until it has printed."));
    return true;
}

void HomeWindow::eraseResults()
{
    // Nothing is erased under a paper that stays open, as it does while its
    // page is printing.
    if (m_practice && m_practice->isPrinting()) {
        m_trash->showErased(false);
        tell(QStringLiteral("Trash"),
             QStringLiteral("A question page is still being printed. Please wait until it has "
                            "printed, then erase the results again. Nothing has been erased."));
        return;
    }
    // An open paper closes first, unsaved: its answers go with the others,
    // and its next move must not write them back.
    const bool paperWasOpen = m_practice;
    if (m_practice && !m_practice->closeUnsaved()) {
        m_trash->showErased(false);
        return;
    }
    const ResetOutcome erased = ResetResultStore(m_folder, m_configuration);
    // Say the results are erased only when every file was rewritten.
    m_trash->showErased(erased.failures.isEmpty());
    if (!erased.failures.isEmpty()) {
        tell(QStringLiteral("Trash"), erased.failures.first().message);
        return;
    }
    QString message = QStringLiteral("All your past results have been erased. A copy of them is "
                                     "kept in the folder \"%1\", should they be wanted again.")
                          .arg(QDir::toNativeSeparators(erased.keptIn));
    // The results of questions of one's own that are not shown now go too.
    if (const Status kept = KeepResultsNotShown(m_folder, erased.keptIn); !kept)
        message += QStringLiteral(" The results of questions not shown now could not be erased: "
                                  "%1")
                       .arg(kept.error().message);
    if (paperWasOpen)
        message.prepend(QStringLiteral("The paper that was open has been closed. "));
    tell(QStringLiteral("Trash"), message);
}

void HomeWindow::openWebPage()
{
    // Without a browser the maker's page cannot open, but the guide can.
    OpenWebPageFor(this, MakersPageAddress(m_configuration.webAddress),
                   QStringLiteral("The user guide needs no browser: click \"Quillmark Practice "
                                  "Papers user guide\" on this panel."));
}

void HomeWindow::setPupil(const QString &dataFolder, const Pupil &pupil, bool named)
{
    m_dataFolder = dataFolder;
    m_pupilId = pupil.id;
    m_pupilName = named ? pupil.name : QString();
    m_cardName = pupil.name;
}

void HomeWindow::showTitle()
{
    m_skin->setTitle(
        m_pupilName.isEmpty()
            ? m_configuration.productName
            : QStringLiteral("%1 \u2013 %2").arg(m_configuration.productName, m_pupilName));
}

bool HomeWindow::closeOpenPaper()
{
    return !m_practice || m_practice->closeWithoutAsking();
}

void HomeWindow::exitProgram()
{
    close(); // closeEvent tells the other windows first
}

void HomeWindow::closeEvent(QCloseEvent *event)
{
    // The practice window closes first, keeping the answers on its page.
    if (!closeOpenPaper()) {
        event->ignore();
        return;
    }
    if (isStarted())
        keepPlace();
    event->accept();
}

void HomeWindow::changeEvent(QEvent *event)
{
    // A window manager that maximises the window anyway gets it back as it is.
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
    QWidget::changeEvent(event);
}

void HomeWindow::tell(const QString &title, const QString &message)
{
    m_dialog.tell(this, title, message);
}

} // namespace quillmark
