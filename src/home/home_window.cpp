#include "home/home_window.h"

#include "data/file_io.h"
#include "data/working_folder.h"
#include "home/home_rules.h"
#include "practice/page_viewer.h"
#include "report/report_panel.h"
#include "report/report_printing.h"
#include "practice/practice_window.h"
#include "shell/button_pictures.h"
#include "shell/graphics_files.h"
#include "shell/keyboard_button.h"
#include "shell/pop_up_dialog.h"
#include "shell/toolbar.h"
#include "shell/web_page_opener.h"
#include "shell/window_geometry.h"
#include "shell/window_skin.h"

#include <QCloseEvent>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QIcon>
#include <QFileDialog>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QTimer>

namespace quillmark {

namespace {

// Layout of the home window, in pixels.
constexpr int kWindowWidth = 405;  // 6070 twips
constexpr int kWindowHeight = 492; // 7380 twips
constexpr int kToolbarTop = 32;
constexpr QRect kStrip{4, 108, 397, 8};
constexpr int kPanelHeight = kWindowHeight - 4 - (108 + 8);
constexpr int kPercentLeft = 372;
constexpr int kScoreWidth = 44;
constexpr int kRowTop = 58;
constexpr int kRowHeight = 60;

const QString kBackground = QStringLiteral("#fffdf7");
const QString kHighlight = QStringLiteral("#ffffff"); // the "highlight text" colour

// A style for the widget alone: without the selector it would reach the
// widget's tooltip too.
void Style(QWidget *widget, const QString &rules)
{
    widget->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(widget->objectName(), rules));
}

// A path that may wrap at its slashes rather than in the middle of a name.
QString WrappablePath(const QString &path)
{
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    return shown;
}

int RowLineTop(int row, int line)
{
    return kRowTop + row * kRowHeight + 20 + line * 19;
}

QFont Bold(int pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Trebuchet MS"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

} // namespace

// The narrow column of "%" signs of the score lines; an unmarked score's
// opaque label covers its sign.
class PercentColumn : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int row = 0; row < 5; ++row) {
            for (int line = 0; line < 2; ++line)
                painter.drawText(QRect(0, RowLineTop(row, line), width(), 18),
                                 Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%"));
        }
    }
};

HomeWindow::HomeWindow(const QString &workingFolder, QWidget *parent)
    : QWidget(parent), m_folder(workingFolder), m_pixmaps(workingFolder)
{
    setObjectName(QStringLiteral("Contents"));
    setAttribute(Qt::WA_QuitOnClose);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#Contents { background: %1; }").arg(kBackground));
}

HomeWindow::~HomeWindow()
{
    // The skin would repaint the title bar from pictures already gone when
    // the closing window loses the focus.
    if (m_skin)
        removeEventFilter(m_skin);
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
    // Graphics first: every picture of the windows comes from them. A picture
    // that cannot be written is skipped; a folder that cannot be written at all
    // stops the start at the configuration, with a message.
    WriteGraphics(m_folder);
    RemoveLeftoverWorkingFiles(m_folder);
    m_skin = new WindowSkin(this, WindowKind::Home, &m_pixmaps);
    // The window has one size: the window manager is told so and may neither
    // resize nor maximise it.
    setFixedSize(kWindowWidth, kWindowHeight);
    move(Pixels(60), Pixels(60));
    QApplication::setWindowIcon(ProgramIcon());
    m_skin->layOutFrame();
    m_skin->pRoundCorners();
    connect(m_skin, &WindowSkin::closeClicked, this, &HomeWindow::ExitProgram);

    m_tabStrip = new QWidget(this);
    m_tabStrip->setObjectName(QStringLiteral("ScnTabBG"));
    m_tabStrip->setGeometry(kStrip);
    Style(m_tabStrip, QStringLiteral("background: rgb(244, 245, 235);"));
    m_tabStrip->setAttribute(Qt::WA_StyledBackground);
    auto *line = new QWidget(m_tabStrip);
    line->setObjectName(QStringLiteral("ScnTabLine"));
    line->setGeometry(0, kStrip.height() - 1 - Pixels(10), kStrip.width(), 1);
    Style(line, QStringLiteral("background: black;"));
    line->setAttribute(Qt::WA_StyledBackground);

    Result<ProductConfiguration> configuration = LoadProductConfiguration(m_folder);
    if (!configuration) {
        tell(QStringLiteral("Quillmark"), configuration.error().message);
        return false;
    }
    m_configuration = configuration.value();
    if (FirstExistingSubject(m_configuration) == 0) {
        tell(QStringLiteral("Quillmark"),
             QStringLiteral("This copy of the program has no subjects to practise."));
        return false;
    }
    if (!PrepareResultStore())
        return false;

    m_toolbar = new Toolbar(this, &m_pixmaps);
    for (int n = 1; n <= 4; ++n) {
        const ToolbarButtonLook look = HomeToolbarButton(n, 1);
        m_toolbar->addButton({10 + (n - 1) * 48, kToolbarTop}, look.stem, look.caption,
                             look.toolTip);
    }
    connect(m_toolbar, &Toolbar::clicked, this, &HomeWindow::ClickToolbar);

    buildTabs();
    buildHomePanel();
    m_report = new ReportPanel(&m_pixmaps, this);
    m_report->setGeometry(kStrip.left(), kStrip.bottom() + 1, kStrip.width(), kPanelHeight);
    connect(m_report, &ReportPanel::pageChosen, this, [this](int page) {
        m_state.txtReportPos = QString::number(page);
        m_report->ArrangeReportPages(m_state.txtReportPos);
    });
    buildAboutPanel();
    buildTrashPanel();
    setUpTitle();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(QCursor::pos()); });
    m_timer->start();

    const int first = FirstExistingSubject(m_configuration);
    m_state.LChose = m_state.txtTabPos = QString::number(first);
    m_state.txtToolBarPos = QStringLiteral("1");
    // The subject's tab brings up its home panel and topic 1, reading its
    // summary; a summary that cannot be read has been told and ends the start.
    if (!RunToolbarCommand())
        return false;
    ClickTab(first);
    m_state.txtToolBarPos = m_state.txtReportPos = m_state.TopicCount = QStringLiteral("1");
    return true;
}

bool HomeWindow::PrepareResultStore()
{
    const StoreCheck store = EnsureResultStore(m_folder, m_configuration);
    if (!store.failures.isEmpty()) {
        tell(QStringLiteral("Quillmark"),
             QStringLiteral("The results cannot be kept: %1").arg(store.failures.first().message));
        return false;
    }
    if (!store.keptIn.isEmpty())
        tell(QStringLiteral("Quillmark"),
             QStringLiteral("Some of the result files were missing, so all results have been "
                            "started afresh. The files that were there are kept in the folder "
                            "\"%1\".")
                 .arg(QDir::toNativeSeparators(store.keptIn)));
    for (int subject : m_configuration.existingSubjects()) {
        if (const std::optional<DataError> damage =
                CheckSubjectStore(m_folder, m_configuration, subject);
            damage && !StartSubjectAfresh(subject, *damage))
            return false;
    }
    return true;
}

bool HomeWindow::StartSubjectAfresh(int subject, const DataError &damage)
{
    const QString heading = m_configuration.subject(subject).heading;
    const bool afresh = AskPupil(
        &m_pixmaps, &m_state.PopUpResponse, QStringLiteral("Quillmark"),
        QStringLiteral("The results of %1 cannot be read. %2  Start %1 afresh? The damaged files "
                       "will be kept in the folder \"previous-results\" beside them.")
            .arg(heading, damage.message),
        2, nullptr);
    if (!afresh)
        return false;
    const ResetOutcome reset = ResetSubjects(m_folder, m_configuration, {subject}, true);
    if (!reset.failures.isEmpty()) {
        tell(QStringLiteral("Quillmark"),
             QStringLiteral("The results cannot be kept: %1").arg(reset.failures.first().message));
        return false;
    }
    tell(QStringLiteral("Quillmark"),
         QStringLiteral("%1 has been started afresh; the results of the other subjects are as "
                        "they were. The damaged files are kept in the folder \"%2\".")
             .arg(heading, QDir::toNativeSeparators(reset.keptIn)));
    return true;
}

void HomeWindow::setUpTitle()
{
    m_skin->setTitle(m_configuration.productName);
    m_programName->setText(m_configuration.productName);
    m_state.lblCOD = m_configuration.productCode;
}

QWidget *HomeWindow::makePanel(const QString &name)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name);
    panel->setGeometry(kStrip.left(), kStrip.bottom() + 1, kStrip.width(), kPanelHeight);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(name, kBackground));
    return panel;
}

QLabel *HomeWindow::makeText(QWidget *parent, const QString &name, const QString &text,
                             const QRect &rect)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->installEventFilter(this);
    return label;
}

QLabel *HomeWindow::makePictureButton(QWidget *parent, const QString &name, const QString &picture,
                                      const QString &caption, const QString &captionName,
                                      const QPoint &at)
{
    auto *button = new QLabel(parent);
    button->setObjectName(name);
    button->setPixmap(m_pixmaps.pixmap(picture));
    button->setGeometry(QRect(at, button->pixmap().size()));
    button->setCursor(Qt::PointingHandCursor);
    button->installEventFilter(this);
    if (!captionName.isEmpty()) {
        auto *label = new QLabel(caption, button);
        label->setObjectName(captionName);
        label->setGeometry(button->rect());
        label->setAlignment(Qt::AlignCenter);
        label->installEventFilter(this);
    }
    return button;
}

QIcon HomeWindow::ProgramIcon()
{
    // The drawn sizes, with the window picture's as the smallest.
    QIcon icon(m_pixmaps.pixmap(QStringLiteral("QMicon.ico")));
    for (int size : {24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quillmark-%1.png").arg(size), QSize(size, size));
    return icon;
}

void HomeWindow::keyboardButton(QLabel *label, const QString &accessibleName)
{
    const QString name = label->objectName();
    MakeKeyboardButton(label, accessibleName, [this, name] { handleClick(name); });
}

void HomeWindow::buildTabs()
{
    const std::array<int, 4> lefts = TabLefts(m_configuration);
    for (int n = 1; n <= 4; ++n) {
        const QString name = QStringLiteral("Tab%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString heading =
            n == kHelpTab ? QStringLiteral("Help") : m_configuration.subject(n).heading;
        QLabel *tab = makePictureButton(this, name, QStringLiteral("tabs_back_off.bmp"), heading,
                                        name + QStringLiteral("lbl"), QPoint());
        tab->move(kStrip.left() + Pixels(lefts[std::size_t(n - 1)] - 2), kStrip.top());
        const QString tip =
            n == kHelpTab ? QStringLiteral("Help") : QStringLiteral("Load %1 Module").arg(heading);
        tab->setToolTip(tip);
        m_tabCaptions[std::size_t(n - 1)] = tab->findChild<QLabel *>(name + QStringLiteral("lbl"));
        m_tabCaptions[std::size_t(n - 1)]->setToolTip(tip);
        m_tabCaptions[std::size_t(n - 1)]->setFont(Bold(7));
        m_tabs[std::size_t(n - 1)] = tab;
        keyboardButton(tab, n == kHelpTab ? QStringLiteral("Help tab")
                                          : QStringLiteral("%1 tab").arg(heading));
        // A subject the product does not have: its tab stays out of sight.
        tab->setVisible(n == kHelpTab || m_configuration.subject(n).exists());
    }
}

void HomeWindow::buildHomePanel()
{
    m_home = makePanel(QStringLiteral("Body_Home"));
    auto heading = [this](const QString &name, const QString &picture, const QString &text, int x) {
        QLabel *head = makePictureButton(m_home, name, picture, text, name + QStringLiteral("lbl"),
                                         QPoint(x, 4));
        head->setCursor(Qt::ArrowCursor);
        head->findChild<QLabel *>()->setFont(Bold(9));
    };
    heading(QStringLiteral("ColHead1"), QStringLiteral("columnhead1.bmp"),
            QStringLiteral("Select a Topic"), 0);
    heading(QStringLiteral("ColHead2"), QStringLiteral("columnhead2.bmp"),
            QStringLiteral("Select a Paper"), 164);

    for (int i = 1; i <= 10; ++i) {
        const int y = 34 + (i - 1) * 30;
        QLabel *bullet = new QLabel(m_home);
        bullet->setObjectName(QStringLiteral("Bullet%1").arg(i));
        bullet->setPixmap(m_pixmaps.pixmap(QStringLiteral("bullet.bmp")));
        bullet->setGeometry(6, y + 9, 13, 11);
        QLabel *topic =
            makeText(m_home, QStringLiteral("Topic%1").arg(i), QString(), QRect(22, y, 140, 29));
        topic->setWordWrap(true);
        QFont small = topic->font();
        small.setPointSizeF(8.5);
        topic->setFont(small);
        topic->setToolTip(QStringLiteral("Click to select topic"));
        topic->setCursor(Qt::PointingHandCursor);
        m_topics[std::size_t(i - 1)] = topic;
        keyboardButton(topic, QString());
        m_bullets[std::size_t(i - 1)] = bullet;
    }

    // Long topic names take two lines, in smaller type, rather than being cut.
    m_subHeading =
        makeText(m_home, QStringLiteral("SubH1"), m_state.SubH1, QRect(172, 29, 224, 29));
    m_subHeading->setFont(Bold(9));
    m_subHeading->setWordWrap(true);
    m_subHeading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_percent = new PercentColumn(m_home);
    m_percent->setObjectName(QStringLiteral("Percent1a"));
    m_percent->setGeometry(kPercentLeft, 0, 16, kPanelHeight);
    for (int k = 1; k <= 5; ++k) {
        const int top = kRowTop + (k - 1) * kRowHeight;
        makeText(m_home, QStringLiteral("LblP%1").arg(k), QStringLiteral("Paper %1").arg(k),
                 QRect(172, top, 120, 18))
            ->setFont(Bold(9));
        for (int line = 0; line < 2; ++line) {
            const int y = RowLineTop(k - 1, line);
            makeText(m_home, QString(),
                     line == 0 ? QStringLiteral("1st Attempt:") : QStringLiteral("2nd Attempt:"),
                     QRect(184, y, 80, 18));
            const QString name = QStringLiteral("P%1%2").arg(k).arg(line == 0 ? 'a' : 'b');
            QLabel *button = makePictureButton(m_home, name, QStringLiteral("loadbutton_off.bmp"),
                                               QString(), QString(), QPoint(268, y + 2));
            button->setToolTip(line == 0 ? QStringLiteral("Load paper %1").arg(k)
                                         : QStringLiteral("Try paper %1 again").arg(k));
            QLabel *score =
                makeText(m_home, QStringLiteral("MS%1%2").arg(line == 0 ? 'A' : 'B').arg(k),
                         QString(), QRect(kPercentLeft, y, kScoreWidth, 18));
            score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            score->setAutoFillBackground(true);
            Style(score, QStringLiteral("background: %1;").arg(kBackground));
            score->raise();
            (line == 0 ? m_firstButtons : m_secondButtons)[std::size_t(k - 1)] = button;
            keyboardButton(button, button->toolTip());
            (line == 0 ? m_firstScores : m_secondScores)[std::size_t(k - 1)] = score;
        }
    }
}

void HomeWindow::buildAboutPanel()
{
    m_about = makePanel(QStringLiteral("Body_About"));
    m_programName =
        makeText(m_about, QStringLiteral("ProgramName"), QString(), QRect(20, 20, 360, 34));
    m_programName->setFont(Bold(16));
    makeText(m_about, QStringLiteral("lblPlatform"), QStringLiteral("For Linux"),
             QRect(20, 56, 360, 20));
    QLabel *logo = new QLabel(m_about);
    logo->setObjectName(QStringLiteral("Logo"));
    logo->setPixmap(m_pixmaps.pixmap(QStringLiteral("Logo.gif")));
    logo->setGeometry(20, 90, 204, 23);
    QLabel *notice = makeText(
        m_about, QStringLiteral("lblNotice1"),
        QStringLiteral("Practice papers in English and Mathematics for pupils aged seven to "
                       "nine. Every paper is marked at once, and a second try shows the right "
                       "answers."),
        QRect(20, 128, 360, 60));
    notice->setWordWrap(true);
    QLabel *results = makeText(
        m_about, QStringLiteral("lblNotice2"),
        QStringLiteral("Your results are kept on this computer only, in the folder\n%1")
            .arg(WrappablePath(m_folder)),
        QRect(20, 192, 360, 60));
    results->setWordWrap(true);
    makeText(m_about, QStringLiteral("lblVersion"), QStringLiteral("Version " QUILLMARK_VERSION),
             QRect(20, 256, 360, 20));
    // The maker's page, or the program's own guide where the product names none.
    const bool ownPage = !m_configuration.webAddress.isEmpty();
    QLabel *link = makeText(m_about, QStringLiteral("lbl_QMURL"),
                            ownPage ? m_configuration.webAddress
                                    : QStringLiteral("Quillmark Practice Papers user guide"),
                            QRect(20, 284, 360, 20));
    Style(link, QStringLiteral("color: #2b5d9b; text-decoration: underline;"));
    link->setCursor(Qt::PointingHandCursor);
    link->setToolTip(ownPage ? QStringLiteral("Go to Quillmark home page")
                             : QStringLiteral("Open the user guide in the web browser"));
    keyboardButton(link, link->toolTip());
}

void HomeWindow::buildTrashPanel()
{
    m_trash = makePanel(QStringLiteral("Body_Trash"));
    QLabel *ask = makeText(m_trash, QStringLiteral("Trashlbl1"),
                           QStringLiteral("Click on the button below if you wish to erase all your "
                                          "past results and reset the program."),
                           QRect(30, 40, 340, 44));
    ask->setWordWrap(true);
    QLabel *erase = makePictureButton(m_trash, QStringLiteral("ButTrash"), QStringLiteral("button_off.bmp"),
                      QStringLiteral("Trash"), QStringLiteral("ButTrashlbl"), QPoint(158, 100));
    makeText(m_trash, QStringLiteral("Trashlbl2"), QStringLiteral("Are you sure?"),
             QRect(30, 40, 340, 22));
    QLabel *no = makePictureButton(m_trash, QStringLiteral("ButTrash_No"), QStringLiteral("button_off.bmp"),
                      QStringLiteral("No"), QStringLiteral("ButTrash_Nolbl"), QPoint(68, 100));
    QLabel *yes = makePictureButton(m_trash, QStringLiteral("ButTrash_Yes"), QStringLiteral("button_off.bmp"),
                      QStringLiteral("Yes"), QStringLiteral("ButTrash_Yeslbl"), QPoint(248, 100));
    QLabel *done = makeText(m_trash, QStringLiteral("Trashlbl3"),
                            QStringLiteral("All your past results have been erased."),
                            QRect(30, 40, 340, 22));
    done->hide();
    keyboardButton(erase, QStringLiteral("Erase all past results"));
    keyboardButton(no, QStringLiteral("No, keep the results"));
    keyboardButton(yes, QStringLiteral("Yes, erase all past results"));
    showTrashStep(false);
}

void HomeWindow::showTrashStep(bool asking, bool fromToolbar)
{
    if (fromToolbar)
        m_trash->findChild<QLabel *>(QStringLiteral("Trashlbl3"))->hide();
    for (const char *name : {"ButTrash", "Trashlbl1"})
        m_trash->findChild<QLabel *>(QLatin1String(name))->setVisible(!asking);
    for (const char *name : {"ButTrash_Yes", "ButTrash_No", "Trashlbl2"})
        m_trash->findChild<QLabel *>(QLatin1String(name))->setVisible(asking);
}

void HomeWindow::eraseResults()
{
    const QList<DataError> failures = ResetResultStore(m_folder, m_configuration);
    for (const char *name : {"ButTrash_Yes", "ButTrash_No", "Trashlbl2"})
        m_trash->findChild<QLabel *>(QLatin1String(name))->hide();
    // Say the results are erased only when every file was rewritten.
    if (failures.isEmpty())
        m_trash->findChild<QLabel *>(QStringLiteral("Trashlbl3"))->show();
    else
        tell(QStringLiteral("Trash"), failures.first().message);
}

bool HomeWindow::LoadSubjectSummary()
{
    if (!RereadSummary())
        return false;
    m_state.TtPapersCon = QString::number(m_summary.paperCount);
    for (int i = 1; i <= 10; ++i) {
        m_topics[std::size_t(i - 1)]->setText(m_summary.topicNames.value(i - 1));
        m_topics[std::size_t(i - 1)]->setAccessibleName(
            QStringLiteral("Topic %1").arg(m_summary.topicNames.value(i - 1)));
        ShowTopicEntry(i);
    }
    if (m_state.RefreshLog == QLatin1String("off"))
        ChooseTopic(1);
    return true;
}

void HomeWindow::ShowTopicEntry(int i)
{
    const bool shown = i <= m_summary.topicCount;
    m_topics[std::size_t(i - 1)]->setVisible(shown);
    m_bullets[std::size_t(i - 1)]->setVisible(shown);
}

void HomeWindow::ChooseTopic(int topic)
{
    m_state.TopicCount = QString::number(TopicFirstPaper(topic));
    TopicChoosing(m_state.TopicCount.toInt());
    Topicbuttoncolour(topic);
}

void HomeWindow::TopicChoosing(int firstPaper)
{
    const std::array<PaperRow, 5> rows = PaperRows(m_summary, firstPaper);
    for (int k = 0; k < 5; ++k) {
        m_firstScores[std::size_t(k)]->setText(rows[std::size_t(k)].firstScore);
        m_secondScores[std::size_t(k)]->setText(rows[std::size_t(k)].secondScore);
    }
    if ((firstPaper - 1) % kPapersPerTopic == 0 && firstPaper <= 46) {
        m_state.SubH1 = m_summary.topicNames.value((firstPaper - 1) / kPapersPerTopic);
        m_subHeading->setText(m_state.SubH1);
        const QFont oneLine = Bold(9);
        const bool fits = QFontMetrics(oneLine).horizontalAdvance(m_state.SubH1) <=
                          m_subHeading->width();
        m_subHeading->setFont(fits ? oneLine : Bold(8));
    }
    ArrangePaperRows();
}

void HomeWindow::Topicbuttoncolour(int topic)
{
    for (int i = 1; i <= 10; ++i) {
        const bool chosen = i == topic;
        Style(m_topics[std::size_t(i - 1)],
              chosen ? QStringLiteral("background: rgb(128, 128, 128); color: %1; "
                                      "padding-left: 3px;")
                           .arg(kHighlight)
                     : QStringLiteral("background: %1; color: black; padding-left: 3px;")
                           .arg(kHighlight));
    }
}

void HomeWindow::ArrangePaperRows()
{
    const std::array<PaperRow, 5> rows = PaperRows(m_summary, m_state.TopicCount.toInt());
    for (int k = 0; k < 5; ++k) {
        for (QLabel *score : {m_firstScores[std::size_t(k)], m_secondScores[std::size_t(k)]}) {
            // A score stands just left of its "%"; an empty label covers the "%".
            const int left =
                score->text().isEmpty() ? kPercentLeft : kPercentLeft - kScoreWidth - Pixels(20);
            score->move(left, score->y());
        }
        m_secondButtons[std::size_t(k)]->setVisible(rows[std::size_t(k)].secondAttemptOffered);
        // What a screen reader says of the buttons: the paper and how it went.
        const QString paper = QStringLiteral("%1, paper %2").arg(m_state.SubH1).arg(k + 1);
        const PaperRow &row = rows[std::size_t(k)];
        m_firstButtons[std::size_t(k)]->setAccessibleName(
            row.firstScore.isEmpty()
                ? QStringLiteral("%1, first attempt, not done yet").arg(paper)
                : QStringLiteral("%1, first attempt, scored %2 %").arg(paper, row.firstScore));
        m_secondButtons[std::size_t(k)]->setAccessibleName(
            row.secondScore.isEmpty()
                ? QStringLiteral("%1, try again").arg(paper)
                : QStringLiteral("%1, second attempt, scored %2 %, try again")
                      .arg(paper, row.secondScore));
    }
}

void HomeWindow::OpenPaper(int offset, int attempt)
{
    m_state.PaperNum = QString::number(m_state.TopicCount.toInt() + 100 + offset);
    m_state.TakeNum = QString::number(attempt);
    // The open paper closes first, keeping the answers on its page; should
    // they not be saved, the pupil may keep it open instead.
    if (m_practice && !m_practice->CloseWithoutAsking())
        return;
    m_practice = PracticeWindow::Open(this);
    if (m_practice) {
        m_practice->show();
        m_practice->activateWindow();
    }
}

void HomeWindow::RefreshContents()
{
    m_state.RefreshLog = QStringLiteral("on");
    LoadSubjectSummary();
    const int first = m_state.TopicCount.toInt();
    if (first >= 1 && first <= 46 && (first - 1) % kPapersPerTopic == 0)
        ChooseTopic((first - 1) / kPapersPerTopic + 1);
    m_state.RefreshLog = QStringLiteral("off");
}

void HomeWindow::ClickTab(int tab)
{
    const HomeState before = m_state;
    m_state.txtTabPos = QString::number(tab);
    m_state.txtToolBarPos = m_state.txtReportPos = QStringLiteral("1");
    if (tab <= kMaxSubjects)
        m_state.LChose = QString::number(tab);
    // The tab comes to the front once its command has run: a subject whose
    // results cannot be read keeps the pupil on the tab they had, also while
    // the message says why.
    if (!RunToolbarCommand() && before.txtTabPos != m_state.txtTabPos) {
        m_state.txtTabPos = before.txtTabPos;
        m_state.LChose = before.LChose;
        m_state.txtReportPos = before.txtReportPos;
    }
    MarkTab(m_state.txtTabPos.toInt());
}

void HomeWindow::MarkTab(int tab)
{
    for (int n = 4; n >= 1; --n)
        m_tabs[std::size_t(n - 1)]->raise();
    m_tabStrip->raise();
    m_tabs[std::size_t(tab - 1)]->raise();
    for (int n = 1; n <= 4; ++n) {
        QLabel *label = m_tabs[std::size_t(n - 1)];
        // Tabs reach just below the strip's top; the chosen one stands higher.
        label->move(label->x(), kStrip.top() - label->height() + (n == tab ? 0 : 1));
    }
}

void HomeWindow::ClickToolbar(int button)
{
    m_state.txtToolBarPos = QString::number(button);
    RunToolbarCommand();
}

bool HomeWindow::RunToolbarCommand()
{
    switch (HomeToolbarCommand(m_state.txtToolBarPos.toInt(), m_state.txtTabPos.toInt())) {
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
        showTrashStep(false, true);
        break;
    case HomeCommand::Setup:
        PrintSetup();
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

void HomeWindow::ShowReport()
{
    if (!RereadSummary())
        return;
    Result<ReportFigures> figures =
        LoadReport(m_folder, m_summary, m_state.LChose.toInt(), m_state.lblCOD);
    if (!figures) {
        tell(QStringLiteral("Report"), figures.error().message);
        return;
    }
    m_report->ShowFigures(figures.value());
    m_report->ArrangeReportPages(m_state.txtReportPos);
    bringUp(m_report);
}

void HomeWindow::PrintReportCard()
{
    if (!RereadSummary())
        return;
    const QList<PrintLine> lines = ReportCardLines(windowTitle(), m_summary);
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        if (ask(QStringLiteral("Print"),
                QStringLiteral("No printer is set up on this computer. Do you want to save the "
                               "report card as a PDF file instead?")))
            SaveReportCardAsPdf(lines);
        return;
    }
    if (!PrintCardLines(&m_printer, lines) &&
        ask(QStringLiteral("Print"),
            QStringLiteral("The report card could not be printed on \"%1\". Do you want to save "
                           "it as a PDF file instead?")
                .arg(m_printer.printerName())))
        SaveReportCardAsPdf(lines);
}

void HomeWindow::SaveReportCardAsPdf(const QList<PrintLine> &lines)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(documents).filePath(
        QStringLiteral("%1 - %2 report card.pdf")
            .arg(windowTitle(), m_configuration.subject(m_state.LChose.toInt()).heading));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save the report card"), suggested,
        QStringLiteral("PDF files (*.pdf)"), nullptr, QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    const bool saved = PrintCardLines(&pdf, lines);
    tell(QStringLiteral("Print"),
         saved ? QStringLiteral("The report card was saved as \"%1\".")
                     .arg(QDir::toNativeSeparators(path))
               : QStringLiteral("The report card could not be saved as \"%1\".")
                     .arg(QDir::toNativeSeparators(path)));
}

void HomeWindow::PrintSetup()
{
    // The printer and settings chosen here serve every later print.
    QPrintDialog dialog(&m_printer, this);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.exec();
}

void HomeWindow::bringUp(QWidget *panel)
{
    panel->move(kStrip.left(), kStrip.bottom() + 1);
    panel->raise();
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
    event->accept();
}

void HomeWindow::changeEvent(QEvent *event)
{
    // A window manager that maximises the window anyway gets it back as it is.
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
    QWidget::changeEvent(event);
}

void HomeWindow::tell(const QString &title, const QString &message)
{
    ask(title, message, 1);
}

bool HomeWindow::ask(const QString &title, const QString &message, int buttons)
{
    return AskPupil(&m_pixmaps, &m_state.PopUpResponse, title, message, buttons,
                    isVisible() ? this : nullptr);
}

void HomeWindow::tick(const QPoint &pointer)
{
    auto over = [&pointer](QWidget *widget) {
        return widget->isVisible() &&
               PointerOver(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()), pointer);
    };
    const int tab = m_state.txtTabPos.toInt();
    for (int n = 1; n <= 4; ++n)
        m_tabs[std::size_t(n - 1)]->setPixmap(
            m_pixmaps.pixmap(TabPicture(n, tab, over(m_tabs[std::size_t(n - 1)]))));
    for (int n = 1; n <= 4; ++n) {
        const ToolbarButtonLook look = HomeToolbarButton(n, tab);
        m_toolbar->button(n)->setVisible(!look.stem.isEmpty());
        if (!look.stem.isEmpty())
            m_toolbar->setButton(n, look.stem, look.caption, look.toolTip);
    }
    m_toolbar->tick(pointer);
    for (const char *name : {"ButTrash", "ButTrash_Yes", "ButTrash_No"}) {
        QLabel *button = m_trash->findChild<QLabel *>(QLatin1String(name));
        button->setPixmap(m_pixmaps.pixmap(TwoStatePicture(
            QStringLiteral("button_off.bmp"), QStringLiteral("button_on.bmp"), over(button))));
    }
    for (int k = 0; k < 5; ++k) {
        for (QLabel *button : {m_firstButtons[std::size_t(k)], m_secondButtons[std::size_t(k)]})
            button->setPixmap(m_pixmaps.pixmap(TwoStatePicture(QStringLiteral("loadbutton_off.bmp"),
                                                               QStringLiteral("loadbutton_on.bmp"),
                                                               over(button))));
    }
    m_skin->tick(pointer);
}

void HomeWindow::OpenWebPage()
{
    // The guide is part of the program; it is written out where the browser
    // can read it.
    const QString guide = FileInFolder(m_folder, QStringLiteral("user-guide.html"));
    if (m_configuration.webAddress.isEmpty()) {
        QFile page(QStringLiteral(":/guide/user-guide.html"));
        if (!page.open(QIODevice::ReadOnly) || !WriteWorkingFile(guide, page.readAll())) {
            tell(QStringLiteral("Quillmark"),
                 QStringLiteral("The user guide could not be written to \"%1\".")
                     .arg(QDir::toNativeSeparators(guide)));
            return;
        }
    }
    OpenWebPageFor(this, AboutLinkAddress(m_configuration.webAddress, guide));
}

void HomeWindow::handleClick(const QString &name)
{
    static const QRegularExpression topic(QStringLiteral("^Topic(\\d+)$"));
    static const QRegularExpression paper(QStringLiteral("^P([1-5])([ab])$"));
    static const QRegularExpression tabName(QStringLiteral("^Tab0([1-4])(lbl)?$"));
    if (auto match = topic.match(name); match.hasMatch())
        ChooseTopic(match.captured(1).toInt());
    else if (auto match = paper.match(name); match.hasMatch())
        OpenPaper(match.captured(1).toInt() - 1, match.captured(2) == QLatin1String("a") ? 1 : 2);
    else if (auto match = tabName.match(name); match.hasMatch())
        ClickTab(match.captured(1).toInt());
    else if (name == QLatin1String("ButTrash") || name == QLatin1String("ButTrashlbl"))
        showTrashStep(true);
    else if (name == QLatin1String("ButTrash_No") || name == QLatin1String("ButTrash_Nolbl"))
        showTrashStep(false);
    else if (name == QLatin1String("ButTrash_Yes") || name == QLatin1String("ButTrash_Yeslbl"))
        eraseResults();
    else if (name == QLatin1String("lbl_QMURL"))
        OpenWebPage();
}

bool HomeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint()) &&
            !watched->objectName().isEmpty()) {
            handleClick(watched->objectName());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmark
