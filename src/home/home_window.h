#pragma once

// The home window: subject tabs, the toolbar, and one panel below them at a
// time (a subject's topics and papers, its report, About, erasing results,
// and the Help tab's pupils and questions, whose commands live in
// help_tab_commands). It owns the configuration, the current subject's
// summary and the shared state, and opens the practice window of the paper
// the pupil picks. Its frame, tabs and panels are made in
// home_window_layout.cpp.

#include "data/product_configuration.h"
#include "home/home_state.h"
#include "results/pupils.h"
#include "results/result_store.h"
#include "shell/graphic_pixmaps.h"
#include "shell/pop_up_dialog.h"

#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;

namespace quillmark {

class AboutPanel;
class HomePanel;
class PracticeWindow;
class PrinterSearch;
class ReportPanel;
class Toolbar;
class TrashPanel;
class PupilsCommands;
class PupilsPanel;
class SetupPanel;
class QuizCommands;
class QuizzesPanel;
class WindowSkin;

class HomeWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HomeWindow(const QString &workingFolder, QWidget *parent = nullptr);
    ~HomeWindow() override;

    // The pupil whose window this is, of the pupils kept in `dataFolder`;
    // `named` when several pupils share the program: the name is then in the
    // title, the report and the report card. Set before startUp.
    void setPupil(const QString &dataFolder, const Pupil &pupil, bool named);

    // Prepares the files and builds the window, open on subject `subject`
    // when it is there (0, or a subject not there: the first). Returns false,
    // after telling the pupil why, when the program cannot start (no
    // configuration, no subject, no result files).
    bool startUp(int subject = 0);
    // Whether the window has been built by startUp.
    bool isStarted() const { return m_started; }

    const HomeState &state() const { return m_state; }
    const ProductConfiguration &configuration() const { return m_configuration; }
    // The practice window that is open, if any.
    PracticeWindow *practiceWindow() const;

signals:
    // The pupil chose, on the Help tab, to practise as another pupil; the
    // open paper, if any, is closed already.
    void pupilChangeRequested(const QString &id);
    // The questions of a teacher's own that are the third subject changed:
    // the window is to be opened afresh for the same pupil.
    void quizzesChanged(int subject);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildFrame();
    void buildTabs();
    void buildPanels();

    // Reads the current subject's summary and shows its topics; false (after
    // telling the pupil) when its marks file cannot be read.
    bool loadSubjectSummary();
    // Reads the current subject's summary again without touching the home
    // panel; false (after telling the pupil) when it cannot be read.
    bool rereadSummary();
    void chooseTopic(int topic);
    void topicChoosing(int firstPaper);
    void openPaper(int row, Attempt attempt);
    void refreshContents();

    void clickTab(int tab);
    void markTab(int tab);
    // The current tab in front, the others behind; each lighter under the pointer.
    void showTabPictures();
    // The toolbar buttons of the tab, with their captions.
    void showToolbar(int tab);
    void clickToolbar(int button);
    // Carries out the command of the current tab and button; false when a
    // subject's results could not be read.
    bool runToolbarCommand();
    void bringUp(QWidget *panel);
    void showReport();
    void printReportCard();
    // Every pupil's card of the subject last on show, for the teacher.
    void printClassReportCards();
    // Whether the open paper may give way to paper `paper` (on its
    // attempt): not when it is that paper, which comes to the front, nor
    // when the pupil keeps a begun paper open.
    bool mayReplaceOpenPaper(int paper, Attempt attempt);
    // True, after telling the pupil to wait, while a question page is being
    // printed on the run's printer.
    bool refuseWhilePagePrints();
    // The run's printer, made on first use.
    QPrinter *printer();
    // The Setup panel: its printer and the pupil's voice for Read to me.
    void buildSetupPanel();
    void showSetup();
    void eraseResults();
    void buildHelpTabCommands();
    // Keeps where the window is, for the next start.
    void keepPlace();
    // Closes the open paper the safe way, keeping its answers; false when it
    // stays open.
    bool closeOpenPaper();
    void showTitle();
    // The About link: the maker's web page, or the user guide.
    void openWebPage();
    void exitProgram();

    void tell(const QString &title, const QString &message);
    QIcon programIcon();

    QString m_folder;
    QString m_dataFolder;
    QString m_pupilId;
    QString m_pupilName; // empty while the program has one pupil
    QString m_cardName;  // the pupil's name, which every report card bears
    GraphicPixmaps m_pixmaps;
    HomeState m_state;
    PupilDialog m_dialog;
    ProductConfiguration m_configuration;
    SubjectSummary m_summary;
    // The run's printer: the report card and the question pages print on
    // it, as chosen in Setup. It outlasts the page viewer (which prints on it
    // in the background), taken down in the destructor.
    std::unique_ptr<QPrinter> m_printer;
    PrinterSearch *m_printerSearch;
    QPointer<PracticeWindow> m_practice;

    WindowSkin *m_skin = nullptr;
    Toolbar *m_toolbar = nullptr;
    bool m_started = false;
    QWidget *m_tabStrip = nullptr;
    QWidget *m_tabRow = nullptr;
    std::array<QLabel *, 4> m_tabs{};
    HomePanel *m_home = nullptr;
    ReportPanel *m_report = nullptr;
    AboutPanel *m_about = nullptr;
    TrashPanel *m_trash = nullptr;
    PupilsPanel *m_pupils = nullptr;
    SetupPanel *m_setup = nullptr;
    QuizzesPanel *m_quizzes = nullptr;
    PupilsCommands *m_pupilsCommands = nullptr;
    QuizCommands *m_quizCommands = nullptr;
};

} // namespace quillmark
