#pragma once

// Contents, the home window: subject tabs, the toolbar, and the panels below
// them (topics and papers, About, erasing results). It runs the start-up,
// owns the configuration, the current subject's summary and the shared state
// that the other windows read.

#include "data/product_configuration.h"
#include "report/report_card.h"
#include "home/home_state.h"
#include "results/result_store.h"
#include "shell/graphic_pixmaps.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <array>

class QIcon;
class QLabel;
class QTimer;

namespace quillmark {

class PracticeWindow;
class ReportPanel;
class Toolbar;
class WindowSkin;
class PercentColumn;

class HomeWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HomeWindow(const QString &workingFolder, QWidget *parent = nullptr);
    ~HomeWindow() override;

    // The start-up sequence. Returns false, after telling the pupil why, when
    // the program cannot start (no configuration, no subject, no result files).
    bool StartUp();

    HomeState &state() { return m_state; }
    const SubjectSummary &summary() const { return m_summary; }
    const ProductConfiguration &configuration() const { return m_configuration; }
    GraphicPixmaps *pixmaps() { return &m_pixmaps; }
    QPrinter *printer() { return &m_printer; }
    const QString &workingFolder() const { return m_folder; }
    // The practice window that is open, if any.
    PracticeWindow *practiceWindow() const;

    // Reads the current subject's summary; false (after telling the pupil)
    // when its marks file cannot be read.
    bool LoadSubjectSummary();
    void ShowTopicEntry(int i);
    void ChooseTopic(int topic);
    void TopicChoosing(int firstPaper);
    void Topicbuttoncolour(int topic);
    void ArrangePaperRows();
    void OpenPaper(int offset, int attempt);
    void RefreshContents();

    void ClickTab(int tab);
    void MarkTab(int tab);
    void ClickToolbar(int button);
    // Carries out the command of the current tab and button; false when a
    // subject's results could not be read.
    bool RunToolbarCommand();
    void ExitProgram();
    // The About link: the maker's web page, or the user guide.
    void OpenWebPage();

    // One hover tick with the pointer in screen coordinates.
    void tick(const QPoint &pointer);

    // Tells the pupil something in the program's own dialog.
    void tell(const QString &title, const QString &message);
    // Asks the pupil; true for the first button ("Yes").
    bool ask(const QString &title, const QString &message, int buttons = 2);

    // The report of the current subject, computed afresh from its files.
    void ShowReport();
    // Prints the current subject's report card on the printer chosen in
    // Setup (or the default one), or offers to save it as PDF.
    void PrintReportCard();
    void PrintSetup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildTabs();
    void buildHomePanel();
    void buildAboutPanel();
    void buildTrashPanel();
    QWidget *makePanel(const QString &name);
    QLabel *makeText(QWidget *parent, const QString &name, const QString &text, const QRect &rect);
    QLabel *makePictureButton(QWidget *parent, const QString &name, const QString &picture,
                              const QString &caption, const QString &captionName, const QPoint &at);
    void bringUp(QWidget *panel);
    void showTrashStep(bool asking, bool fromToolbar = false);
    void eraseResults();
    void handleClick(const QString &name);
    // A label the keyboard and screen readers can use as a button: Enter or
    // Space does what a click does.
    void keyboardButton(QLabel *label, const QString &accessibleName);
    void setUpTitle();
    QIcon ProgramIcon();
    // Reads the current subject's summary again without touching the home
    // panel; false (after telling the pupil) when it cannot be read.
    bool RereadSummary();
    void SaveReportCardAsPdf(const QList<PrintLine> &lines);
    // Makes sure every result file is there and readable before the start
    // goes on; false (after telling the pupil) when the results cannot be kept.
    bool PrepareResultStore();
    // Offers to start a subject whose results are damaged afresh, keeping the
    // damaged files; false when the pupil declines or it cannot be done.
    bool StartSubjectAfresh(int subject, const DataError &damage);

    QString m_folder;
    GraphicPixmaps m_pixmaps;
    HomeState m_state;
    ProductConfiguration m_configuration;
    SubjectSummary m_summary;
    QPrinter m_printer;
    QPointer<PracticeWindow> m_practice;

    WindowSkin *m_skin = nullptr;
    Toolbar *m_toolbar;
    QTimer *m_timer;
    QWidget *m_tabStrip;
    std::array<QLabel *, 4> m_tabs{};
    std::array<QLabel *, 4> m_tabCaptions{};
    QWidget *m_home;
    ReportPanel *m_report;
    QWidget *m_about;
    QWidget *m_trash;
    std::array<QLabel *, 10> m_topics{};
    std::array<QLabel *, 10> m_bullets{};
    QLabel *m_subHeading;
    std::array<QLabel *, 5> m_firstScores{};
    std::array<QLabel *, 5> m_secondScores{};
    std::array<QLabel *, 5> m_firstButtons{};
    std::array<QLabel *, 5> m_secondButtons{};
    PercentColumn *m_percent;
    QLabel *m_programName;
};

} // namespace quillmark
