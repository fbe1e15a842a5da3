// The home window's frame, subject tabs, toolbar and panels, made once at
// the start, and how the tabs and the toolbar show the tab chosen.

#include "data/working_folder.h"
#include "home/about_panel.h"
#include "home/guide_window.h"
#include "home/help_tab_commands.h"
#include "home/home_panel.h"
#include "home/home_rules.h"
#include "home/home_widgets.h"
#include "home/home_window.h"
#include "home/pupils_panel.h"
#include "home/quizzes_panel.h"
#include "home/trash_panel.h"
#include "report/report_panel.h"
#include "shell/accessible_window.h"
#include "shell/button_pictures.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/toolbar.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"
#include "shell/window_skin.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QSettings>

namespace quillmark {

namespace {

constexpr int kToolbarTop = 32;

// Where the window was last closed, kept in the data folder between runs.
const QString kPlaceFile = QStringLiteral("window.ini");
const QString kPlaceKey = QStringLiteral("home/position");

// A tab's caption in the font given, or not bold where a teacher's subject
// has a longer name; cut short with "…" only where even that does not fit,
// never smaller than the program's other words (the tab's tip and its name
// to a screen reader are whole).
void FitCaption(QLabel *caption, QFont font)
{
    const int room = caption->width() - 4;
    if (QFontMetrics(font).horizontalAdvance(caption->text()) > room)
        font.setBold(false);
    caption->setFont(font);
    caption->setText(QFontMetrics(font).elidedText(caption->text(), Qt::ElideRight, room));
}

// Left edge of the toolbar button standing in the slot (0 for the first).
int ToolbarButtonLeft(int slot)
{
    return 10 + slot * 48;
}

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

void HomeWindow::buildFrame()
{
    m_skin = new WindowSkin(this, WindowKind::Home, &m_pixmaps);
    // The window has one size: the window manager is told so and may neither
    // resize nor maximise it.
    setFixedSize(kHomeWindowWidth, kHomeWindowHeight);
    move(HomeWindowPlace(LastClosedAt(m_folder), size(), kHomeTitleBarHeight,
                         ScreenAreas(screen())));
    QApplication::setWindowIcon(programIcon());
    showTitle();
    m_skin->roundCorners();
    connect(m_skin, &WindowSkin::closeClicked, this, &HomeWindow::exitProgram);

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
    connect(m_toolbar, &Toolbar::clicked, this, &HomeWindow::clickToolbar);
}

void HomeWindow::buildTabs()
{
    // The tabs stand in a row of their own, a tab list to a screen reader,
    // which reaches just into the strip under them (see markTab).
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
        FitCaption(tab.caption, HomeBold(9));
        MakeClickableButton(
            tab.picture, n == kHelpTab ? QStringLiteral("Help") : heading,
            [this, n] { clickTab(n); }, QAccessible::PageTab);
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
    connect(m_home, &HomePanel::topicChosen, this, &HomeWindow::chooseTopic);
    connect(m_home, &HomePanel::paperChosen, this, &HomeWindow::openPaper);
    m_home->showHeading(m_state.paperListHeading);

    m_report = new ReportPanel(&m_pixmaps, this);
    m_report->setGeometry(kHomePanelPlace);
    m_report->hide();
    connect(m_report, &ReportPanel::pageChosen, this, [this](int page) {
        m_state.reportPage = page;
        m_report->arrangeReportPages(page);
    });

    m_about = new AboutPanel(&m_pixmaps, m_folder, m_configuration.webAddress, this);
    m_about->setProgramName(m_configuration.productName);
    connect(m_about, &AboutPanel::linkActivated, this, &HomeWindow::openWebPage);
    connect(m_about, &AboutPanel::guideActivated, this,
            [this] { GuideWindow::showGuide(this, m_configuration.productName); });

    m_trash = new TrashPanel(&m_pixmaps, this);
    connect(m_trash, &TrashPanel::eraseConfirmed, this, &HomeWindow::eraseResults);
    buildSetupPanel();
    buildHelpTabCommands();
}

void HomeWindow::buildHelpTabCommands()
{
    auto helpTab = [this](QWidget *panel) {
        return HelpTabWindow{this, &m_dialog, [this, panel] { bringUp(panel); },
                             [this] { return closeOpenPaper(); }};
    };
    m_pupils = new PupilsPanel(&m_pixmaps, this);
    m_pupilsCommands = new PupilsCommands(m_pupils, helpTab(m_pupils), this);
    m_pupilsCommands->setPupils(m_dataFolder, m_pupilId, &m_configuration);
    connect(m_pupilsCommands, &PupilsCommands::classCardsAsked, this,
            &HomeWindow::printClassReportCards);
    connect(m_pupilsCommands, &PupilsCommands::changeRequested, this,
            &HomeWindow::pupilChangeRequested);
    connect(m_pupilsCommands, &PupilsCommands::practisingPupilRenamed, this,
            [this](const QString &name) {
                m_cardName = name;
                // The name is on show only while several pupils share the program.
                if (m_pupilName.isEmpty())
                    return;
                m_pupilName = name;
                showTitle();
            });
    m_quizzes = new QuizzesPanel(&m_pixmaps, this);
    connect(m_quizzes, &QuizzesPanel::guideAsked, this,
            [this] { GuideWindow::showGuide(this, m_configuration.productName); });
    m_quizCommands = new QuizCommands(m_quizzes, helpTab(m_quizzes), this);
    m_quizCommands->setQuizzes(m_dataFolder, &m_configuration);
    connect(m_quizCommands, &QuizCommands::subjectsChanged, this, &HomeWindow::quizzesChanged);
}

QIcon HomeWindow::programIcon()
{
    // The drawn sizes, with the window picture's as the smallest.
    QIcon icon(m_pixmaps.pixmap(QStringLiteral("QMicon.ico")));
    for (int size : {24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillmark-%1.png").arg(size), QSize(size, size));
    return icon;
}

void HomeWindow::markTab(int tab)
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
    showToolbar(tab);
}

void HomeWindow::showTabPictures()
{
    const PointerNow pointer;
    for (int n = 1; n <= 4; ++n) {
        QLabel *label = m_tabs[std::size_t(n - 1)];
        ShowPicture(label, m_pixmaps.pixmap(TabPicture(n, m_state.tab, pointer.isOver(label))));
    }
}

void HomeWindow::showToolbar(int tab)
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

void HomeWindow::keepPlace()
{
    // Where it is put back at the next start. Should the file not be
    // written, the window is merely centred then.
    QSettings kept(FileInFolder(m_folder, kPlaceFile), QSettings::IniFormat);
    kept.setValue(kPlaceKey, pos());
}

} // namespace quillmark
