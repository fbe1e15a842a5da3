// The home window, driven by objectName in a temporary working folder with
// the fixture bank: English (3 topics, 15 papers) and Mathematics (6, 30).

#include "data/keyed_record_file.h"
#include "dialog_answerer.h"
#include "home/home_panel.h"
#include "home/home_rules.h"
#include "home/home_window.h"
#include "home/pupil_picker.h"
#include "home_window_fixture.h"
#include "label_checks.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "practice/voice.h"
#include "results/pupils.h"
#include "results/reading_choice.h"
#include "results/result_files.h"
#include "shell/graphic_pixmaps.h"
#include "shell/web_page_opener.h"
#include "shell/widget_style.h"
#include "test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

// Puts the pointer there as a hand does: the window system tells the
// widgets it left and entered.
void PointerTo(const QPoint &global)
{
    QCursor::setPos(global);
    QCoreApplication::processEvents();
}

// Away from the windows.
const QPoint kNowhere(-200, -200);

} // namespace

class TestHomeWindow : public HomeWindowFixture
{
    Q_OBJECT

private:
    // Whether the label shows that picture of the Graphics folder.
    bool shows(const QString &name, const QString &picture) const
    {
        return label(name)->pixmap().toImage() ==
               GraphicPixmaps(folder()).pixmap(picture).toImage();
    }
    HomePanel *homePanel() const { return m_home->findChild<HomePanel *>("Body_Home"); }
    void click(const QString &name)
    {
        QLabel *target = label(name);
        QVERIFY2(target, qPrintable(name));
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // First-attempt scores of subject 1, by paper index.
    void writeEnglishScores(const QMap<int, QString> &first)
    {
        std::array<QStringList, 6> lists;
        for (auto &list : lists)
            list = QStringList(15);
        lists[4] = lists[5] = QStringList(15, "0");
        for (auto it = first.cbegin(); it != first.cend(); ++it) {
            lists[0][it.key() - 1] = it.value();
            lists[4][it.key() - 1] = "1";
        }
        QVERIFY(SaveSixRecords(lists, kMarksKeys, 15, file(ResultFileKind::Marks, 1)).ok());
    }

private slots:
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        setUpWindowTest();
    }
    void cleanup()
    {
        m_home.reset();
        QCOMPARE(m_dialogs->pending(), 0);
        m_dialogs.reset();
    }

    void firstStartCreatesEveryResultFile();
    void leftoverWorkingFilesAreRemoved();
    void missingFileLeavesTheOtherSubject();
    void tabsFollowTheConfiguration();
    void switchingSubjects();
    void topicShowsItsPapersAndScores();
    void secondAttemptOfferedUpTo99();
    void openingAPaperRecordsTheChoice();
    void paperKeptOpenStaysTheChoice();
    void trashAsksThenErases();
    void helpTabKeepsTheSubject();
    void buttonsLightUnderThePointer_data();
    void buttonsLightUnderThePointer();
    void unreadableSubjectKeepsThePupilWhereTheyWere();
    void failedEraseIsToldNotConfirmed();
    void onlyThePanelOnShowIsThere();
    void screenReaderKnowsTabsTopicsAndLink();
    void windowOpensOnTheChosenTopic();
    void darkDesktopThemeLeavesTextReadable();
    void windowKeepsItsSize();
    void userGuideOpensWithoutABrowser();
    void severalPupilsChooseAndAreNamed();
    void aClassOfPupilsFitsTheScreen();
    void noBrowserSaysTheGuideNeedsNone();
    void topicRowsKeepApart_data();
    void topicRowsKeepApart();
    void headingFitsAboveTheFirstPaper_data();
    void headingFitsAboveTheFirstPaper();
    void chosenTopicReadsClearly();
    void toolbarButtonsCloseUp_data();
    void toolbarButtonsCloseUp();
    void windowPlace_data();
    void windowPlace();
    void windowCentredThenWhereClosed();
    void paperInProgressIsShown_data();
    void paperInProgressIsShown();
    void wordsAsLargeAsOnAPaper();
    void setupKeepsThePupilsVoice();
    void closingABegunPaperShowsItInProgress();
    void aTabClickedKeepsTheFocusInTheWindow();
};

void TestHomeWindow::firstStartCreatesEveryResultFile()
{
    start();
    for (int subject : {1, 2}) {
        for (ResultFileKind kind : kAllResultFiles)
            QVERIFY(QFile::exists(file(kind, subject)));
    }
    QCOMPARE(m_home->objectName(), "Contents");
    QCOMPARE(m_home->size(), QSize(405, 492));
    QCOMPARE(m_home->state().subject, 1);
    QCOMPARE(m_home->state().productCode, "QT");
    QCOMPARE(m_home->state().paperCount, 15);
    QCOMPARE(m_home->state().topicFirstPaper, 1);
    QCOMPARE(m_home->state().paperNumber, 0);
    QCOMPARE(label("Title")->text(), "Quillmark Test Papers");
    QCOMPARE(label("SubH1")->text(), "Grammar");
    QVERIFY(QFile::exists(QDir(folder()).filePath("Graphics/pencil.ico")));
    QVERIFY(!QFile::exists(QDir(folder()).filePath("temptext30000.txt")));
}

void TestHomeWindow::leftoverWorkingFilesAreRemoved()
{
    // An earlier run that was killed with a paper open.
    MakeFixtureStore(folder());
    for (const char *name : {"temppaper15001.mht", "temptext.txt", "temppaper25002.mht.Ab12Cd"})
        WriteBytes(QDir(folder()).filePath(name), "left");
    const QByteArray answers = ReadBytes(file(ResultFileKind::FirstAnswers, 1));
    start();
    QCOMPARE(QDir(folder()).entryList({"temp*"}, QDir::Files), QStringList());
    QCOMPARE(ReadBytes(file(ResultFileKind::FirstAnswers, 1)), answers);
}

// A file missing in Mathematics once reset English too.
void TestHomeWindow::missingFileLeavesTheOtherSubject()
{
    MakeFixtureStore(folder());
    writeEnglishScores({{1, "85"}});
    const QByteArray english = ReadBytes(file(ResultFileKind::Marks, 1));
    QVERIFY(QFile::remove(file(ResultFileKind::Marks, 2)));
    m_dialogs->answer({true});
    start();
    QVERIFY(m_dialogs->last().contains("Mathematics has been started afresh"));
    QCOMPARE(ReadBytes(file(ResultFileKind::Marks, 1)), english);
    QCOMPARE(label("MSA1")->text(), "85");
}

void TestHomeWindow::tabsFollowTheConfiguration()
{
    ProductConfiguration onlyMaths;
    onlyMaths.subject(2).heading = "Mathematics";
    QCOMPARE(FirstExistingSubject(onlyMaths), 2);
    QCOMPARE(TabLefts(onlyMaths), (std::array<int, 4>{-1470, 2, -1470, 1468}));

    start();
    QCOMPARE(TabLefts(m_home->configuration()), (std::array<int, 4>{2, 1468, -1470, 2934}));
    QCOMPARE(label("Tab01lbl")->text(), "English");
    QCOMPARE(label("Tab02")->toolTip(), "Load Mathematics Module");
    QCOMPARE(label("Tab04lbl")->text(), "Help");
    QVERIFY(label("Tab03")->isHidden()); // no third subject: its tab is out of sight
    QVERIFY(!label("Tab04")->isHidden());
    QVERIFY(label("Tab02")->x() > label("Tab01")->x());
}

void TestHomeWindow::switchingSubjects()
{
    start();
    int visible = 0;
    for (int i = 1; i <= 10; ++i)
        visible += label(QStringLiteral("Topic%1").arg(i))->isVisible();
    QCOMPARE(visible, 3);
    click("Topic2");
    QCOMPARE(m_home->state().topicFirstPaper, 6);

    click("Tab02lbl");
    QCOMPARE(m_home->state().subject, 2);
    QCOMPARE(m_home->state().paperCount, 30);
    QCOMPARE(m_home->state().topicFirstPaper, 1); // topic 1 again
    visible = 0;
    for (int i = 1; i <= 10; ++i)
        visible += label(QStringLiteral("Topic%1").arg(i))->isVisible();
    QCOMPARE(visible, 6);
    QCOMPARE(label("Topic6")->text(), "Time and Money");
    QCOMPARE(label("SubH1")->text(), "Addition and Subtraction within 20");
}

void TestHomeWindow::topicShowsItsPapersAndScores()
{
    MakeFixtureStore(folder());
    writeEnglishScores({{11, "85"}, {13, "87.5"}, {1, "40"}});
    start();
    click("Topic3");
    QCOMPARE(label("SubH1")->text(), "Grammar Cloze");
    QCOMPARE(m_home->state().paperListHeading, "Grammar Cloze");
    QCOMPARE(m_home->state().topicFirstPaper, 11);
    QCOMPARE(label("MSA1")->text(), "85");
    QCOMPARE(label("MSA2")->text(), QString());
    QCOMPARE(label("MSA3")->text(), "87.5");
    QVERIFY(label("MSA1")->x() < label("MSA2")->x()); // empty labels cover the "%"

    // In the pupil's own locale: a decimal comma where the desktop writes one.
    const QLocale before;
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    click("Topic1");
    click("Topic3");
    QCOMPARE(label("MSA3")->text(), "87,5");
}

void TestHomeWindow::secondAttemptOfferedUpTo99()
{
    MakeFixtureStore(folder());
    writeEnglishScores({{1, "100"}, {2, "99"}, {4, "99.5"}});
    start();
    QVERIFY(!label("P1b")->isVisible());
    QVERIFY(label("P2b")->isVisible());
    QVERIFY(!label("P3b")->isVisible()); // not marked
    QVERIFY(!label("P4b")->isVisible());
    for (int k = 1; k <= 5; ++k)
        QVERIFY(label(QStringLiteral("P%1a").arg(k))->isVisible());
    QCOMPARE(label("MSA1")->text(), "100");
    QCOMPARE(label("P2a")->toolTip(), "Load paper 2");
    QCOMPARE(label("P2b")->toolTip(), "Try paper 2 again");
}

void TestHomeWindow::openingAPaperRecordsTheChoice()
{
    MakeFixtureStore(folder());
    writeEnglishScores({{7, "50"}});
    start();
    click("Topic2");
    click("P2b");
    QCOMPARE(m_home->state().paperNumber, 107);
    QCOMPARE(m_home->state().attempt, Attempt::Second);
    QPointer<PracticeWindow> second = m_home->practiceWindow();
    QVERIFY(second);
    QCOMPARE(second->objectName(), "Test2");
    QCOMPARE(second->windowTitle(), "Vocabulary - Paper 2");

    m_dialogs->answer({true}); // the open paper gives way, and closes first
    click("P5a");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QCOMPARE(m_home->state().paperNumber, 110);
    QCOMPARE(m_home->state().attempt, Attempt::First);
    QVERIFY(m_home->practiceWindow() != second);
    QCOMPARE(m_home->practiceWindow()->objectName(), "Test1");
    QTRY_VERIFY(!second);
}

// The pupil keeps a paper open whose answers cannot be saved: the paper
// asked for instead is not opened, and the choice stays the open paper's.
void TestHomeWindow::paperKeptOpenStaysTheChoice()
{
    MakeFixtureStore(folder());
    writeEnglishScores({{7, "50"}});
    start();
    click("Topic2");
    click("P2b");
    QPointer<PracticeWindow> open = m_home->practiceWindow();
    QVERIFY(open);
    const QString answers = file(ResultFileKind::SecondAnswers, 1);
    QVERIFY(QFile::remove(answers));
    QVERIFY(QDir().mkdir(answers)); // a folder where the file should be

    m_dialogs->answer({true, false}); // it may give way; "Close the paper anyway?" No
    click("P5a");
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QVERIFY(m_dialogs->last().contains("Close the paper anyway?"));
    QCOMPARE(m_home->practiceWindow(), open.data());
    QCOMPARE(m_home->state().paperNumber, 107);
    QCOMPARE(m_home->state().attempt, Attempt::Second);
    QVERIFY(QDir().rmdir(answers));
}

void TestHomeWindow::trashAsksThenErases()
{
    MakeFixtureStore(folder());
    writeEnglishScores({{1, "85"}});
    start();
    click("Tab04");
    click("ToolBar02"); // "Trash" on the help tab
    QVERIFY(label("ButTrash")->isVisible());
    QVERIFY(label("Trashlbl1")->isVisible());
    QVERIFY(!label("ButTrash_Yes")->isVisible());

    click("ButTrashlbl");
    QVERIFY(!label("ButTrash")->isVisible());
    QVERIFY(label("Trashlbl2")->isVisible());
    click("ButTrash_No");
    QVERIFY(label("ButTrash")->isVisible());
    QVERIFY(!label("Trashlbl2")->isVisible());
    QCOMPARE(ReadRecordLine(file(ResultFileKind::Marks, 1), "FSE").value(),
             "#FSE#>85" + QString(14, '>'));

    click("ButTrash");
    QVERIFY(label("ButTrash_Yes")->x() < label("ButTrash_No")->x()); // as in every message
    const QByteArray marks = ReadBytes(file(ResultFileKind::Marks, 1));
    m_dialogs->answer({true});
    click("ButTrash_Yes");
    QVERIFY(label("Trashlbl3")->isVisible());
    QVERIFY(!label("ButTrash")->isVisible());
    QVERIFY(!label("ButTrash_Yes")->isVisible());
    QCOMPARE(ReadBytes(file(ResultFileKind::Marks, 1)), ResourceBytes(30111));
    QCOMPARE(ReadBytes(file(ResultFileKind::Trend, 2)), ResourceBytes(30126));
    // A copy is kept where the message says, so a mistaken erase can be undone.
    const QStringList kept = QDir(QDir(folder()).filePath("previous-results"))
                                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(kept.size(), 1);
    const QString keptIn = QDir(folder()).filePath("previous-results/" + kept.first());
    QVERIFY(m_dialogs->last().contains(QDir::toNativeSeparators(keptIn)));
    QCOMPARE(ReadBytes(QDir(keptIn).filePath("marks1QT.txt")), marks);

    click("Tab01"); // back to the subject: its home panel, with no scores
    QCOMPARE(label("MSA1")->text(), QString());
    QVERIFY(!label("P1b")->isVisible());
}

void TestHomeWindow::helpTabKeepsTheSubject()
{
    PointerTo(kNowhere);
    start();
    click("Tab02");
    click("Tab04lbl");
    QCOMPARE(m_home->state().tab, 4);
    QCOMPARE(m_home->state().subject, 2);
    // The tab in front and the toolbar's pictures follow at once.
    QVERIFY(shows("Tab04", "tabs_front_off.bmp"));
    QVERIFY(shows("Tab02", "tabs_back_off.bmp"));
    QVERIFY(shows("ToolBar01", "about_off.bmp"));
    QCOMPARE(label("lblTB01")->text(), "About");
    QCOMPARE(label("ToolBar01")->toolTip(), "About Quillmark");
    QCOMPARE(label("lblTB03")->text(), "Pupils");
    QCOMPARE(label("lblTB04")->text(), "Close"); // where it is on every tab
    QCOMPARE(label("lblTB05")->text(), "Setup");
    QVERIFY(m_home->findChild<QWidget *>("Body_About")->isVisible());

    click("Tab02");
    QVERIFY(shows("Tab02", "tabs_front_off.bmp"));
    QVERIFY(shows("Tab04", "tabs_back_off.bmp"));
    QVERIFY(shows("ToolBar01", "home_off.bmp"));
    QCOMPARE(label("lblTB01")->text(), "Home");
    QCOMPARE(label("ToolBar04")->toolTip(), "Close program");
    QCOMPARE(m_home->state().subject, 2);
}

void TestHomeWindow::buttonsLightUnderThePointer_data()
{
    QTest::addColumn<QStringList>("clicksFirst");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("off");
    QTest::addColumn<QString>("on");
    // clang-format off
    QTest::newRow("tab in front") << QStringList() << "Tab01" << "tabs_front_off.bmp" << "tabs_front_on.bmp";
    QTest::newRow("tab behind") << QStringList() << "Tab02" << "tabs_back_off.bmp" << "tabs_back_on.bmp";
    QTest::newRow("toolbar") << QStringList() << "ToolBar02" << "report_off.bmp" << "report_on.bmp";
    QTest::newRow("paper") << QStringList() << "P1a" << "loadbutton_off.bmp" << "loadbutton_on.bmp";
    QTest::newRow("close") << QStringList() << "imgProgClose" << "prog_blueoff_close.bmp" << "prog_blue_close.bmp";
    QTest::newRow("minimise") << QStringList() << "imgProgMin" << "prog_blueoff_min.bmp" << "prog_blue_min.bmp";
    QTest::newRow("erase") << QStringList{"Tab04", "ToolBar02"} << "ButTrash" << "button_off.bmp" << "button_on.bmp";
    QTest::newRow("erase: yes") << QStringList{"Tab04", "ToolBar02", "ButTrash"} << "ButTrash_Yes" << "button_off.bmp" << "button_on.bmp";
    // clang-format on
}

// Each kind of button lights up as the pointer comes onto it (a caption
// laid on it included) and goes dark as it leaves, the window at once.
void TestHomeWindow::buttonsLightUnderThePointer()
{
    QFETCH(QStringList, clicksFirst);
    QFETCH(QString, button);
    QFETCH(QString, off);
    QFETCH(QString, on);
    PointerTo(kNowhere);
    start();
    m_home->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
    for (const QString &name : clicksFirst)
        click(name);
    QVERIFY(shows(button, off));
    PointerTo(label(button)->mapToGlobal(label(button)->rect().center()));
    QVERIFY(shows(button, on));
    PointerTo(kNowhere);
    QVERIFY(shows(button, off));
}

void TestHomeWindow::unreadableSubjectKeepsThePupilWhereTheyWere()
{
    start();
    click("Topic2");
    WriteBytes(file(ResultFileKind::Marks, 2), "damaged\r\n");
    m_dialogs->answer({true});
    click("Tab02");
    QVERIFY(m_dialogs->last().contains("marks2QT.txt"));
    QCOMPARE(m_home->state().subject, 1);
    QCOMPARE(m_home->state().tab, 1);
    QCOMPARE(m_home->state().paperCount, 15);
    QCOMPARE(label("Topic1")->text(), "Grammar");
}

void TestHomeWindow::failedEraseIsToldNotConfirmed()
{
    start();
    click("Tab04");
    click("ToolBar02");
    // Nowhere to keep a copy: a file where its folder would be made.
    const QString kept = QDir(folder()).filePath("previous-results");
    WriteBytes(kept, "a parent's own file");
    click("ButTrash");
    m_dialogs->answer({true});
    click("ButTrash_Yes");
    QVERIFY(m_dialogs->last().contains("previous-results"));
    QVERIFY(!label("Trashlbl3")->isVisible());
    QVERIFY(label("ButTrash")->isVisible()); // the pupil may try again
    QVERIFY(QFile::remove(kept));

    click("ToolBar01"); // About, then Trash again: the first step, no old confirmation
    click("ToolBar02");
    QVERIFY(label("ButTrash")->isVisible());
    QVERIFY(!label("Trashlbl3")->isVisible());
}

// The panels under the tabs take turns: the others are hidden, so Tab never
// reaches a control the pupil cannot see, such as "Erase all past results".
void TestHomeWindow::onlyThePanelOnShowIsThere()
{
    start();
    m_home->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
    const QStringList panels{"Body_Home", "Body_Report", "Body_About", "Body_Trash"};
    auto onShow = [this, &panels] {
        QStringList shown;
        for (const QString &name : panels)
            if (m_home->findChild<QWidget *>(name)->isVisible())
                shown << name;
        return shown;
    };
    auto reachedByTab = [this] {
        QStringList reached;
        for (int i = 0; i < 60; ++i) {
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : m_home.get(), Qt::Key_Tab);
            focus = QApplication::focusWidget();
            if (focus && !focus->isVisible())
                return QStringList{"hidden " + focus->objectName()};
            if (focus && !reached.contains(focus->objectName()))
                reached << focus->objectName();
        }
        return reached;
    };
    QCOMPARE(onShow(), QStringList{"Body_Home"});
    QStringList reached = reachedByTab();
    QVERIFY2(reached.contains("P1a"), qPrintable(reached.join(' ')));
    QVERIFY(!reached.contains("ButTrash") && !reached.contains("lbl_QMURL") &&
            !reached.contains("RCBar1"));

    click("ToolBar02"); // the report
    QCOMPARE(onShow(), QStringList{"Body_Report"});
    reached = reachedByTab();
    QVERIFY2(reached.contains("RCBar2"), qPrintable(reached.join(' ')));
    QVERIFY(!reached.contains("P1a") && !reached.contains("Topic1"));

    click("Tab04");
    QCOMPARE(onShow(), QStringList{"Body_About"});
    click("ToolBar02"); // Trash
    QCOMPARE(onShow(), QStringList{"Body_Trash"});
    reached = reachedByTab();
    QVERIFY2(reached.contains("ButTrash"), qPrintable(reached.join(' ')));
    QVERIFY(!reached.contains("lbl_QMURL") && !reached.contains("P1a"));
}

void TestHomeWindow::screenReaderKnowsTabsTopicsAndLink()
{
    start();
    auto accessible = [this](const QString &name) {
        return QAccessible::queryAccessibleInterface(m_home->findChild<QWidget *>(name));
    };
    click("Topic2");
    QCOMPARE(accessible("Tab01")->role(), QAccessible::PageTab);
    QCOMPARE(accessible("Tab01")->text(QAccessible::Name), "English");
    QVERIFY(accessible("Tab01")->state().selected);
    QVERIFY(!accessible("Tab02")->state().selected);
    QCOMPARE(accessible("Topic2")->role(), QAccessible::ListItem);
    QCOMPARE(accessible("Topic2")->text(QAccessible::Name), "Vocabulary");
    QVERIFY(accessible("Topic2")->state().selected);
    QVERIFY(!accessible("Topic1")->state().selected);
    // The topics on show are the items of a list, and say where they stand
    // rather than what to click.
    int shown = 0;
    for (int n = 1; n <= 10; ++n)
        shown += !m_home->findChild<QWidget *>(QStringLiteral("Topic%1").arg(n))->isHidden();
    QVERIFY(shown >= 2 && shown < 10);
    QAccessibleInterface *topics = accessible("Topic2")->parent();
    QCOMPARE(topics->role(), QAccessible::List);
    QCOMPARE(topics->childCount(), shown);
    QCOMPARE(topics->indexOfChild(accessible("Topic2")), 1);
    QCOMPARE(topics->child(1)->object(), m_home->findChild<QObject *>("Topic2"));
    QCOMPARE(accessible("Topic2")->text(QAccessible::Description),
             QStringLiteral("Topic 2 of %1").arg(shown));
    QAccessibleInterface *tabs = accessible("Tab01")->parent();
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    QCOMPARE(tabs->indexOfChild(accessible("Tab04")), tabs->childCount() - 1);

    click("Tab04");
    QVERIFY(accessible("Tab04")->state().selected);
    QVERIFY(!accessible("Tab01")->state().selected);
    QCOMPARE(accessible("lbl_QMURL")->role(), QAccessible::Link);
    QVERIFY(accessible("lbl_QMURL")
                ->actionInterface()
                ->actionNames()
                .contains(QAccessibleActionInterface::pressAction()));
}

// The first key a pupil presses reaches the chosen topic, never a button of
// the title bar: Space there chooses the topic again and the window stays.
void TestHomeWindow::windowOpensOnTheChosenTopic()
{
    start();
    m_home->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
    QCOMPARE(QApplication::focusWidget(), m_home->findChild<QWidget *>("Topic1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!m_home->isMinimized());
    QCOMPARE(m_home->state().topicFirstPaper, 1);
    QVERIFY(!m_home->practiceWindow());
}

// A dark theme of the desktop gives white text; the windows are drawn from
// light pictures and keep their own dark text on light grounds.
void TestHomeWindow::darkDesktopThemeLeavesTextReadable()
{
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(0x20, 0x20, 0x20));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    QApplication::setPalette(dark);
    auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
    MakeFixtureStore(folder());
    writeEnglishScores({{1, "85"}});
    start();
    for (const char *name : {"Tab01lbl", "Topic2", "SubH1", "LblP1", "MSA1", "lblTB01"}) {
        const QColor text = label(name)->palette().color(QPalette::WindowText);
        QVERIFY2(text.lightness() < 80, name);
    }
    click("P2a");
    PracticeWindow *paper = m_home->practiceWindow();
    QVERIFY(paper);
    for (const char *name : {"lblAnsweredQ", "lblTB01", "TxtRemlbl", "lblDate"}) {
        const QColor text = paper->findChild<QLabel *>(name)->palette().color(QPalette::WindowText);
        QVERIFY2(text.lightness() < 80, name);
    }
    auto *box = paper->findChild<QWidget *>("FA1");
    QVERIFY(box->palette().color(QPalette::Text).lightness() < 80);
    QVERIFY(box->palette().color(QPalette::Base).lightness() > 200);
}

void TestHomeWindow::windowKeepsItsSize()
{
    start();
    // The window manager is told the one size the window has.
    QCOMPARE(m_home->minimumSize(), QSize(405, 492));
    QCOMPARE(m_home->maximumSize(), QSize(405, 492));
    QVERIFY(QTest::qWaitForWindowExposed(m_home.get()));
    QCOMPARE(m_home->windowHandle()->minimumSize(), m_home->windowHandle()->maximumSize());
    m_home->showMaximized();
    QTRY_VERIFY(!m_home->isMaximized());
    QCOMPARE(m_home->size(), QSize(405, 492));
    QLabel *close = label("imgProgClose");
    QVERIFY(close->geometry().right() < m_home->width());
    QCOMPARE(m_home->windowTitle(), "Quillmark Test Papers");
}

// The bank names no web page of its own: the About panel's link is the user
// guide, which opens in a window of the program, from the copy installed with
// it, on a desktop that has no web browser at all.
void TestHomeWindow::userGuideOpensWithoutABrowser()
{
    QTemporaryDir desktop;
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME"), configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", desktop.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", desktop.filePath("config").toLocal8Bit());
    auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("XDG_CONFIG_HOME", configHome);
    });

    start();
    click("Tab04");
    QCOMPARE(label("lbl_QMURL")->text(), "Quillmark Practice Papers user guide");
    QVERIFY(!m_home->findChild<QLabel *>("lbl_Guide"));
    QString told;
    QTimer answering;
    connect(&answering, &QTimer::timeout, this, [&told] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    answering.start(10);
    click("lbl_QMURL");
    auto *guide = m_home->findChild<QWidget *>("UserGuide");
    QVERIFY(guide);
    QVERIFY(guide->isWindow() && guide->isVisible());
    auto *viewer = guide->findChild<PageViewer *>();
    QVERIFY(viewer);
    QString read;
    connect(viewer, &PageViewer::pageTextRead, this, [&read](const QString &text) { read = text; });
    QTRY_VERIFY_WITH_TIMEOUT(read.contains("Quillmark Practice Papers"), 20000);
    QCOMPARE(viewer->message(), QString());
    QVERIFY(told.isEmpty());
    // Nothing is written into the pupil's folder for it.
    QVERIFY(!QFile::exists(QDir(folder()).filePath("user-guide.html")));

    // A second click brings the same window back; Escape closes it.
    click("lbl_QMURL");
    QCOMPARE(m_home->findChildren<QWidget *>("UserGuide").size(), 1);
    QPointer<QWidget> closing(guide);
    // Where the reader's keys go: into the page.
    viewer->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() && guide->isAncestorOf(QApplication::focusWidget()) &&
                QApplication::focusWidget() != guide);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!closing);
}

// With several pupils, the start asks who is practising, from the keyboard
// as with the mouse, and the chosen pupil is named in the title and the
// report.
void TestHomeWindow::aClassOfPupilsFitsTheScreen()
{
    QList<Pupil> pupils;
    for (int n = 1; n <= 30; ++n)
        pupils << Pupil{QStringLiteral("pupil-%1").arg(n), QStringLiteral("Pupil %1").arg(n)};
    QTimer::singleShot(0, this, [] {
        QWidget *picker = QApplication::activeModalWidget();
        QVERIFY(picker && picker->objectName() == "PupilPicker");
        QVERIFY(picker->screen()->availableGeometry().contains(picker->frameGeometry()));
        // Tab to the last pupil: scrolled into view, and chosen with Enter.
        const QList<QPushButton *> buttons = picker->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 30);
        buttons.first()->setFocus();
        for (int n = 1; n < 30; ++n)
            QTest::keyClick(picker->focusWidget(), Qt::Key_Tab);
        QPushButton *last = buttons.last();
        QCOMPARE(picker->focusWidget(), last);
        const QWidget *viewport = picker->findChild<QScrollArea *>("PupilButtons")->viewport();
        QVERIFY(viewport->rect().contains(QRect(last->mapTo(viewport, QPoint()), last->size())));
        QTest::keyClick(last, Qt::Key_Return);
    });
    const std::optional<Pupil> chosen = ChoosePupil(pupils);
    QVERIFY(chosen.has_value());
    QCOMPARE(chosen->id, "pupil-30");
}

void TestHomeWindow::severalPupilsChooseAndAreNamed()
{
    const QList<Pupil> pupils{{"pupil-1", "Amara"}, {"pupil-2", "Kwame & Lily"}};
    QStringList buttons;
    QTimer::singleShot(0, this, [&buttons] {
        QWidget *picker = QApplication::activeModalWidget();
        QVERIFY(picker && picker->objectName() == "PupilPicker");
        QCOMPARE(picker->accessibleName(), "Who is practising today?");
        for (const QPushButton *button : picker->findChildren<QPushButton *>())
            buttons << button->accessibleName() + ":" + button->text();
        QPushButton *first = picker->findChildren<QPushButton *>().value(0);
        QVERIFY(first);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(picker->focusWidget() != first);
        QTest::keyClick(picker->focusWidget(), Qt::Key_Return);
    });
    const std::optional<Pupil> chosen = ChoosePupil(pupils);
    QCOMPARE(buttons, (QStringList{"Amara:Amara", "Kwame & Lily:Kwame && Lily"}));
    QVERIFY(chosen.has_value());
    QCOMPARE(chosen->id, "pupil-2");

    QTemporaryDir data;
    QVERIFY(SettlePupils(data.path(), "Amara").ok());
    QCOMPARE(AddPupil(data.path(), "Kwame & Lily").value(), chosen.value());
    m_home = std::make_unique<HomeWindow>(folder());
    m_home->setPupil(data.path(), chosen.value(), true);
    QVERIFY(m_home->startUp());
    m_home->show();
    QCOMPARE(m_home->windowTitle(), "Quillmark Test Papers \u2013 Kwame & Lily");
    click("ToolBar02"); // Report
    QCOMPARE(label("lblRCBar1")->text(), "Overall Results for Kwame & Lily");

    // The Help tab's pupils: the one practising marked.
    click("Tab04");
    QCOMPARE(label("lblTB03")->text(), "Pupils");
    click("ToolBar03");
    QVERIFY(m_home->findChild<QWidget *>("Body_Pupils")->isVisible());
    auto *list = m_home->findChild<QListWidget *>("PupilsList");
    auto *name = m_home->findChild<QLineEdit *>("PupilName");
    auto listed = [list] {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    };
    QCOMPARE(listed(), (QStringList{"Amara", "Kwame & Lily (practising now)"}));

    // Added by typing the name and Enter; a name taken is refused.
    m_dialogs->answer({true, true});
    name->setText("Zoë");
    QTest::keyClick(name, Qt::Key_Return);
    name->setText("zoë");
    click("ButPupilAdd");
    QCOMPARE(m_dialogs->seen().value(0),
             "Pupils: Zoë can practise now. When Quillmark starts, it asks who is practising.");
    QVERIFY(m_dialogs->seen().value(1).contains("There is already a pupil called \"Zoë\""));
    QCOMPARE(listed().size(), 3);

    // Renamed, the pupil practising too: the title follows.
    list->setCurrentRow(1);
    name->setText("Kwame");
    click("ButPupilRename");
    QCOMPARE(m_home->windowTitle(), "Quillmark Test Papers \u2013 Kwame");

    // Removing asks twice; the pupil practising cannot be removed.
    m_dialogs->answer({true});
    click("ButPupilRemove");
    QCOMPARE(m_dialogs->last(), "Pupils: Kwame is practising now. Change to another pupil first.");
    m_dialogs->answer({true, true, true});
    list->setCurrentRow(2);
    click("ButPupilRemove");
    QVERIFY(m_dialogs->last().startsWith("Pupils: Zoë has been removed."));
    QCOMPARE(listed(), (QStringList{"Amara", "Kwame (practising now)"}));

    // Changing pupil asks the run to open the other pupil's window.
    QSignalSpy change(m_home.get(), &HomeWindow::pupilChangeRequested);
    list->setCurrentRow(0);
    click("ButPupilChange");
    QCOMPARE(change.size(), 1);
    QCOMPARE(change.first().first().toString(), "pupil-1");
    QCOMPARE(m_dialogs->pending(), 0);
}

// Where the product names a web page and the desktop has no browser, the
// message says where the guide is, which needs none.
void TestHomeWindow::noBrowserSaysTheGuideNeedsNone()
{
    start();
    QString told;
    QTimer answering;
    connect(&answering, &QTimer::timeout, this, [&told] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            told = box->windowTitle() + ": " + box->text();
            box->accept();
        }
    });
    answering.start(10);
    BrowserLauncher none;
    none.findBrowser = [](const std::function<void(bool)> &answer) { answer(false); };
    none.open = [](const QUrl &) { return false; };
    OpenWebPageFor(m_home.get(), MakersPageAddress("www.example.org/practice/"),
                   "The user guide needs no browser.", none);
    QTRY_COMPARE_WITH_TIMEOUT(told,
                              "Browser Not Found: Could not find associated Browser\n\n"
                              "The user guide needs no browser.",
                              10000);
}

void TestHomeWindow::topicRowsKeepApart_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("names"); // none: the subject's own
    // clang-format off
    QTest::newRow("English") << "Tab01" << QStringList();
    QTest::newRow("Mathematics, as in the product's bank") << "Tab02" << QStringList();
    QTest::newRow("ten two-line names") << "Tab01" << QStringList(10, "Addition and Subtraction within 100");
    // clang-format on
}

// Each name whole in its row, and clear space between the rows, so the
// chosen topic's grey never reaches the next name.
void TestHomeWindow::topicRowsKeepApart()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, names);
    start();
    click(tab);
    if (!names.isEmpty())
        homePanel()->showTopics(names, int(names.size()));
    const QRect panel = homePanel()->rect();
    QRect above;
    int shown = 0;
    for (int i = 1; i <= 10 && label(QStringLiteral("Topic%1").arg(i))->isVisible(); ++i) {
        ++shown;
        click(QStringLiteral("Topic%1").arg(i));
        QLabel *topic = label(QStringLiteral("Topic%1").arg(i));
        const QRect row = topic->geometry();
        const QByteArray what =
            QStringLiteral("topic %1 at %2..%3").arg(i).arg(row.top()).arg(row.bottom()).toUtf8();
        QVERIFY2(topic->heightForWidth(row.width()) <= row.height(), what);
        QVERIFY2(panel.contains(row), what);
        const int bullet = label(QStringLiteral("Bullet%1").arg(i))->geometry().center().y();
        QVERIFY2(bullet > row.top() && bullet < row.bottom(), what);
        if (i > 1)
            QVERIFY2(row.top() - above.bottom() - 1 >= 3, what);
        above = row;
    }
    QCOMPARE(shown, names.isEmpty()
                        ? m_home->configuration().subject(tab.right(1).toInt()).topicCount
                        : int(names.size()));
}

void TestHomeWindow::headingFitsAboveTheFirstPaper_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    // clang-format off
    QTest::newRow("one line") << "Grammar" << true;
    QTest::newRow("two lines") << "Addition and Subtraction within 100" << true;
    QTest::newRow("more than two lines") << "Addition and Subtraction of Numbers up to One Hundred, with and without Regrouping" << false;
    // clang-format on
}

// The heading keeps the size of the paper names under it, and space above them.
void TestHomeWindow::headingFitsAboveTheFirstPaper()
{
    QFETCH(QString, name);
    QFETCH(bool, whole);
    start();
    homePanel()->showHeading(name);
    QLabel *heading = label("SubH1");
    QLabel *paper = label("LblP1");
    QVERIFY(heading->heightForWidth(heading->width()) <= heading->height());
    QVERIFY2(paper->y() - heading->geometry().bottom() - 1 >= 2,
             qPrintable(
                 QStringLiteral("%1 above %2").arg(heading->geometry().bottom()).arg(paper->y())));
    QVERIFY(heading->font().pointSizeF() >= paper->font().pointSizeF());
    QCOMPARE(heading->text() == name, whole);
    // A name cut short ends in "…", and the tooltip has all of it.
    QCOMPARE(heading->toolTip(), whole ? QString() : name);
    QCOMPARE(heading->text().endsWith(QChar(0x2026)), !whole);
}

// A child reads the home window as easily as a paper: on every tab and
// panel, no words smaller than the practice window's labels, and all of them
// whole. The toolbar's captions are the practice window's own.
void TestHomeWindow::wordsAsLargeAsOnAPaper()
{
    // A pupil of the family's, so that the Pupils panel has its list.
    const QString data = m_dir->filePath("data");
    const QString pupil = PupilFolder(data, "pupil-1");
    QVERIFY(QDir().mkpath(pupil));
    MakeFixtureStore(pupil);
    QVERIFY(SettlePupils(data, "Ann").ok());
    m_home = std::make_unique<HomeWindow>(pupil);
    m_home->setPupil(data, Pupil{"pupil-1", "Ann"}, true);
    QVERIFY(m_home->startUp());
    m_home->show();
    const int least = QFontInfo(InterfaceFont(9)).pixelSize();
    QStringList faults;
    auto look = [&](const QString &where) {
        for (QLabel *shown : m_home->findChildren<QLabel *>()) {
            if (!shown->isVisible() || shown->text().isEmpty() ||
                shown->objectName().startsWith("lblTB"))
                continue;
            const int pixels = QFontInfo(shown->font()).pixelSize();
            if (pixels < least)
                faults
                    << QStringLiteral("%1: \"%2\" at %3 px").arg(where, shown->text()).arg(pixels);
            if (const QString why = WhyNotWhole(shown); !why.isEmpty())
                faults << where + ": " + why;
        }
    };
    look("home");
    click("ToolBar02");
    for (const char *page : {"RCBar1", "RCBar2", "RCBar3"}) {
        click(page);
        look(page);
    }
    click("Tab04");
    for (const char *panel : {"ToolBar01", "ToolBar02", "ToolBar03", "ToolBar05", "ToolBar06"}) {
        click(panel);
        look(panel);
    }
    for (const QString &fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), "the words above are too small or cut");
}

// Setup: the printer, and the voice and speed Read to me uses for the pupil
// practising, kept in the pupil's folder and tried out at once.
void TestHomeWindow::setupKeepsThePupilsVoice()
{
    QStringList read;
    Voice::listenInstead([&read](const QString &text) { read << text; });
    auto restore = qScopeGuard([] { Voice::listenInstead({}); });
    start();
    click("Tab04");
    click("ToolBar05"); // Setup
    QVERIFY(m_home->findChild<QWidget *>("Body_Setup")->isVisible());
    QVERIFY(!label("lblPrinter")->text().isEmpty());
    auto *voices = m_home->findChild<QComboBox *>("VoiceChoice");
    auto *speeds = m_home->findChild<QComboBox *>("SpeedChoice");
    QCOMPARE(voices->currentText(), "The computer's own voice");
    QCOMPARE(speeds->count(), 3);
    QCOMPARE(speeds->currentText(), "A little slow");

    // The voices the speech service has come in later.
    emit Voice::shared()->voicesListed({"english", "english_rp"});
    QCOMPARE(voices->count(), 3);
    voices->setCurrentIndex(2);
    speeds->setCurrentIndex(0);
    QCOMPARE(ReadReadingChoice(folder()), (ReadingChoice{"english_rp", ReadingSpeed::Slow}));
    click("ButTryVoice");
    QCOMPARE(read.size(), 1);

    // Shown again as kept, the voice found among those listed.
    click("ToolBar01");
    click("ToolBar05");
    emit Voice::shared()->voicesListed({"english", "english_rp"});
    QCOMPARE(voices->currentText(), "english_rp");
    QCOMPARE(speeds->currentText(), "Slow");
}

void TestHomeWindow::chosenTopicReadsClearly()
{
    start();
    click("Tab02");
    click("Topic2");
    QVERIFY2(DrawnContrast(label("Topic2")) >= 4.5,
             qPrintable(QString::number(DrawnContrast(label("Topic2")))));
    QVERIFY(DrawnContrast(label("Topic1")) >= 4.5);
}

void TestHomeWindow::toolbarButtonsCloseUp_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("captions");
    // clang-format off
    QTest::newRow("subject") << "Tab01" << QStringList{"Home", "Report", "Print", "Close"};
    QTest::newRow("help") << "Tab04" << QStringList{"About", "Trash", "Pupils", "Close", "Setup", "Quizzes"};
    // clang-format on
}

// The buttons a tab has stand at even steps from the first, none missing
// between them.
void TestHomeWindow::toolbarButtonsCloseUp()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, captions);
    start();
    click("Tab02");
    click(tab);
    QList<QLabel *> shown;
    for (int n = 1; n <= kHomeToolbarButtons; ++n) {
        if (QLabel *button = label(QStringLiteral("ToolBar0%1").arg(n)); button->isVisible())
            shown << button;
    }
    std::sort(shown.begin(), shown.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
    QStringList order;
    for (QLabel *button : shown)
        order << button->findChild<QLabel *>()->text();
    QCOMPARE(order, captions);
    const int step = shown[1]->x() - shown[0]->x();
    QVERIFY(step > shown[0]->width());
    for (qsizetype i = 1; i < shown.size(); ++i) {
        QCOMPARE(shown[i]->x() - shown[i - 1]->x(), step);
        QCOMPARE(shown[i]->y(), shown[0]->y());
    }
    QCOMPARE(shown[0]->x(), label("ToolBar01")->x());
}

void TestHomeWindow::windowPlace_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<bool>("closedBefore");
    QTest::addColumn<QPoint>("closedAt");
    QTest::addColumn<QPoint>("place");
    const QRect laptop(0, 0, 1366, 768);
    const QRect wide(1366, 0, 1920, 1080);
    const QList<QRect> one{laptop}, two{laptop, wide};
    // clang-format off
    QTest::newRow("first start") << one << false << QPoint() << QPoint(480, 138);
    QTest::newRow("first start, own screen the wide one") << QList<QRect>{wide, laptop} << false << QPoint() << QPoint(2123, 294);
    QTest::newRow("closed on the screen") << one << true << QPoint(30, 40) << QPoint(30, 40);
    QTest::newRow("closed in the bottom-right corner") << one << true << QPoint(961, 276) << QPoint(961, 276);
    QTest::newRow("title bar on, the rest below") << one << true << QPoint(100, 740) << QPoint(100, 740);
    QTest::newRow("title bar partly off the right") << one << true << QPoint(962, 40) << QPoint(480, 138);
    QTest::newRow("title bar partly above the top") << one << true << QPoint(100, -1) << QPoint(480, 138);
    QTest::newRow("title bar partly below the bottom") << one << true << QPoint(100, 741) << QPoint(480, 138);
    QTest::newRow("screen taken away") << one << true << QPoint(1500, 100) << QPoint(480, 138);
    QTest::newRow("on the second screen") << two << true << QPoint(1500, 100) << QPoint(1500, 100);
    QTest::newRow("across two screens") << two << true << QPoint(1200, 100) << QPoint(1200, 100);
    QTest::newRow("under the narrow screen's foot") << two << true << QPoint(1200, 900) << QPoint(480, 138);
    QTest::newRow("mirrored screens") << QList<QRect>{laptop, laptop} << true << QPoint(30, 40) << QPoint(30, 40);
    QTest::newRow("mirrored screens, partly off") << QList<QRect>{laptop, laptop} << true << QPoint(962, 40) << QPoint(480, 138);
    QTest::newRow("screen smaller than the window") << QList<QRect>{QRect(0, 0, 400, 300)} << false << QPoint() << QPoint(0, 0);
    QTest::newRow("panel at the screen's top") << QList<QRect>{QRect(0, 24, 1366, 744)} << true << QPoint(30, 10) << QPoint(480, 150);
    // clang-format on
}

void TestHomeWindow::windowPlace()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(bool, closedBefore);
    QFETCH(QPoint, closedAt);
    QFETCH(QPoint, place);
    const std::optional<QPoint> last = closedBefore ? std::optional(closedAt) : std::nullopt;
    QCOMPARE(HomeWindowPlace(last, QSize(405, 492), 28, screens), place);
}

void TestHomeWindow::windowCentredThenWhereClosed()
{
    start();
    const QRect screen = m_home->screen()->availableGeometry();
    const QPoint off = m_home->geometry().center() - screen.center();
    QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2 from the centre").arg(off.x()).arg(off.y())));
    const QPoint corner = m_home->pos();

    m_home->move(screen.topLeft() + QPoint(30, 40));
    QVERIFY(m_home->close());
    m_home.reset();
    start();
    QCOMPARE(m_home->pos(), screen.topLeft() + QPoint(30, 40));

    // Closed where no screen is now: centred again.
    m_home->move(screen.right() + 50, screen.top() + 40);
    QVERIFY(m_home->close());
    m_home.reset();
    start();
    QCOMPARE(m_home->pos(), corner);

    // A pipe where the place is kept is not read: the start goes on, centred.
    m_home.reset();
    const QString place = QDir(folder()).filePath("window.ini");
    QVERIFY(QFile::remove(place));
    QCOMPARE(::mkfifo(QFile::encodeName(place).constData(), 0600), 0);
    start();
    QCOMPARE(m_home->pos(), corner);
    m_home.reset();
    QVERIFY(QFile::remove(place));
}

void TestHomeWindow::paperInProgressIsShown_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("timeSoFar");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("inProgress");
    // clang-format off
    QTest::newRow("saved, not marked") << "cat" << "0:3:12" << false << true;
    QTest::newRow("marked") << "cat" << "0:3:12" << true << false;
    QTest::newRow("untouched") << "" << "" << false << false;
    QTest::newRow("saved with nothing typed") << "" << "0:0:40" << false << false;
    QTest::newRow("saved with spaces only") << "  " << "0:0:40" << false << false;
    // clang-format on
}

// Paper 2 of English, as a first attempt left it; paper 1 is untouched.
void TestHomeWindow::paperInProgressIsShown()
{
    QFETCH(QString, answer);
    QFETCH(QString, timeSoFar);
    QFETCH(bool, marked);
    QFETCH(bool, inProgress);
    MakeFixtureStore(folder());
    const QString answers = file(ResultFileKind::FirstAnswers, 1);
    Result<QStringList> lines = ReadPaperLines(answers, 15);
    QVERIFY(lines.ok());
    QStringList records = lines.value().mid(0, 15);
    records[1].insert(records[1].indexOf('>') + 1, answer);
    QVERIFY(WriteRecordLines(answers, records).ok());
    writeEnglishScores(marked ? QMap<int, QString>{{2, "50"}} : QMap<int, QString>{});
    Result<std::array<QStringList, 6>> marks = ReadMarkLists(file(ResultFileKind::Marks, 1), 15);
    QVERIFY(marks.ok());
    std::array<QStringList, 6> lists = marks.value();
    lists[2][1] = timeSoFar; // "LTM"
    QVERIFY(SaveSixRecords(lists, kMarksKeys, 15, file(ResultFileKind::Marks, 1)).ok());

    start();
    QLabel *badge = label("Progress2");
    QCOMPARE(badge->isVisible(), inProgress);
    QVERIFY(!label("Progress1")->isVisible());
    QCOMPARE(label("P2a")->accessibleName().endsWith("first attempt, in progress"), inProgress);
    if (!inProgress)
        return;
    QCOMPARE(badge->accessibleName(), "Grammar, paper 2, first attempt, in progress");
    QVERIFY(!badge->toolTip().isEmpty());
    QVERIFY(!label("P2a")->toolTip().isEmpty());
    // Where a score would stand: clear of the button, within the panel, readable.
    QVERIFY(!badge->geometry().intersects(label("P2a")->geometry()));
    QVERIFY(homePanel()->rect().contains(badge->geometry()));
    QVERIFY(badge->fontMetrics().horizontalAdvance(badge->text()) <= badge->contentsRect().width());
    QVERIFY(DrawnContrast(badge, QPoint(3, badge->height() / 2)) >= 4.5); // inside its border
}

// A pupil types an answer and closes the paper: it is in progress on the
// home panel at once.
void TestHomeWindow::closingABegunPaperShowsItInProgress()
{
    start();
    click("P3a");
    PracticeWindow *paper = m_home->practiceWindow();
    QVERIFY(paper);
    QVERIFY(!label("Progress3")->isVisible());
    auto *box = paper->findChild<QWidget *>("FA1");
    QVERIFY(box);
    box->setFocus();
    QTest::keyClicks(box, "2"); // a choice's number
    QVERIFY(paper->closeWithoutAsking());
    QVERIFY(label("Progress3")->isVisible());
    QCOMPARE(label("P3a")->accessibleName(), "Grammar, paper 3, first attempt, in progress");
    QVERIFY(!label("Progress2")->isVisible());
}

// A tab clicked while a topic has the focus: the topic's panel goes, and the
// focus with it to the tab, never on to the title bar's buttons, where
// Space would hide the window.
void TestHomeWindow::aTabClickedKeepsTheFocusInTheWindow()
{
    start();
    m_home->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), "Topic1");
    click("Tab04");
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), "Tab04");
}

QTEST_MAIN(TestHomeWindow)
#include "tst_home_window.moc"
