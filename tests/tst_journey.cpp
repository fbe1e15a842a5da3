// A pupil's whole journey through the real program with the product's own
// bank, in a temporary working folder: a paper answered over several
// sittings, marked, tried again, reported on, printed, and the results
// erased; starts with the working folder or a result file missing; and a
// teacher's GIFT quiz added on the Help tab, answered, marked, and changed.

#include "bank/teacher_quizzes.h"
#include "data/keyed_record_file.h"
#include "dialog_answerer.h"
#include "home/home_window.h"
#include "practice/answer_box.h"
#include "practice/answer_checking.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "results/percentages.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

class TestJourney : public QObject
{
    Q_OBJECT

public:
    static void initMain() { PrepareTestPageViewer(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<HomeWindow> m_home;
    DialogAnswerer m_dialogs;

    QString folder() const { return m_dir.filePath("pupil"); }
    QString file(ResultFileKind kind) const { return ResultFilePath(folder(), kind, 2, "QP"); }
    PracticeWindow *window() const { return m_home->practiceWindow(); }
    QLabel *home(const QString &name) const { return m_home->findChild<QLabel *>(name); }
    AnswerBox *box(int n) const
    {
        return window()->findChild<AnswerBox *>(QStringLiteral("FA%1").arg(n));
    }
    void click(QWidget *widget)
    {
        QVERIFY(widget);
        QVERIFY(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    void clickHome(const QString &name) { click(home(name)); }
    void clickPractice(const QString &name) { click(window()->findChild<QLabel *>(name)); }
    void start()
    {
        m_home = std::make_unique<HomeWindow>(folder());
        QVERIFY(m_home->startUp());
        m_home->show();
    }
    const PracticeState &state() const { return window()->practiceState(); }
    // A child's results are for the child's own account alone: every folder
    // the program made on the way is closed to other accounts.
    static void verifyFoldersArePrivate(const QString &root)
    {
        QDirIterator folders(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        int seen = 0;
        while (folders.hasNext()) {
            const QString path = folders.next();
            const QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            QVERIFY2(!(QFileInfo(path).permissions() & open), qPrintable(path));
            ++seen;
        }
        QVERIFY(seen > 0);
    }
    QString marks(const QString &key, int paper) const
    {
        Result<QStringList> fields = ReadPaperRecordFields(file(ResultFileKind::Marks), key, 30);
        return fields ? fields.value()[paper - 101] : "<unreadable>";
    }
    // Closes the open paper, saying yes to the question asked before a paper
    // is marked; a marked one closes without a question.
    void closePaper()
    {
        QPointer<PracticeWindow> open = window();
        if (!state().marked)
            m_dialogs.answer({true});
        clickPractice("ToolBar04");
        QTRY_VERIFY(!open);
    }
    void mark()
    {
        m_dialogs.answer({true});
        clickPractice("ToolBar02");
        QTRY_COMPARE(state().marked, true);
    }
    // Types into the boxes of the question on show: the expected answer, or
    // a wrong one for the slots listed.
    void answerPage(const QSet<int> &wrong)
    {
        const int offset = state().SlotOffset(state().questionOnShow);
        for (int n = 1; n <= state().slotCounts[state().questionOnShow - 1]; ++n) {
            const QString expected = state().expectedAnswers[offset + n - 1];
            box(n)->setFocus();
            QTest::keyClicks(box(n), wrong.contains(offset + n) ? expected + "1" : expected);
        }
    }

private slots:
    void initTestCase() { PracticeWindow::setMarkingStepMs(10); }
    void aPaperFromStartToErasing();
    void startsWithoutWorkingFolderOrAFile();
    void aTeachersQuizAddedAnsweredAndChanged();
};

void TestJourney::aPaperFromStartToErasing()
{
    start();
    clickHome("Tab02");
    clickHome("Topic4");
    QCOMPARE(home("SubH1")->text(), "Picture Graphs");
    clickHome("P3a");
    QVERIFY(window());
    QCOMPARE(window()->windowTitle(), "Picture Graphs - Paper 3");
    const int questions = state().QuestionCount();
    QVERIFY(questions >= 2);

    // First sitting: page 1 half right, page 2 reached with Next and left
    // with Back, then the list back to page 2; saved and closed.
    answerPage({2});
    clickPractice("ToolBar06");
    QCOMPARE(state().questionOnShow, 2);
    answerPage({state().SlotOffset(2) + 1});
    clickPractice("ToolBar05");
    QCOMPARE(state().questionOnShow, 1);
    auto *list = window()->findChild<QComboBox *>("RemQns");
    QVERIFY(list->findText(QString::number(questions)) >= 0); // the last page is still to do
    QCOMPARE(list->findText("1"), -1);
    emit list->activated(list->findText(QString::number(questions)));
    QCOMPARE(state().questionOnShow, questions);
    m_dialogs.answer({true});
    clickPractice("ToolBar01");
    QTRY_COMPARE(m_dialogs.last(), "Quillmark: Paper saved");
    closePaper();

    // Second sitting: it goes on at the page still to do, the answers back;
    // the rest answered, and marked.
    clickHome("P3a");
    QCOMPARE(state().questionOnShow, questions);
    window()->goToQuestion(1);
    QVERIFY(!box(1)->text().isEmpty());
    for (int q = 1; q <= questions; ++q) {
        window()->goToQuestion(q);
        if (box(1)->text().isEmpty())
            answerPage({});
    }
    mark();
    const QString first = marks("FSE", 118);
    QCOMPARE(first, state().percentageText);
    QVERIFY(first.toDouble() < 100);
    int wrong = 0;
    for (const QString &result : state().slotResults)
        wrong += result == MarkWrong;
    QCOMPARE(wrong, 2);
    closePaper();
    QCOMPARE(home("MSA3")->text(), ShownPercentageText(first.toDouble()));

    // The second attempt: one of the two wrong answers put right.
    clickHome("P3b");
    QCOMPARE(window()->objectName(), "Test2");
    for (int q = 1; q <= questions; ++q) {
        window()->goToQuestion(q);
        const int offset = state().SlotOffset(q);
        for (int n = 1; n <= state().slotCounts[q - 1]; ++n) {
            if (q == 1 && !box(n)->isReadOnly() && box(n)->text().isEmpty()) {
                QTest::keyClicks(box(n), state().expectedAnswers[offset + n - 1]);
            }
        }
    }
    mark();
    const QString second = marks("SSE", 118);
    QVERIFY(second.toDouble() > first.toDouble());
    closePaper();
    QCOMPARE(home("MSB3")->text(), ShownPercentageText(second.toDouble()));
    QCOMPARE(marks("FSE", 118), first);
    QCOMPARE(ReadRecordLine(file(ResultFileKind::Trend), "TRD").value(), "#TRD#>" + first);

    // The report against the marks file: one paper done, in topic 4.
    clickHome("ToolBar02");
    QCOMPARE(home("PCNum")->text(), "1 / 30");
    QCOMPARE(home("OScore1")->text(), ShownPercentageText(first.toDouble()) + "%");
    QCOMPARE(home("OScore2")->text(), ShownPercentageText(second.toDouble()) + "%");
    QCOMPARE(home("WT")->text(), "-"); // one topic done: no weakest or strongest yet
    QCOMPARE(home("TMark4A")->text(), ShownPercentageText(first.toDouble()) + "%");
    QCOMPARE(home("TMark4B")->text(), ShownPercentageText(second.toDouble()) + "%");
    QCOMPARE(home("TMark1A")->text(), QString());
    clickHome("RCBar3");
    QCOMPARE(m_home->state().reportPage, 3);

    // The card to PDF, when this machine has no printer.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const QString pdf = m_dir.filePath("card.pdf");
        FileDialogAnswerer chooser(pdf);
        m_dialogs.answer({true, true});
        clickHome("ToolBar03");
        QTRY_COMPARE(m_dialogs.pending(), 0);
        QVERIFY(ReadBytes(pdf).startsWith("%PDF"));
    }

    // Erasing everything from the help tab.
    clickHome("Tab04");
    clickHome("ToolBar02");
    clickHome("ButTrash");
    m_dialogs.answer({true});
    clickHome("ButTrash_Yes");
    QTRY_COMPARE(m_dialogs.pending(), 0);
    QVERIFY(m_dialogs.last().contains("A copy of them is kept in the folder"));
    QVERIFY(home("Trashlbl3")->isVisible());
    clickHome("Tab02");
    clickHome("Topic4");
    QCOMPARE(home("MSA3")->text(), QString());
    QCOMPARE(home("MSB3")->text(), QString());
    QVERIFY(!home("P3b")->isVisible());
    QCOMPARE(marks("FST", 118), "0");
    verifyFoldersArePrivate(folder());
}

void TestJourney::startsWithoutWorkingFolderOrAFile()
{
    m_home.reset();
    QVERIFY(QDir(folder()).removeRecursively());
    start(); // the folder is made afresh
    QVERIFY(QFile::exists(file(ResultFileKind::Marks)));
    QCOMPARE(m_dialogs.seen().size() > 0 && m_dialogs.last().contains("missing"), false);
    m_home.reset();

    QVERIFY(QFile::remove(file(ResultFileKind::FirstAnswers)));
    m_dialogs.answer({true});
    start();
    QVERIFY(m_dialogs.last().contains("Some of the Mathematics result files were missing"));
    QVERIFY(QFile::exists(file(ResultFileKind::FirstAnswers)));
    QVERIFY(QDir(folder()).exists("previous-results"));
}

namespace {

// Five questions of one category, the last one's answer as given, and an
// essay the program cannot mark.
void WriteQuiz(const QString &path, const QString &lastAnswer)
{
    WriteBytes(path, QStringLiteral("$CATEGORY: $course$/Class 3/Animals\n\n"
                                    "::Legs:: How many legs has a spider? {#8}\n\n"
                                    "Which of these is a mammal? {~shark =whale ~trout}\n\n"
                                    "Fish breathe with lungs. {F}\n\n"
                                    "A young dog is called a {=puppy ~kitten ~calf}.\n\n"
                                    "Name the animal that says moo. {=%1}\n\n"
                                    "Write about your pet. {}\n")
                         .arg(lastAnswer)
                         .toUtf8());
}

} // namespace

void TestJourney::aTeachersQuizAddedAnsweredAndChanged()
{
    const QString data = m_dir.filePath("data");
    const Pupil pupil{"pupil-1", "Ann"};
    const QString pupilFolder = PupilFolder(data, pupil.id);
    const QString marksFile = ResultFilePath(pupilFolder, ResultFileKind::Marks, 3, "QP");
    auto open = [&] {
        m_home = std::make_unique<HomeWindow>(pupilFolder);
        m_home->setPupil(data, pupil, false);
        QVERIFY(m_home->startUp());
        m_home->show();
    };
    open();
    QVERIFY(!home("Tab03")->isVisible());

    // Added on the Help tab from a GIFT file: what it cannot mark is named by
    // its line, and the window asks to be opened afresh with the new subject.
    const QString quiz = m_dir.filePath("Class 3.gift");
    WriteQuiz(quiz, "cow");
    clickHome("Tab04");
    QCOMPARE(home("lblTB06")->text(), "Quizzes");
    clickHome("ToolBar06");
    QVERIFY(m_home->findChild<QWidget *>("Body_Questions")->isVisible());
    QSignalSpy reopen(m_home.get(), &HomeWindow::quizzesChanged);
    {
        FileDialogAnswerer chooser(quiz);
        NameDialogAnswerer naming("SubjectNameDialog", "Our animals");
        m_dialogs.answer({true});
        clickHome("ButQuizAdd");
        QTRY_COMPARE(m_dialogs.pending(), 0);
        QCOMPARE(naming.offered, "Class 3");
    }
    QCOMPARE(m_dialogs.last(), "Quizzes: The quiz \"Class 3\" has been added, as the subject "
                               "\"Our animals\".\n\nLeft out, as a practice paper cannot "
                               "mark them:\nClass 3.gift:13: an essay question cannot be marked "
                               "on a practice paper; left out");
    // The window opens again on the new subject, named as the teacher typed.
    QCOMPARE(reopen.size(), 1);
    QCOMPARE(reopen.first().first().toInt(), 3);
    m_home = std::make_unique<HomeWindow>(pupilFolder);
    m_home->setPupil(data, pupil, false);
    QVERIFY(m_home->startUp(3));
    m_home->show();
    QVERIFY(home("Tab03")->isVisible());
    QCOMPARE(home("Tab03lbl")->text(), "Our animals");
    QCOMPARE(home("SubH1")->text(), "Animals");
    open();
    clickHome("Tab03");
    QCOMPARE(home("SubH1")->text(), "Animals");
    clickHome("P5a");
    QVERIFY(window());
    QCOMPARE(window()->windowTitle(), "Animals - Paper 5");
    QCOMPARE(state().expectedAnswers.mid(0, 1), QStringList{"cow"});
    box(1)->setFocus();
    QTest::keyClicks(box(1), " Cow ");
    mark();
    QCOMPARE(state().percentageText, "100");
    closePaper();
    const auto firstScore = [&] {
        const Result<QStringList> fields = ReadPaperRecordFields(marksFile, kFirstScoreKey, 5);
        return fields ? fields->value(4) : QStringLiteral("<unreadable>");
    };
    QCOMPARE(firstScore(), "100");

    // The quiz added again with an answer changed: it replaces the old one,
    // and at the next start the paper whose answer changed starts afresh.
    WriteQuiz(quiz, "a cow");
    QSignalSpy reopenAgain(m_home.get(), &HomeWindow::quizzesChanged);
    clickHome("Tab04");
    clickHome("ToolBar06");
    {
        FileDialogAnswerer chooser(quiz);
        NameDialogAnswerer naming("SubjectNameDialog");
        m_dialogs.answer({true, true});
        clickHome("ButQuizAdd");
        QTRY_COMPARE(m_dialogs.pending(), 0);
        // Added again, it keeps the name it was given.
        QCOMPARE(naming.offered, "Our animals");
    }
    QVERIFY2(m_dialogs.last().contains("These papers have changed answers, so they start "
                                       "afresh for every pupil: Animals, paper 5."),
             qPrintable(m_dialogs.last()));
    QVERIFY(
        m_dialogs.seen().at(m_dialogs.seen().size() - 2).contains("Put the new one in its place?"));
    QCOMPARE(reopenAgain.size(), 1);
    m_dialogs.answer({true});
    open();
    QTRY_COMPARE(m_dialogs.pending(), 0);
    QVERIFY2(m_dialogs.last().startsWith("Quillmark: Animals, paper 5 has changed since these "
                                         "results were kept, so it starts afresh. Every other "
                                         "result of Our animals is kept as it was;"),
             qPrintable(m_dialogs.last()));
    QCOMPARE(firstScore(), QString());
    const QStringList kept =
        QDir(pupilFolder + "/previous-results").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(kept.size(), 1);
    QVERIFY(QFile::exists(pupilFolder + "/previous-results/" + kept.first() + "/marks3QP.txt"));
    QCOMPARE(ShownTeacherQuiz(data), "Class 3");
    verifyFoldersArePrivate(data);
}

QTEST_MAIN(TestJourney)
#include "tst_journey.moc"
