/*
 * These tests check PracticeState as LoadPracticeState builds it from a fixture store, which is
 * made fresh in a temporary folder before each test function. Each test loads a paper by subject,
 * paper key and attempt. It then checks the slot layout, the caption, the stored answers, the
 * remaining-question list and the answered count, or it checks that a damaged store is refused.
 * StorePageAnswers changes only the state in memory; SaveAnswers writes it to the first-answers
 * file, and a later load reads it back. The refused cases compare every file before and after the
 * load, so a refused load must leave the store as it was.
 */
#include "data/keyed_record_file.h"
#include "practice/answer_text.h"
#include "practice/marking.h"
#include "practice/practice_state.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quillmark;
using namespace quillmark::testing;

class TestPracticeState : public QObject
{
    Q_OBJECT

private:
    // Replaced in init before each test function; the old QTemporaryDir is destroyed then, which
    // removes its folder, so no answers carry over from one test to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path(); }
    // On failure this logs the loader's message and returns a default PracticeState, so a bad load
    // fails at the next comparison rather than by calling value() on an error.
    PracticeState load(int subject, int paperKey, Attempt attempt = Attempt::First)
    {
        Result<PracticeState> state =
            LoadPracticeState(FixtureRequest(folder(), subject, paperKey, attempt));
        if (!state)
            qWarning() << state.error().message;
        return state ? state.value() : PracticeState();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        MakeFixtureStore(folder());
    }

    void freshPaper();
    void captions_data();
    void captions();
    void slotsOfQuestions();
    void remainingAndAnsweredCounts();
    void pageAsTypedCountsWithoutStoring_data();
    void pageAsTypedCountsWithoutStoring();
    void answersAreMadeSafe();
    void savedAnswersComeBack();
    void refusedPapers_data();
    void refusedPapers();
};

void TestPracticeState::freshPaper()
{
    const PracticeState state = load(1, 111);
    QCOMPARE(state.paperIndex, 11);
    QCOMPARE(state.questionIds, (QStringList{"15201", "15202", "15203"}));
    QCOMPARE(state.QuestionCount(), 3);
    QCOMPARE(state.totalSlots, 15);
    QCOMPARE(state.totalMarks, 15);
    QCOMPARE(state.expectedAnswers[5], "was");
    QCOMPARE(state.givenAnswers, QStringList(15));
    QCOMPARE(state.slotResults, QStringList(15));
    QCOMPARE(state.answerFileLines.size(), 50);
    // The record line is the key between '#' signs, then one '>' before each of the 15 slots; all
    // 15 are empty on a fresh paper.
    QCOMPARE(state.answerFileLines[10], "#111#" + QString(15, '>'));
    QCOMPARE(state.markLists[FirstStates].mid(0, 15), QStringList(15, "0"));
    QCOMPARE(state.marked, false);
    QVERIFY(!state.IsMarked());
    QCOMPARE(state.percentageText, QString());
    QCOMPARE(state.RebuildRemainingList(), (QStringList{"1", "2", "3"}));
    QCOMPARE(state.AnsweredCount(), 0);
    // Loading must leave no temporary files behind in the store folder.
    QCOMPARE(QDir(folder()).entryList({"temp*"}, QDir::Files), QStringList{});

    const PracticeState twenty = load(2, 101);
    QCOMPARE(twenty.totalSlots, 20);
    QCOMPARE(twenty.QuestionCount(), 20);
    QCOMPARE(twenty.RebuildRemainingList().size(), 20);
}

void TestPracticeState::captions_data()
{
    QTest::addColumn<int>("paperKey");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("caption");

    // The rows fit five papers a topic: 108 is the third key after 105, and 115 the fifth after
    // 110.
    QTest::newRow("first paper") << 101 << "Grammar"
                                 << "Grammar - Paper 1";
    QTest::newRow("third paper of topic 2") << 108 << "Vocabulary"
                                            << "Vocabulary - Paper 3";
    QTest::newRow("last paper of topic 3") << 115 << "Grammar Cloze"
                                           << "Grammar Cloze - Paper 5";
}

void TestPracticeState::captions()
{
    QFETCH(int, paperKey);
    QFETCH(QString, topic);
    QFETCH(QString, caption);
    QCOMPARE(load(1, paperKey).Caption(topic), caption);
}

void TestPracticeState::slotsOfQuestions()
{
    // SlotOffset(q) counts the slots before question q, and QuestionOfSlot maps a 1-based slot
    // back: with counts {4, 1}, slots 1 to 4 belong to question 1 and slot 5 to question 2.
    const PracticeState group = load(1, 112); // pages of 4 and 1 slots
    QCOMPARE(group.slotCounts, (QList<int>{4, 1}));
    QCOMPARE(group.SlotOffset(1), 0);
    QCOMPARE(group.SlotOffset(2), 4);
    QCOMPARE(group.QuestionOfSlot(1), 1);
    QCOMPARE(group.QuestionOfSlot(4), 1);
    QCOMPARE(group.QuestionOfSlot(5), 2);

    const PracticeState sixteen = load(1, 114); // 16 slots, then a mixed number
    QCOMPARE(sixteen.slotCounts, (QList<int>{16, 1}));
    QCOMPARE(sixteen.QuestionOfSlot(16), 1);
    QCOMPARE(sixteen.QuestionOfSlot(17), 2);
    QVERIFY(!sixteen.QuestionNeedsFractionHint(1));
    QVERIFY(sixteen.QuestionNeedsFractionHint(2));

    // totalMarks adds up slotMarks (1 + 2 + 3 = 6) rather than counting slots, which would give 3.
    const PracticeState marks = load(1, 113);
    QCOMPARE(marks.slotMarks, (QList<int>{1, 2, 3}));
    QCOMPARE(marks.totalMarks, 6);
}

void TestPracticeState::remainingAndAnsweredCounts()
{
    PracticeState state = load(1, 111); // three pages of five slots
    state.StorePageAnswers(1, {"took", "many", "into", "found", "the"});
    QCOMPARE(state.RebuildRemainingList(), (QStringList{"2", "3"}));
    state.StorePageAnswers(2, {"was", "", "his", "  ", "and"});
    QCOMPARE(state.RebuildRemainingList(), (QStringList{"2", "3"})); // listed once
    // 9 is page 1's five words plus "was", "his", "  " and "and"; only the empty string is left
    // out.
    QCOMPARE(state.AnsweredCount(), 9); // spaces count as an answer here
    QVERIFY(state.HasUnansweredSlot());
    state.StorePageAnswers(1, {"took", "", "into", "found", "the"});
    QCOMPARE(state.RebuildRemainingList(), (QStringList{"1", "2", "3"}));
    // Emptying slot 2 of page 1 is enough to make the marking prompt the unfinished one.
    QCOMPARE(MarkingQuestion(state), kMarkUnfinishedQuestion);

    // With a single space in every slot, HasUnansweredSlot and the marking prompt treat the paper
    // as finished, yet RebuildRemainingList still lists all three pages.
    for (int q = 1; q <= 3; ++q)
        state.StorePageAnswers(q, QStringList(5, " "));
    QVERIFY(!state.HasUnansweredSlot()); // a space is an answer when marking
    QCOMPARE(MarkingQuestion(state), "Do you want to mark your practice now?");
    QCOMPARE(kMarkUnfinishedQuestion, "You have not answered all the questions.  Do you still "
                                      "want to mark your practice?");
    QCOMPARE(state.RebuildRemainingList(), (QStringList{"1", "2", "3"}));
}

// What the status strip shows while the pupil types: the boxes of the page
// on show in place of what was stored for it, the other pages as stored.
void TestPracticeState::pageAsTypedCountsWithoutStoring_data()
{
    QTest::addColumn<int>("question");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("answered");
    // Stored before: page 1 whole, page 2 with "was" and "his".
    // clang-format off
    QTest::newRow("page 2 finished") << 2 << QStringList{"was", "ran", "his", "up", "and"} << QStringList{"3"} << 10;
    // Answered 2: with page 1 emptied, only page 2's "was" and "his" remain.
    QTest::newRow("page 1 emptied") << 1 << QStringList(5) << QStringList{"1", "2", "3"} << 2;
    QTest::newRow("spaces typed") << 2 << QStringList{"was", " ", "his", " ", " "} << QStringList{"2", "3"} << 10;
    // 7 is the four words on page 1 plus the line break, which counts as an answer, plus the two
    // on page 2; page 1 stays in the remaining list all the same.
    QTest::newRow("a line break is a space") << 1 << QStringList{"\n", "many", "into", "found", "the"} << QStringList{"1", "2", "3"} << 7;
    // Only one box is handed over for a five-slot page, so answered is 5 + 2 + 1 = 8, and page 3
    // stays listed.
    QTest::newRow("page 3 begun") << 3 << QStringList{"a"} << QStringList{"2", "3"} << 8;
    // clang-format on
}

void TestPracticeState::pageAsTypedCountsWithoutStoring()
{
    QFETCH(int, question);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, remaining);
    QFETCH(int, answered);
    PracticeState state = load(1, 111); // three pages of five slots
    state.StorePageAnswers(1, {"took", "many", "into", "found", "the"});
    state.StorePageAnswers(2, {"was", "", "his", "", ""});
    const QStringList stored = state.givenAnswers;

    // AnswersWithPage returns a copy with the page's slots replaced; the check below shows that
    // givenAnswers itself is left untouched.
    const QStringList asTyped = state.AnswersWithPage(question, boxes);
    QCOMPARE(state.RebuildRemainingList(asTyped), remaining);
    QCOMPARE(PracticeState::AnsweredCount(asTyped), answered);
    QCOMPARE(state.givenAnswers, stored);
    // What a move then stores is what was counted.
    state.StorePageAnswers(question, boxes);
    QCOMPARE(state.givenAnswers, asTyped);
}

void TestPracticeState::answersAreMadeSafe()
{
    PracticeState state = load(1, 115);
    state.StorePageAnswers(1, {"The cat\nsat > on the mat."});
    // The line break and the '>' each become a space, giving three spaces after "sat"; '>' is the
    // slot separator in the record line (see savedAnswersComeBack).
    QCOMPARE(state.givenAnswers[0], "The cat sat   on the mat.");
    // Never longer than a box keeps, whoever hands it over.
    state.StorePageAnswers(1, {QString(1200000, 'x')});
    // A 1,200,000-character answer is cut to kLongestAnswer when it is stored.
    QCOMPARE(state.givenAnswers[0].size(), kLongestAnswer);
}

void TestPracticeState::savedAnswersComeBack()
{
    PracticeState state = load(1, 111);
    state.StorePageAnswers(1, {"took", "many", "into", "found", "the"});
    state.StorePageAnswers(2, {"was", "", "his", "", ""});
    QVERIFY(SaveAnswers(state, 0).ok());

    const QString answers = ResultFilePath(folder(), ResultFileKind::FirstAnswers, 1, "QT");
    Result<QString> record = ReadRecordLine(answers, "111");
    QVERIFY(record.ok());
    // Empty slots leave separators with nothing between them: five words, then "was", an empty
    // slot, "his" and seven more empty slots make up the 15.
    QCOMPARE(record.value(), "#111#>took>many>into>found>the>was>>his>>>>>>>");
    QVERIFY(!ReadBytes(answers).contains("..."));

    const PracticeState reopened = load(1, 111);
    QCOMPARE(reopened.givenAnswers, state.givenAnswers);
    QCOMPARE(reopened.RebuildRemainingList(), (QStringList{"2", "3"}));
    // 7 is page 1's five words plus "was" and "his" from page 2.
    QCOMPARE(reopened.AnsweredCount(), 7);
    // Paper 110 has two slots and was never stored to, so both are still empty after paper 111 is
    // saved.
    QCOMPARE(load(1, 110).givenAnswers, QStringList(2)); // other papers untouched
}

// A paper that cannot be loaded completely is refused with a message naming
// what is missing, and no file is changed.
void TestPracticeState::refusedPapers_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<int>("paperKey");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("messagePart");

    // The damage column is "how:file", with "/2" for a second attempt, or empty for an undamaged
    // store.
    QTest::newRow("paper past the subject's papers") << 1 << 116 << ""
                                                     << "not one of the 15";
    QTest::newRow("marks add up to nothing") << 3 << 109 << ""
                                             << "no marks to score";
    QTest::newRow("question missing from a table") << 3 << 102 << ""
                                                   << "Question 35003";
    // "drop" renames the key 111 to 911, so the file no longer has a record for paper 111.
    QTest::newRow("answers file without the paper")
        << 1 << 111 << "drop:first1QT.txt"
        << "\"first1QT.txt\" has no record for paper 111";
    // Paper 101 is refused with a message about paper 111, so the load needs that record even when
    // another paper is asked for.
    QTest::newRow("another paper's record missing")
        << 1 << 101 << "drop:first1QT.txt"
        << "\"first1QT.txt\" has no record for paper 111";
    // "short" removes the '>' before the first slot of record 111, which leaves 14 slots.
    QTest::newRow("results record of another length")
        << 1 << 111 << "short:fresults1QT.txt"
        << "has 14 answer slots, but the paper has 15";
    QTest::newRow("marks file missing") << 1 << 111 << "delete:marks1QT.txt"
                                        << "marks1QT.txt";
    QTest::newRow("second attempt, first answers missing")
        << 1 << 111 << "drop:first1QT.txt/2"
        << "\"first1QT.txt\" has no record for paper 111";
    QTest::newRow("second attempt, its own answers missing")
        << 1 << 111 << "drop:second1QT.txt/2"
        << "\"second1QT.txt\" has no record for paper 111";
}

void TestPracticeState::refusedPapers()
{
    QFETCH(int, subject);
    QFETCH(int, paperKey);
    QFETCH(QString, damage);
    QFETCH(QString, messagePart);

    // A trailing "/2" selects the second attempt and is chopped off before the damage is applied.
    Attempt attempt = Attempt::First;
    if (damage.endsWith("/2")) {
        attempt = Attempt::Second;
        damage.chop(2);
    }
    if (!damage.isEmpty()) {
        const QString how = damage.section(':', 0, 0);
        const QString path = QDir(folder()).filePath(damage.section(':', 1));
        // The file is read before anything is done to it, so "drop" and "short" rewrite the
        // original bytes with one replacement.
        QByteArray bytes = ReadBytes(path);
        if (how == "delete")
            QVERIFY(QFile::remove(path));
        else if (how == "drop")
            WriteBytes(path, bytes.replace("#111#", "#911#"));
        else if (how == "short")
            WriteBytes(path, bytes.replace("#111#>>", "#111#>"));
    }
    QDir dir(folder());
    QMap<QString, QByteArray> before;
    // Each file is read into memory first, so the comparison below fails if the refused load
    // changed, added or removed any file.
    for (const QString &name : dir.entryList(QDir::Files))
        before[name] = ReadBytes(dir.filePath(name));

    Result<PracticeState> state =
        LoadPracticeState(FixtureRequest(folder(), subject, paperKey, attempt));
    QVERIFY(!state.ok());
    QVERIFY2(state.error().message.contains(messagePart), qPrintable(state.error().message));

    QMap<QString, QByteArray> after;
    for (const QString &name : dir.entryList(QDir::Files))
        after[name] = ReadBytes(dir.filePath(name));
    QCOMPARE(after, before);
}

QTEST_GUILESS_MAIN(TestPracticeState)
#include "tst_practice_state.moc"
