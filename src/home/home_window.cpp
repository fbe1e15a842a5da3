#include "home/home_window.h"

#include "bank/teacher_banks.h"
#include "data/file_io.h"
#include "data/working_folder.h"
#include "home/about_panel.h"
#include "home/guide_window.h"
#include "home/home_panel.h"
#include "home/home_rules.h"
#include "home/home_widgets.h"
#include "home/pupils_panel.h"
#include "home/questions_panel.h"
#include "home/start_up.h"
#include "home/trash_panel.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "report/report_panel.h"
#include "report/report_printing.h"
#include "shell/accessible_window.h"
#include "shell/button_pictures.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/printer_search.h"
#include "shell/toolbar.h"
#include "shell/web_page_opener.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"
#include "shell/window_skin.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QTimer>

namespace quillmark {

namespace {

constexpr int kToolbarTop = 32;

// A tab's caption in the font given, or a smaller one when a teacher's
// subject has a longer name; cut short with "…" only past the smallest.
void FitCaption(QLabel *caption, QFont font)
{
    const int room = caption->width() - 4;
    while (QFontMetrics(font).horizontalAdvance(caption->text()) > room && font.pointSizeF() > 5.5)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    caption->setFont(font);
    caption->setText(QFontMetrics(font).elidedText(caption->text(), Qt::ElideRight, room));
}

// Left edge of the toolbar button standing in the slot (0 for the first).
int ToolbarButtonLeft(int slot)
{
    return 10 + slot * 48;
}

// Where the window was last closed, kept in the data folder between runs.
const QString kPlaceFile = QStringLiteral("window.ini");
const QString kPlaceKey = QStringLiteral("home/position");
const QString kQuestionsTitle = QStringLiteral("Questions");

std::optional<QPoint> LastClosedAt(const QString &folder)
{
    // Read only when it is a small plain file: a pipe in its place would
    // hang the start, and anything else there is not ours.
    const QString path = FileInFolder(folder, kPlaceFile);
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > 64 * 1024)
        return std::nullopt;
    const QSettings kept(path, QSettings::IniFormat);
    const QVariant at = kept.value(kPlaceKey);
    if (at.metaType() != QMetaType::fromType<QPoint>())
        return std::nullopt;
    return at.toPoint();
}

// The available areas of the screens, the window's own first.
QList<QRect> ScreenAreas(const QScreen *own)
{
    QList<QRect> areas;
    if (own)
        areas << own->availableGeometry();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != own)
            areas << screen->availableGeometry();
    }
    return areas;
}

} // namespace

HomeWindow::HomeWindow(const QString &workingFolder, QWidget *parent)
    : QWidget(parent), m_folder(workingFolder), m_pixmaps(workingFolder),
      m_dialog(&m_pixmaps, &m_state.PopUpResponse)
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

bool HomeWindow::StartUp()
{
    std::optional<ProductConfiguration> configuration =
        PrepareStart(m_folder, m_dialog, m_dataFolder);
    if (!configuration)
        return false;
    m_configuration = std::move(*configuration);
    m_state.lblCOD = m_configuration.productCode;

    buildFrame();
    buildTabs();
    buildPanels();
    m_started = true;

    const int first = FirstExistingSubject(m_configuration);
    m_state.LChose = m_state.txtTabPos = first;
    m_state.txtToolBarPos = 1;
    // The subject's tab brings up its home panel and topic 1, reading its
    // summary; a summary that cannot be read has been told and ends the start.
    if (!RunToolbarCommand())
        return false;
    ClickTab(first);
    m_state.txtToolBarPos = m_state.txtReportPos = m_state.TopicCount = 1;
    // The window opens on the chosen topic: a key pressed first chooses it
    // again, never a button of the title bar.
    m_home->focusChosenTopic();
    return true;
}

void HomeWindow::buildFrame()
{
    m_skin = new WindowSkin(this, WindowKind::Home, &m_pixmaps);
    // The window has one size: the window manager is told so and may neither
    // resize nor maximise it.
    setFixedSize(kHomeWindowWidth, kHomeWindowHeight);
    move(HomeWindowPlace(LastClosedAt(m_folder), size(), kHomeTitleBarHeight,
                         ScreenAreas(screen())));
    QApplication::setWindowIcon(ProgramIcon());
    ShowTitle();
    m_skin->pRoundCorners();
    connect(m_skin, &WindowSkin::closeClicked, this, &HomeWindow::ExitProgram);

    m_tabStrip = new QWidget(this);
    m_tabStrip->setObjectName(QStringLiteral("ScnTabBG"));
    m_tabStrip->setGeometry(kHomeStrip);
    StyleOnly(m_tabStrip, QStringLiteral("background: rgb(244, 245, 235);"));
    m_tabStrip->setAttribute(Qt::WA_StyledBackground);
    auto *line = new QWidget(m_tabStrip);
    line->setObjectName(QStringLiteral("ScnTabLine"));
    line->setGeometry(0, kHomeStrip.height() - 1 - Pixels(10), kHomeStrip.width(), 1);
    StyleOnly(line, QStringLiteral("background: black;"));
    line->setAttribute(Qt::WA_StyledBackground);

    m_toolbar = new Toolbar(this, &m_pixmaps);
    for (int n = 1; n <= kHomeToolbarButtons; ++n) {
        // Each made as the first tab that has it shows it.
        const ToolbarButtonLook look =
            HomeToolbarButton(n, HomeToolbarButton(n, 1).stem.isEmpty() ? kHelpTab : 1);
        m_toolbar->addButton({ToolbarButtonLeft(n - 1), kToolbarTop}, look.stem, look.caption,
                             look.toolTip);
    }
    connect(m_toolbar, &Toolbar::clicked, this, &HomeWindow::ClickToolbar);
}

void HomeWindow::buildTabs()
{
    // The tabs stand in a row of their own, a tab list to a screen reader,
    // which reaches just into the strip under them (see MarkTab).
    m_tabRow = new QWidget(this);
    m_tabRow->setObjectName(QStringLiteral("TabRow"));
    m_tabRow->setAccessibleName(QStringLiteral("Subjects"));
    MakeAccessibleList(m_tabRow, QAccessible::PageTabList);
    const std::array<int, 4> lefts = TabLefts(m_configuration);
    for (int n = 1; n <= 4; ++n) {
        const QString name = QStringLiteral("Tab%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString heading =
            n == kHelpTab ? QStringLiteral("Help") : m_configuration.subject(n).heading;
        const CaptionedPicture tab =
            MakeCaptionedPicture(m_tabRow, &m_pixmaps, name, QStringLiteral("tabs_back_off.bmp"),
                                 QPoint(), heading, name + QStringLiteral("lbl"));
        tab.picture->move(Pixels(lefts[std::size_t(n - 1)] - 2), 0);
        tab.picture->setCursor(Qt::PointingHandCursor);
        const QString tip =
            n == kHelpTab ? QStringLiteral("Help") : QStringLiteral("Load %1 Module").arg(heading);
        tab.picture->setToolTip(tip);
        tab.caption->setToolTip(tip);
        FitCaption(tab.caption, HomeBold(7));
        MakeClickableButton(
            tab.picture, n == kHelpTab ? QStringLiteral("Help") : heading,
            [this, n] { ClickTab(n); }, QAccessible::PageTab);
        // A subject the product does not have: its tab stays out of sight.
        tab.picture->setVisible(n == kHelpTab || m_configuration.subject(n).exists());
        m_tabs[std::size_t(n - 1)] = tab.picture;
    }
    const int tabHeight = m_tabs[0]->height();
    m_tabRow->setGeometry(kHomeStrip.left(), kHomeStrip.top() - tabHeight, kHomeStrip.width(),
                          tabHeight + 1);
    m_tabRow->stackUnder(m_tabStrip);
    auto *follower = new PointerFollower(this, [this] { showTabPictures(); });
    for (QLabel *tab : m_tabs)
        follower->follow(tab);
}

void HomeWindow::buildPanels()
{
    m_home = new HomePanel(&m_pixmaps, this);
    connect(m_home, &HomePanel::topicChosen, this, &HomeWindow::ChooseTopic);
    connect(m_home, &HomePanel::paperChosen, this, &HomeWindow::OpenPaper);
    m_home->ShowHeading(m_state.SubH1);

    m_report = new ReportPanel(&m_pixmaps, this);
    m_report->setGeometry(kHomePanelPlace);
    m_report->hide();
    connect(m_report, &ReportPanel::pageChosen, this, [this](int page) {
        m_state.txtReportPos = page;
        m_report->ArrangeReportPages(page);
    });

    m_about = new AboutPanel(&m_pixmaps, m_folder, m_configuration.webAddress, this);
    m_about->setProgramName(m_configuration.productName);
    connect(m_about, &AboutPanel::linkActivated, this, &HomeWindow::OpenWebPage);
    connect(m_about, &AboutPanel::guideActivated, this,
            [this] { GuideWindow::Show(this, m_configuration.productName); });

    m_trash = new TrashPanel(&m_pixmaps, this);
    connect(m_trash, &TrashPanel::eraseConfirmed, this, &HomeWindow::EraseResults);
    m_pupils = new PupilsPanel(&m_pixmaps, this);
    connect(m_pupils, &PupilsPanel::addAsked, this, &HomeWindow::AddTypedPupil);
    connect(m_pupils, &PupilsPanel::renameAsked, this, &HomeWindow::RenameChosenPupil);
    connect(m_pupils, &PupilsPanel::removeAsked, this, &HomeWindow::RemoveChosenPupil);
    connect(m_pupils, &PupilsPanel::changeAsked, this, &HomeWindow::ChangeToChosenPupil);
    m_questions = new QuestionsPanel(&m_pixmaps, this);
    connect(m_questions, &QuestionsPanel::addAsked, this, &HomeWindow::AddQuestions);
    connect(m_questions, &QuestionsPanel::showAsked, this, &HomeWindow::ShowChosenQuestions);
    connect(m_questions, &QuestionsPanel::removeAsked, this, &HomeWindow::RemoveChosenQuestions);
}

QIcon HomeWindow::ProgramIcon()
{
    // The drawn sizes, with the window picture's as the smallest.
    QIcon icon(m_pixmaps.pixmap(QStringLiteral("QMicon.ico")));
    for (int size : {24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillmark-%1.png").arg(size), QSize(size, size));
    return icon;
}

bool HomeWindow::LoadSubjectSummary()
{
    if (!RereadSummary())
        return false;
    m_state.TtPapersCon = m_summary.paperCount;
    m_home->ShowTopics(m_summary.topicNames, m_summary.topicCount);
    if (!m_state.RefreshLog)
        ChooseTopic(1);
    return true;
}

bool HomeWindow::RereadSummary()
{
    // Quietly: the home panel keeps its topic, only the figures are new.
    Result<SubjectSummary> summary =
        ReadSubjectSummary(m_folder, m_configuration, m_state.LChose, m_state.lblCOD, m_summary);
    if (!summary) {
        tell(QStringLiteral("Quillmark"), summary.error().message);
        return false;
    }
    m_summary = summary.value();
    return true;
}

void HomeWindow::ChooseTopic(int topic)
{
    m_state.TopicCount = TopicFirstPaper(topic);
    TopicChoosing(m_state.TopicCount);
    m_home->Topicbuttoncolour(topic);
}

void HomeWindow::TopicChoosing(int firstPaper)
{
    if (const std::optional<int> topic = TopicStartingAt(firstPaper)) {
        m_state.SubH1 = m_summary.topicNames.value(*topic - 1);
        m_home->ShowHeading(m_state.SubH1);
    }
    m_home->ShowPaperRows(PaperRows(m_summary, firstPaper), m_state.SubH1);
}

void HomeWindow::OpenPaper(int row, Attempt attempt)
{
    const int paper = kPaperNumberBase + m_state.TopicCount + row - 1;
    // The open paper closes first, keeping the answers on its page; should
    // they not be saved, the pupil may keep it open instead, and it stays
    // the paper last opened.
    if (m_practice && !m_practice->CloseWithoutAsking())
        return;
    m_state.PaperNum = paper;
    m_state.TakeNum = attempt;
    m_practice = PracticeWindow::Open(
        PracticeRequestFor(m_state, m_folder),
        {&m_pixmaps, &m_dialog, this, m_state.SubH1, [this] { return printer(); }});
    if (!m_practice)
        return;
    connect(m_practice, &PracticeWindow::marked, this, &HomeWindow::RefreshContents);
    connect(m_practice, &PracticeWindow::closed, this, &HomeWindow::RefreshContents);
    m_practice->show();
    m_practice->activateWindow();
}

void HomeWindow::RefreshContents()
{
    m_state.RefreshLog = true;
    LoadSubjectSummary();
    if (const std::optional<int> topic = TopicStartingAt(m_state.TopicCount))
        ChooseTopic(*topic);
    m_state.RefreshLog = false;
}

void HomeWindow::ClickTab(int tab)
{
    const HomeState before = m_state;
    m_state.txtTabPos = tab;
    m_state.txtToolBarPos = m_state.txtReportPos = 1;
    if (tab <= kMaxSubjects)
        m_state.LChose = tab;
    // The tab comes to the front once its command has run: a subject whose
    // results cannot be read keeps the pupil on the tab they had, also while
    // the message says why.
    if (!RunToolbarCommand() && before.txtTabPos != m_state.txtTabPos) {
        m_state.txtTabPos = before.txtTabPos;
        m_state.LChose = before.LChose;
        m_state.txtReportPos = before.txtReportPos;
    }
    MarkTab(m_state.txtTabPos);
}

void HomeWindow::MarkTab(int tab)
{
    for (int n = 4; n >= 1; --n)
        m_tabs[std::size_t(n - 1)]->raise();
    m_tabs[std::size_t(tab - 1)]->raise();
    m_tabStrip->raise();
    for (int n = 1; n <= 4; ++n) {
        QLabel *label = m_tabs[std::size_t(n - 1)];
        // Tabs reach just below the strip's top, which covers them there; the
        // chosen one stands higher, clear of it.
        label->move(label->x(), n == tab ? 0 : 1);
        SetButtonSelected(label, n == tab);
    }
    showTabPictures();
    ShowToolbar(tab);
}

void HomeWindow::showTabPictures()
{
    const PointerNow pointer;
    for (int n = 1; n <= 4; ++n) {
        QLabel *label = m_tabs[std::size_t(n - 1)];
        ShowPicture(label,
                    m_pixmaps.pixmap(TabPicture(n, m_state.txtTabPos, pointer.isOver(label))));
    }
}

void HomeWindow::ShowToolbar(int tab)
{
    // The buttons of the tab stand side by side: one it lacks leaves no gap.
    int slot = 0;
    for (int n = 1; n <= kHomeToolbarButtons; ++n) {
        const ToolbarButtonLook look = HomeToolbarButton(n, tab);
        QLabel *button = m_toolbar->button(n);
        button->setVisible(!look.stem.isEmpty());
        if (look.stem.isEmpty())
            continue;
        m_toolbar->setButton(n, look.stem, look.caption, look.toolTip);
        button->move(ToolbarButtonLeft(slot++), kToolbarTop);
    }
}

void HomeWindow::ClickToolbar(int button)
{
    m_state.txtToolBarPos = button;
    RunToolbarCommand();
}

bool HomeWindow::RunToolbarCommand()
{
    switch (HomeToolbarCommand(m_state.txtToolBarPos, m_state.txtTabPos)) {
    case HomeCommand::Home:
        if (!LoadSubjectSummary())
            return false;
        bringUp(m_home);
        break;
    case HomeCommand::Close:
        ExitProgram();
        break;
    case HomeCommand::About:
        bringUp(m_about);
        break;
    case HomeCommand::Trash:
        bringUp(m_trash);
        m_trash->ShowFirstStep();
        break;
    case HomeCommand::Pupils:
        ShowPupilsPanel();
        break;
    case HomeCommand::Questions:
        ShowQuestionsPanel();
        break;
    case HomeCommand::Setup:
        if (!refuseWhilePagePrints())
            PrinterSetup(this, printer());
        break;
    case HomeCommand::Report:
        ShowReport();
        break;
    case HomeCommand::Print:
        PrintReportCard();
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
                          static_cast<QWidget *>(m_pupils), static_cast<QWidget *>(m_questions)})
        each->setVisible(each == panel);
}

void HomeWindow::ShowReport()
{
    if (!RereadSummary())
        return;
    Result<ReportFigures> figures = LoadReport(m_folder, m_summary, m_state.LChose, m_state.lblCOD);
    if (!figures) {
        tell(QStringLiteral("Report"), figures.error().message);
        return;
    }
    m_report->ShowPupil(m_pupilName);
    m_report->ShowFigures(figures.value());
    m_report->ArrangeReportPages(m_state.txtReportPos);
    bringUp(m_report);
    // Asked for from the keyboard, on to the report's figures, which a
    // screen reader then says.
    if (QApplication::focusWidget() == m_toolbar->button(m_state.txtToolBarPos))
        m_report->focusOpenPage();
}

void HomeWindow::PrintReportCard()
{
    if (refuseWhilePagePrints() || !RereadSummary())
        return;
    Result<ReportFigures> figures = LoadReport(m_folder, m_summary, m_state.LChose, m_state.lblCOD);
    if (!figures) {
        tell(QStringLiteral("Print"), figures.error().message);
        return;
    }
    const QString subject = m_configuration.subject(m_state.LChose).heading;
    ReportCard card = MakeReportCard(m_configuration.productName, subject, m_summary,
                                     figures.value(), QDate::currentDate());
    card.pupil = m_pupilName;
    QString pdfName =
        QStringLiteral("%1 - %2 report card.pdf").arg(m_configuration.productName, subject);
    if (!m_pupilName.isEmpty())
        pdfName.insert(pdfName.size() - 4, QStringLiteral(" - %1").arg(m_pupilName));
    pdfName.replace(u'/', u'-');
    // The card prints once the printing system has said whether there is a
    // printer; the window is in use meanwhile.
    m_printerSearch->find([this, card, pdfName](bool systemHasPrinter) {
        if (!refuseWhilePagePrints())
            quillmark::PrintReportCard(this, printer(), m_dialog, card, pdfName, systemHasPrinter);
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

void HomeWindow::EraseResults()
{
    // Nothing is erased under a paper that stays open, as it does while its
    // page is printing.
    if (m_practice && m_practice->isPrinting()) {
        m_trash->ShowErased(false);
        tell(QStringLiteral("Trash"),
             QStringLiteral("A question page is still being printed. Please wait until it has "
                            "printed, then erase the results again. Nothing has been erased."));
        return;
    }
    // An open paper closes first, unsaved: its answers go with the others,
    // and its next move must not write them back.
    const bool paperWasOpen = m_practice;
    if (m_practice && !m_practice->CloseUnsaved()) {
        m_trash->ShowErased(false);
        return;
    }
    const ResetOutcome erased = ResetResultStore(m_folder, m_configuration);
    // Say the results are erased only when every file was rewritten.
    m_trash->ShowErased(erased.failures.isEmpty());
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

void HomeWindow::OpenWebPage()
{
    // Without a browser the maker's page cannot open, but the guide can.
    OpenWebPageFor(this, MakersPageAddress(m_configuration.webAddress),
                   QStringLiteral("The user guide needs no browser: click \"Quillmark Practice "
                                  "Papers user guide\" on this panel."));
}

void HomeWindow::SetPupil(const QString &dataFolder, const Pupil &pupil, bool named)
{
    m_dataFolder = dataFolder;
    m_pupilId = pupil.id;
    m_pupilName = named ? pupil.name : QString();
}

void HomeWindow::ShowTitle()
{
    m_skin->setTitle(
        m_pupilName.isEmpty()
            ? m_configuration.productName
            : QStringLiteral("%1 \u2013 %2").arg(m_configuration.productName, m_pupilName));
}

void HomeWindow::ShowPupilsPanel()
{
    const Result<QList<Pupil>> pupils = SettlePupils(m_dataFolder, FirstPupilName());
    if (!pupils) {
        tell(QStringLiteral("Pupils"), pupils.error().message);
        return;
    }
    bringUp(m_pupils);
    m_pupils->ShowPupils(pupils.value(), m_pupilId);
    m_pupils->focusList();
}

std::optional<Pupil> HomeWindow::ChosenPupil()
{
    const QString id = m_pupils->chosenId();
    const Result<QList<Pupil>> pupils = SettlePupils(m_dataFolder, FirstPupilName());
    if (!id.isEmpty() && pupils) {
        for (const Pupil &pupil : pupils.value()) {
            if (pupil.id == id)
                return pupil;
        }
    }
    tell(QStringLiteral("Pupils"), QStringLiteral("Please choose a pupil in the list first."));
    return std::nullopt;
}

void HomeWindow::AddTypedPupil()
{
    const Result<Pupil> added = AddPupil(m_dataFolder, m_pupils->typedName());
    if (!added) {
        tell(QStringLiteral("Pupils"), added.error().message);
        return;
    }
    m_pupils->clearName();
    ShowPupilsPanel();
    tell(QStringLiteral("Pupils"),
         QStringLiteral("%1 can practise now. When Quillmark starts, it asks who is practising.")
             .arg(added->name));
}

void HomeWindow::RenameChosenPupil()
{
    const std::optional<Pupil> chosen = ChosenPupil();
    if (!chosen)
        return;
    const QString &id = chosen->id;
    if (const Status renamed = RenamePupil(m_dataFolder, id, m_pupils->typedName()); !renamed) {
        tell(QStringLiteral("Pupils"), renamed.error().message);
        return;
    }
    if (id == m_pupilId && !m_pupilName.isEmpty()) {
        m_pupilName = m_pupils->typedName().trimmed();
        ShowTitle();
    }
    m_pupils->clearName();
    ShowPupilsPanel();
}

void HomeWindow::RemoveChosenPupil()
{
    const std::optional<Pupil> chosen = ChosenPupil();
    if (!chosen)
        return;
    const auto &[id, name] = *chosen;
    if (id == m_pupilId) {
        tell(QStringLiteral("Pupils"),
             QStringLiteral("%1 is practising now. Change to another pupil first.").arg(name));
        return;
    }
    // Asked twice, as erasing results is: a child's results are not put
    // away by one slip.
    if (!m_dialog.ask(this, QStringLiteral("Pupils"),
                      QStringLiteral("Remove %1 from Quillmark? %1's results are kept in the "
                                     "folder \"previous-results\", but are no longer shown.")
                          .arg(name)) ||
        !m_dialog.ask(this, QStringLiteral("Pupils"),
                      QStringLiteral("Are you sure you want to remove %1?").arg(name)))
        return;
    const Result<QString> kept = RemovePupil(m_dataFolder, id);
    if (!kept) {
        tell(QStringLiteral("Pupils"), kept.error().message);
        return;
    }
    ShowPupilsPanel();
    tell(QStringLiteral("Pupils"),
         QStringLiteral("%1 has been removed. %1's results are kept in the folder \"%2\".")
             .arg(name, QDir::toNativeSeparators(kept.value())));
}

void HomeWindow::ChangeToChosenPupil()
{
    const std::optional<Pupil> chosen = ChosenPupil();
    if (!chosen)
        return;
    const auto &[id, name] = *chosen;
    if (id == m_pupilId) {
        tell(QStringLiteral("Pupils"), QStringLiteral("%1 is practising now.").arg(name));
        return;
    }
    // The open paper closes the safe way first, as opening another does.
    if (m_practice && !m_practice->CloseWithoutAsking())
        return;
    emit pupilChangeRequested(id);
}

void HomeWindow::ShowQuestionsPanel()
{
    bringUp(m_questions);
    m_questions->ShowBanks(TeacherBankNames(m_dataFolder),
                           m_configuration.subject(kTeacherSubject).bankName);
    m_questions->focusList();
}

QString HomeWindow::ChosenQuestions()
{
    const QString name = m_questions->chosenName();
    if (name.isEmpty())
        tell(kQuestionsTitle, TeacherBankNames(m_dataFolder).isEmpty()
                                  ? QStringLiteral("There are no questions of your own yet. "
                                                   "Click Add questions… to add some.")
                                  : QStringLiteral("Please choose questions in the list first."));
    return name;
}

void HomeWindow::AddQuestions()
{
    if (m_dataFolder.isEmpty())
        return;
    const QString source = ChooseQuestionsSource(this);
    if (source.isEmpty())
        return;
    const QString name = BankNameFor(source);
    const bool replacing = TeacherBankNames(m_dataFolder).contains(name);
    if (replacing &&
        !m_dialog.ask(this, kQuestionsTitle,
                      QStringLiteral("There are questions called \"%1\" already. Put the new "
                                     "ones in their place? The old ones are kept in the folder "
                                     "\"previous-results\".")
                          .arg(name)))
        return;
    const Result<AddedBank> added = AddTeacherBank(m_dataFolder, source, replacing);
    if (!added) {
        tell(kQuestionsTitle,
             QStringLiteral("These questions cannot be added. Mend what is listed here, then "
                            "add them again:\n\n%1")
                 .arg(added.error().message));
        return;
    }
    QString message = QStringLiteral("The questions \"%1\" have been added, as the subject "
                                     "\"%2\".")
                          .arg(added->name, added->heading);
    if (!added->warnings.isEmpty())
        message += QStringLiteral("\n\nLeft out, as a practice paper cannot mark them:\n%1")
                       .arg(added->warnings.join(u'\n'));
    if (!added->changes.isEmpty())
        message += QStringLiteral("\n\nMade plain, as a pupil types them:\n%1")
                       .arg(added->changes.join(u'\n'));
    const Subject &place = m_configuration.subject(kTeacherSubject);
    const bool builtInThird = place.exists() && place.bankName.isEmpty();
    // The first questions, or new ones for those shown, are the subject at once.
    const bool showNow = !builtInThird && (place.bankName.isEmpty() || place.bankName == name);
    if (!showNow && !builtInThird)
        message += QStringLiteral("\n\nTo practise them, choose them in the list and click "
                                  "Show as a subject.");
    if (showNow && !ShowTeacherBank(m_dataFolder, name))
        message += QStringLiteral("\n\nThey could not be made the subject: the folder \"%1\" "
                                  "does not allow changes.")
                       .arg(QDir::toNativeSeparators(TeacherBanksFolder(m_dataFolder)));
    tell(kQuestionsTitle, message);
    if (showNow)
        ReopenForQuestions();
    else
        ShowQuestionsPanel();
}

void HomeWindow::ShowChosenQuestions()
{
    const QString name = ChosenQuestions();
    if (name.isEmpty())
        return;
    const Subject &place = m_configuration.subject(kTeacherSubject);
    if (place.exists() && place.bankName.isEmpty()) {
        tell(kQuestionsTitle, QStringLiteral("This copy of Quillmark has three subjects of its "
                                             "own, so there is no place for questions of your "
                                             "own."));
        return;
    }
    if (name == place.bankName) {
        tell(kQuestionsTitle,
             QStringLiteral("\"%1\" is the subject \"%2\" already.").arg(name, place.heading));
        return;
    }
    if (const Status shown = ShowTeacherBank(m_dataFolder, name); !shown) {
        tell(kQuestionsTitle, shown.error().message);
        return;
    }
    ReopenForQuestions();
}

void HomeWindow::RemoveChosenQuestions()
{
    const QString name = ChosenQuestions();
    if (name.isEmpty())
        return;
    if (!m_dialog.ask(this, kQuestionsTitle,
                      QStringLiteral("Remove the questions \"%1\"? They and every pupil's "
                                     "results of them are kept in the folder "
                                     "\"previous-results\".")
                          .arg(name)))
        return;
    const bool shown = name == m_configuration.subject(kTeacherSubject).bankName;
    // The open paper may be one of them: it closes the safe way first.
    if (shown && m_practice && !m_practice->CloseWithoutAsking())
        return;
    const Result<QString> kept = RemoveTeacherBank(m_dataFolder, name, m_configuration.productCode);
    if (!kept) {
        tell(kQuestionsTitle, kept.error().message);
        return;
    }
    tell(kQuestionsTitle,
         QStringLiteral("The questions \"%1\" have been removed. They and the results of them "
                        "are kept in the folder \"%2\".")
             .arg(name, QDir::toNativeSeparators(kept.value())));
    if (shown)
        ReopenForQuestions();
    else
        ShowQuestionsPanel();
}

void HomeWindow::ReopenForQuestions()
{
    if (m_practice && !m_practice->CloseWithoutAsking())
        return;
    emit questionsChanged();
}

void HomeWindow::ExitProgram()
{
    close(); // closeEvent tells the other windows first
}

void HomeWindow::closeEvent(QCloseEvent *event)
{
    // The practice window closes first, keeping the answers on its page.
    if (m_practice && !m_practice->CloseWithoutAsking()) {
        event->ignore();
        return;
    }
    // Where it is put back at the next start. Should the file not be
    // written, the window is merely centred then.
    if (isStarted()) {
        QSettings kept(FileInFolder(m_folder, kPlaceFile), QSettings::IniFormat);
        kept.setValue(kPlaceKey, pos());
    }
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
