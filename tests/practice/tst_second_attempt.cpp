// The practice window on a second attempt, opened from the home window's
// "try again" buttons in a temporary working folder with the fixture bank:
// English (3 topics, 15 papers, with answer groups) and Mathematics (6
// topics, 30 papers of 20 number answers).

#include "data/keyed_record_file.h"
#include "dialog_answerer.h"
#include "home/home_window.h"
#include "home_window_fixture.h"
#include "practice/answer_box.h"
#include "practice/answer_checking.h"
#include "practice/marking.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

class TestSecondAttempt : public HomeWindowFixture
{
    Q_OBJECT

private:
    template <typename T = QLabel> T *child(const QString &name) const
    {
        return window()->findChild<T *>(name);
    }
    AnswerBox *box(int n) const { return child<AnswerBox>(QStringLiteral("FA%1").arg(n)); }
    AnswerBox *model(int n) const { return child<AnswerBox>(QStringLiteral("M%1").arg(n)); }
    MarkSign *secondMark(int n) const { return child<MarkSign>(QStringLiteral("SR%1").arg(n)); }
    const PracticeState &state() const { return window()->practiceState(); }
    QString marksField(int subject, const QString &key, int paper) const
    {
        Result<QStringList> fields = ReadPaperRecordFields(file(ResultFileKind::Marks, subject),
                                                           key, subject == 1 ? 15 : 30);
        return fields ? fields.value()[paper - 101] : "<unreadable>";
    }

    // A first attempt marked as the first-attempt window marks it.
    void markFirstAttempt(int subject, int paperKey, const QStringList &answers)
    {
        Result<PracticeState> loaded =
            LoadPracticeState(FixtureRequest(folder(), subject, paperKey));
        QVERIFY(loaded.ok());
        PracticeState state = loaded.value();
        for (int q = 1; q <= state.QuestionCount(); ++q)
            state.StorePageAnswers(q, answers.mid(state.SlotOffset(q), state.slotCounts[q - 1]));
        QVERIFY(SaveAnswers(state, 0).ok());
        QVERIFY(MarkPaper(state, 60000, QDate(2026, 12, 1)).ok());
    }
    void clickHome(const QString &name)
    {
        QLabel *target = m_home->findChild<QLabel *>(name);
        QVERIFY2(target, qPrintable(name));
        QVERIFY2(target->isVisible(), qPrintable(name));
        QTest::mouseClick(target, Qt::LeftButton);
    }
    void open(int tab, int topic, const QString &button)
    {
        clickHome(QStringLiteral("Tab0%1").arg(tab));
        clickHome(QStringLiteral("Topic%1").arg(topic));
        clickHome(button);
        QVERIFY(window());
    }
    void click(const QString &name) { QTest::mouseClick(child(name), Qt::LeftButton); }
    // "Right answer:" and the answer, under the pupil's wrong one, as large
    // as it, whole and within the sheet.
    void checkRightAnswerIsLabelled(int n)
    {
        QLabel *caption = child(QStringLiteral("ML%1").arg(n));
        AnswerBox *answer = model(n);
        QVERIFY(caption->isVisible());
        QCOMPARE(caption->text(), "Right answer:");
        QCOMPARE(QFontInfo(caption->font()).pixelSize(), QFontInfo(box(n)->font()).pixelSize());
        QCOMPARE(QFontInfo(answer->font()).pixelSize(), QFontInfo(box(n)->font()).pixelSize());
        QVERIFY(caption->y() > box(n)->geometry().bottom());
        // Beside the caption, or under it on a narrow sheet.
        const int captionEnd =
            caption->x() + QFontMetrics(caption->font()).horizontalAdvance(caption->text());
        QVERIFY((answer->y() == caption->y() && answer->x() > captionEnd) ||
                answer->y() > caption->geometry().bottom());
        const int text = QFontMetrics(answer->font()).horizontalAdvance(answer->text());
        QVERIFY(text < answer->width());
        auto *sheet = child<QWidget>("AnsBox");
        QVERIFY(sheet->rect().contains(QRect(answer->mapTo(sheet, QPoint()), answer->size())));
        QVERIFY(answer->parentWidget()->rect().contains(answer->geometry()));
    }
    void closeWindow()
    {
        QPointer<PracticeWindow> open = window();
        m_dialogs->answer({true});
        click("ToolBar04");
        QTRY_VERIFY(!open);
    }

private slots:
    void initTestCase() { PracticeWindow::setMarkingStepMs(10); }
    void init()
    {
        setUpWindowTest();
        MakeFixtureStore(folder());
    }
    void cleanup() { tearDownWindowTest(); }

    void answerGroupsKeepTheirTicksAndShowWhatIsMissing();
    void erasedResultsLeaveNothingToTryAgain();
    void sixteenBoxesStackWithoutGaps();
};

void TestSecondAttempt::answerGroupsKeepTheirTicksAndShowWhatIsMissing()
{
    // Paper 112: one page with the group ";cat;dog;fish" (boxes a to c) and
    // ";red;scarlet" (d), then one page for "blue".
    markFirstAttempt(1, 112, {"", "cat", "dog", "red", "pink"});
    QCOMPARE(marksField(1, "FSE", 112), "60");
    start();
    open(1, 3, "P2b");
    QVERIFY(!box(1)->isReadOnly());
    for (int n : {2, 3, 4})
        QVERIFY(box(n)->isReadOnly());
    QTest::keyClicks(box(1), "cat"); // a choice a locked box holds
    window()->goToQuestion(2);
    QTest::keyClicks(box(1), "green");
    m_dialogs->answer({true});
    click("ToolBar02");
    QTRY_COMPARE(state().marked, true);

    QCOMPARE(state().slotResults,
             (QStringList{MarkWrong, MarkRight, MarkRight, MarkRight, MarkWrong}));
    QCOMPARE(child("PScoring")->text(), "60");
    QCOMPARE(model(1)->text(), "blue");
    QVERIFY(model(1)->isVisible());
    window()->goToQuestion(1);
    QCOMPARE(secondMark(1)->mark(), MarkWrong);
    QCOMPARE(model(1)->text(), "fish"); // the choice no box of the group used
    QVERIFY(model(1)->isVisible());
    checkRightAnswerIsLabelled(1);
    // In the window a 1366 × 768 screen gets, the sheet makes room for it
    // on one line.
    window()->setGeometry(136, 76, 1092, 614);
    QTRY_COMPARE(window()->width(), 1092);
    checkRightAnswerIsLabelled(1);
    QCOMPARE(model(1)->y(), child("ML1")->y());
    for (int n : {2, 3, 4}) {
        QCOMPARE(secondMark(n)->mark(), MarkRight);
        QCOMPARE(box(n)->text(), n == 2 ? "cat" : n == 3 ? "dog" : "red");
        QVERIFY(!model(n)->isVisible());
        QVERIFY(!child(QStringLiteral("ML%1").arg(n))->isVisible());
    }
    // Nothing of the rows below runs into the right answer.
    QVERIFY(child<QWidget>("Frame2")->y() > child<QWidget>("Frame1")->geometry().bottom());
}

void TestSecondAttempt::erasedResultsLeaveNothingToTryAgain()
{
    markFirstAttempt(1, 112, {"dog", "cat", "cat", "pink", ""});
    start();
    open(1, 3, "P2b");
    QTest::keyClicks(box(3), "fish");

    // Results erased on the help tab while the paper is open: it closes,
    // unsaved, and nothing of it comes back.
    clickHome("Tab04");
    clickHome("ToolBar02");
    clickHome("ButTrash");
    m_dialogs->answer({true});
    clickHome("ButTrash_Yes");
    QTRY_VERIFY(!window());
    QVERIFY(m_dialogs->last().contains("The paper that was open has been closed."));
    QCOMPARE(marksField(1, "FST", 112), "0");
    for (ResultFileKind kind : kAllResultFiles)
        QCOMPARE(ReadBytes(file(kind, 1)), ResourceBytes(ResultTemplateResource(1, kind)));
}

void TestSecondAttempt::sixteenBoxesStackWithoutGaps()
{
    // Paper 114 opens on a page of sixteen answers.
    start();
    open(1, 3, "P4a");
    QCOMPARE(state().slotCounts[0], 16);
    auto frame = [this](int n) { return child<QWidget>(QStringLiteral("Frame%1").arg(n)); };
    QCOMPARE(frame(2)->y(), frame(1)->geometry().bottom() + 1 - 1); // overlapping by 10 twips
    QVERIFY(frame(16)->isVisible() && !frame(17)->isVisible());
    closeWindow();

    QStringList answers(17, "x");
    markFirstAttempt(1, 114, answers);
    open(1, 3, "P4b");
    QCOMPARE(frame(2)->y(), frame(1)->geometry().bottom() + 1); // touching
    QCOMPARE(frame(16)->y(), frame(15)->geometry().bottom() + 1);
}

QTEST_MAIN(TestSecondAttempt)
#include "tst_second_attempt.moc"
