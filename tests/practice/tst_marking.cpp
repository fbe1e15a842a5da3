/*
 * Exercises the writing side of practice: loading papers of subject 1 from a fixture result store,
 * storing page answers, calling SaveAnswers and MarkPaper, then reading the result files back
 * field by field. The helpers read records of the marks file, whose fields are indexed by paper
 * key minus 101, and of the trend file, and they build report-card rows the way the home window
 * does. StopMarkingAfter cuts a marking short after a chosen write, and cleanup clears it, so a
 * test can stage a crash and then settle it with FinishInterruptedMarking. Each test gets a fresh
 * temporary folder holding the fixture store.
 */
#include "data/keyed_record_file.h"
#include "practice/answer_checking.h"
#include "practice/marking.h"
#include "report/report_card.h"
#include "results/dates_and_times.h"
#include "results/percentages.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "results/result_store.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

// Every marking here stamps this day, which the records hold as 2025-12-30.
const QDate kMarkingDay(2025, 12, 30);
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);
// Twelve minutes and five seconds in milliseconds, 725000, which the records show as 0:12:05.
constexpr qint64 kTwelveMinutes = (12 * 60 + 5) * 1000;

} // namespace

class TestMarking : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path(); }
    // Paths of subject 1's files, or another subject's, in the fixture bank coded QT.
    QString file(ResultFileKind kind, int subject = 1) const
    {
        return ResultFilePath(folder(), kind, subject, "QT");
    }
    // A failed load prints its error and returns a default state, so the caller's own checks are
    // what fail.
    PracticeState load(int paperKey, Attempt attempt = Attempt::First)
    {
        Result<PracticeState> state =
            LoadPracticeState(FixtureRequest(folder(), 1, paperKey, attempt));
        if (!state)
            qWarning() << state.error().message;
        return state ? state.value() : PracticeState();
    }
    // Answers every page of the paper and marks it as the window does.
    PracticeState answerAndMark(int paperKey, const QStringList &answers,
                                Attempt attempt = Attempt::First)
    {
        PracticeState state = load(paperKey, attempt);
        // The flat answer list is cut per page: page q takes slotCounts[q-1] answers, starting at
        // SlotOffset(q).
        for (int q = 1; q <= state.QuestionCount(); ++q)
            state.StorePageAnswers(q, answers.mid(state.SlotOffset(q), state.slotCounts[q - 1]));
        // On failure QVERIFY returns from the function it stands in, so it sits in a lambda that
        // returns void. A failed save or mark still fails the test, while answerAndMark goes on to
        // return the state.
        [&] {
            QVERIFY(SaveAnswers(state, 0).ok());
            QVERIFY(MarkPaper(state, kTwelveMinutes, kMarkingDay).ok());
        }();
        return state;
    }
    QStringList marksRecord(const QString &key) const
    {
        Result<QStringList> fields = ReadPaperRecordFields(file(ResultFileKind::Marks), key, 15);
        // Field i of a record belongs to paper 101 + i; an unreadable file gives a list that
        // matches no expected value.
        return fields ? fields->mid(0, 15) : QStringList{"<unreadable>"};
    }
    QString trendLine() const
    {
        Result<QString> line = ReadRecordLine(file(ResultFileKind::Trend), kTrendKey);
        return line ? line.value() : "<unreadable>";
    }
    // The trend's papers record: "#TRP#>101 2025-12-30>...".
    QString trendPapers() const
    {
        Result<QString> line = ReadRecordLine(file(ResultFileKind::Trend), kTrendPapersKey);
        return line ? line.value() : "<unreadable>";
    }
    void setMarksField(MarkList list, int paperKey, const QString &value)
    {
        // Rewrites one field of the marks file: all six lists are read, field paperKey - 101 of
        // the chosen list is replaced, and the six are written back together.
        Result<std::array<QStringList, 6>> read = ReadMarkLists(file(ResultFileKind::Marks), 15);
        QVERIFY(read.ok());
        std::array<QStringList, 6> lists = read.value();
        lists[list][paperKey - 101] = value;
        QVERIFY(SaveSixRecords(lists, kMarksKeys, 15, file(ResultFileKind::Marks)).ok());
    }
    ProductConfiguration configuration() const
    {
        // A configuration that fails to load gives a default one.
        Result<ProductConfiguration> read = LoadProductConfiguration();
        return read ? read.value() : ProductConfiguration();
    }
    // The paper's row of the printed report card, as the home window makes it.
    CardPaper cardPaper(int paperKey, const QLocale &locale) const
    {
        // A summary that cannot be read gives an empty row.
        Result<SubjectSummary> summary = ReadSubjectSummary(folder(), configuration(), 1, "QT", {});
        if (!summary)
            return {};
        // Papers sit five to a topic. Paper 113 gives i = 12, which is topic index 2 and paper
        // index 2, the row named Paper 3.
        const int i = paperKey - 101;
        return MakeReportCard("Quillmark", "English", summary.value(),
                              ComputeReport(summary.value(), {}, locale), QDate(2026, 3, 4), locale)
            .topics.value(i / 5)
            .papers.value(i % 5);
    }
    // FinishInterruptedMarking removes this file once it has settled a marking.
    QString underWayPath() const { return MarkingUnderWayPath(folder(), 1, "QT"); }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // Each test starts from a fresh folder holding the fixture store.
        MakeFixtureStore(folder());
    }
    // Clears any stop point a test left set, so a test that fails partway cannot cut short the
    // markings of later tests.
    void cleanup() { StopMarkingAfter(std::nullopt); }

    void twoPupilsMarkTheSamePaper();
    void percentages_data();
    void percentages();
    void elapsedTimes_data();
    void elapsedTimes();
    void storedTimesRead_data();
    void storedTimesRead();
    void timeOfAllSittingsIsRecorded();
    void savingTheTimeKeepsOtherPapersMarked();
    void failedTimeWriteFailsTheSave();
    void judgingFollowsTypes();
    void firstAttemptIsRecorded();
    void trendKeepsMarkingOrder();
    void markedPaperStaysMarked();
    void secondAttemptCarriesRightAnswers();
    void lockedRightAnswersKeepTheirTicks();
    void secondAttemptOfErasedResultsIsRefused();
    void papersOpenTogetherKeepEachOthersResults();
    void erasedResultsStayErased();
    void datesMeanTheSameDayEverywhere_data();
    void datesMeanTheSameDayEverywhere();
    void earlierDatesAndTimesStillRead();
    void missingTrendFileIsRecreated();
    void failedMarksWriteLeavesPaperUnmarked();
    void failedTrendWriteLeavesPaperUnmarked();
    void trendEntryLeftBehindIsReplaced();
    void interruptedMarkingIsSettled_data();
    void interruptedMarkingIsSettled();
    void markingCutShortByAnOlderVersionIsSettled();
    void unsettledMarkingIsReported_data();
    void unsettledMarkingIsReported();
    void markedAttemptWritesNoAnswers();
    void paperWithoutMarksIsNotMarked();
};

void TestMarking::percentages_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownInComma");

    // Whole percentages are stored without a decimal part.
    QTest::newRow("17 of 20") << 17 << 20 << "85"
                              << "85";
    QTest::newRow("all") << 20 << 20 << "100"
                         << "100";
    QTest::newRow("none") << 0 << 20 << "0"
                          << "0";
    QTest::newRow("7 of 8") << 7 << 8 << "87.5"
                            << "87,5";
    QTest::newRow("2 of 3") << 2 << 3 << "66.7"
                            << "66,7";
    QTest::newRow("14 of 15") << 14 << 15 << "93.3"
                              << "93,3";
    // Percentages keep one decimal and round halves to even: 1 of 16 is 6.25 and is stored as 6.2;
    // 3 of 16 is 18.75 and is stored as 18.8.
    QTest::newRow("6.25 halves to even") << 1 << 16 << "6.2"
                                         << "6,2";
    QTest::newRow("18.75 halves to even") << 3 << 16 << "18.8"
                                          << "18,8";
    QTest::newRow("1 of 28") << 1 << 28 << "3.6"
                             << "3,6";
}

void TestMarking::percentages()
{
    QFETCH(int, score);
    QFETCH(int, total);
    QFETCH(QString, stored);
    QFETCH(QString, shownInComma);
    // The stored text always uses a point, while the shown text follows the locale, here German
    // with a comma; both must read back to the same value.
    const double percentage = PercentageOf(score, total);
    QCOMPARE(StoredPercentageText(percentage), stored);
    QCOMPARE(ShownPercentageText(percentage, QLocale(QLocale::German)), shownInComma);
    // PercentageOf must itself round to one decimal, since 66.7 read back has to equal the
    // computed value for 2 of 3 exactly.
    const std::optional<double> back = ReadPercentage(stored);
    QVERIFY(back.has_value());
    QCOMPARE(*back, percentage);
    QCOMPARE(ReadPercentage(shownInComma, QLocale(QLocale::German)), back);
}

void TestMarking::elapsedTimes_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("start") << qint64(0) << "0:00:00";
    QTest::newRow("65 seconds") << qint64(65) << "0:01:05";
    QTest::newRow("5 minutes 3 seconds") << qint64(303) << "0:05:03";
    QTest::newRow("1:02:03") << qint64(3723) << "1:02:03";
    QTest::newRow("25 hours do not wrap") << qint64(25 * 3600) << "25:00:00";
    QTest::newRow("a hundred hours") << qint64(100 * 3600 + 59 * 60 + 59) << "100:59:59";
    // clang-format on
}

void TestMarking::elapsedTimes()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    // Milliseconds are cut to whole seconds: 65999 ms shows as 0:01:05 and reads back as 65000.
    QCOMPARE(TimeTakenText(seconds * 1000 + 999), text);
    QCOMPARE(ReadTimeTaken(text), seconds * 1000);
}

void TestMarking::storedTimesRead_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qint64>("seconds"); // -1: not a time

    // clang-format off
    QTest::newRow("earlier form") << "0:5:3" << qint64(303);
    QTest::newRow("earlier form, hours") << "1:2:3" << qint64(3723);
    QTest::newRow("present form") << "0:05:03" << qint64(303);
    QTest::newRow("spaces around") << " 0:12:5 " << qint64(725);
    QTest::newRow("never stored") << "" << qint64(-1);
    // Minutes or seconds past 59, the wrong number of parts, a sign, letters, digits of another
    // script, and hours beyond any paper all fail to read.
    QTest::newRow("minutes past 59") << "0:60:00" << qint64(-1);
    QTest::newRow("seconds past 59") << "0:00:75" << qint64(-1);
    QTest::newRow("two parts") << "5:03" << qint64(-1);
    QTest::newRow("four parts") << "0:5:3:1" << qint64(-1);
    QTest::newRow("negative") << "-1:00:00" << qint64(-1);
    QTest::newRow("words") << "a:b:c" << qint64(-1);
    QTest::newRow("more hours than any paper") << "9999999:00:00" << qint64(-1);
    QTest::newRow("digits of another script") << "٠:٠٥:٠٣" << qint64(-1);
    // clang-format on
}

void TestMarking::storedTimesRead()
{
    QFETCH(QString, stored);
    QFETCH(qint64, seconds);
    const std::optional<qint64> read = ReadTimeTaken(stored);
    // A table value of -1 seconds means the text must not read; value_or then yields -1000, which
    // equals -1 × 1000.
    QCOMPARE(read.value_or(-1000), seconds * 1000);
    // Times that read are shown in the normalised form, and those that do not read are shown as
    // stored.
    QCOMPARE(ShownTimeTaken(stored), seconds < 0 ? stored : TimeTakenText(seconds * 1000));
}

// A first attempt done in three sittings: each save stores the time so far,
// each opening goes on from it, and marking records the whole.
void TestMarking::timeOfAllSittingsIsRecorded()
{
    // The first sitting saves after 107 s: 0:01:47 goes into paper 113's time field, while its
    // first-attempt state stays 0.
    PracticeState sitting = load(113);
    sitting.StorePageAnswers(1, {"7", "", ""});
    QVERIFY(SaveAnswers(sitting, 107 * 1000).ok());
    QCOMPARE(marksRecord("LTM")[12], "0:01:47");
    QCOMPARE(marksRecord("FST")[12], "0");
    // A clock still running is no time taken.
    QCOMPARE(cardPaper(113, kBritish).timeTaken, QString());

    // In the second sitting the unmarked paper carries no first-attempt time. Its saves at 30 s
    // and then 60 s give 107 + 60 = 167 s, or 0:02:47, so each save replaces its sitting's earlier
    // count rather than adding to it.
    PracticeState resumed = load(113);
    QCOMPARE(resumed.firstAttemptTime, QString());
    resumed.StorePageAnswers(1, {"7", "5.70", ""});
    QVERIFY(SaveAnswers(resumed, 30 * 1000).ok());
    QVERIFY(SaveAnswers(resumed, 60 * 1000).ok());
    QCOMPARE(marksRecord("LTM")[12], "0:02:47");

    PracticeState last = load(113);
    last.StorePageAnswers(1, {"7", "5.70", "18"});
    // The third sitting marks after 13 s more: 167 + 13 = 180 s, or 0:03:00, which appears in the
    // state, the record, the card and a fresh load.
    QVERIFY(MarkPaper(last, 13 * 1000, kMarkingDay).ok());
    QCOMPARE(last.firstAttemptTime, "0:03:00");
    QCOMPARE(marksRecord("LTM")[12], "0:03:00");
    QCOMPARE(cardPaper(113, kBritish).timeTaken, "0:03:00");
    QCOMPARE(load(113).firstAttemptTime, "0:03:00");
}

void TestMarking::savingTheTimeKeepsOtherPapersMarked()
{
    // This state is loaded before 101 is marked, so its save must write only paper 113's fields
    // and leave 101's score, time and state as the marking wrote them.
    PracticeState open = load(113);
    answerAndMark(101, load(101).expectedAnswers);
    open.StorePageAnswers(1, {"7", "", ""});
    QVERIFY(SaveAnswers(open, 5 * 1000).ok());
    QCOMPARE(marksRecord("FSE")[0], "100");
    QCOMPARE(marksRecord("LTM")[0], "0:12:05");
    QCOMPARE(marksRecord("FST")[0], "1");
    QCOMPARE(marksRecord("LTM")[12], "0:00:05");
}

void TestMarking::failedTimeWriteFailsTheSave()
{
    PracticeState state = load(113);
    state.StorePageAnswers(1, {"7", "", ""});
    const QString marks = file(ResultFileKind::Marks);
    // A folder put where the marks file stood keeps that file from being written.
    QVERIFY(QFile::rename(marks, marks + ".kept"));
    QVERIFY(QDir(folder()).mkdir(QFileInfo(marks).fileName()));

    QVERIFY(!SaveAnswers(state, 5 * 1000).ok());
    // The save reports failure, yet the answers it could write are already in the first-answers
    // file.
    QCOMPARE(ReadRecordLine(file(ResultFileKind::FirstAnswers), "113").value(), "#113#>7>>");
}

void TestMarking::judgingFollowsTypes()
{
    // Paper 112: group ";cat;dog;fish" over three slots, ";red;scarlet" (M), "blue" (T).
    PracticeState state = answerAndMark(112, {"dog", "cat", "cat", "Scarlet", "blue"});
    // dog and cat fill two of the group's slots, and the second cat is a repeat and so wrong;
    // Scarlet matches the M slot and blue the T slot, giving 4 of 5, or 80%.
    QCOMPARE(state.slotResults,
             (QStringList{MarkRight, MarkRight, MarkWrong, MarkRight, MarkRight}));
    QCOMPARE(state.pointsScored, "4");
    QCOMPARE(state.percentageText, "80");

    // Paper 115: a sentence and a slot of type "Z", which is never judged.
    state = answerAndMark(115, {"the cat sat on the mat.", "x"});
    // The unjudged slot earns nothing but stays in the total, so one right answer out of two gives
    // 50 rather than 100.
    QCOMPARE(state.slotResults, (QStringList{MarkRight, QString()}));
    QCOMPARE(state.percentageText, "50");
}

void TestMarking::firstAttemptIsRecorded()
{
    // Paper 113: "7" (1 mark), "5.70" (2 marks), "Eighteen" (3 marks).
    const QByteArray sseBefore = ReadRecordLine(file(ResultFileKind::Marks), "SSE")->toLatin1();
    // With marks of 1, 2 and 3 per slot, 7 and 5.7 are right and the blank is wrong: 3 of 6, or
    // 50%.
    const PracticeState state = answerAndMark(113, {"7", "5.7", ""});
    QCOMPARE(state.marked, true);
    QCOMPARE(state.pointsScored, "3");
    QCOMPARE(state.percentageText, "50");
    QCOMPARE(state.firstAttemptTime, "0:12:05");
    QCOMPARE(state.firstAttemptDate, "2025-12-30");

    QCOMPARE(ReadRecordLine(file(ResultFileKind::FirstResults), "113").value(),
             "#113#>" + MarkRight + ">" + MarkRight + ">" + MarkWrong);
    QCOMPARE(ReadRecordLine(file(ResultFileKind::FirstAnswers), "113").value(), "#113#>7>5.7>");
    QCOMPARE(marksRecord("FSE")[12], "50");
    QCOMPARE(marksRecord("LTM")[12], "0:12:05");
    QCOMPARE(marksRecord("CDD")[12], "2025-12-30");
    // State 1 is recorded for paper 113 only; paper 112, at index 11, stays 0.
    QCOMPARE(marksRecord("FST")[12], "1");
    QCOMPARE(marksRecord("FST")[11], "0");
    // A first attempt leaves the second-attempt scores untouched, byte for byte and field by
    // field.
    QCOMPARE(ReadRecordLine(file(ResultFileKind::Marks), "SSE")->toLatin1(), sseBefore);
    QCOMPARE(marksRecord("SST"), QStringList(15, "0"));
    QCOMPARE(trendLine(), "#TRD#>50");
    // The trend file is written with CRLF line ends.
    QVERIFY(ReadBytes(file(ResultFileKind::Trend)).endsWith("\r\n"));
}

void TestMarking::trendKeepsMarkingOrder()
{
    const PracticeState p101 = load(101);
    // Papers are marked in the order 101, 105, 103. The trend lists scores and papers in that
    // order, while the score fields stay in paper order, with 101 at index 0 and 105 at index 4.
    answerAndMark(101, p101.expectedAnswers); // 100
    const PracticeState p105 = load(105);
    answerAndMark(105, {p105.expectedAnswers[0], "9"}); // 50
    answerAndMark(103, {"9", "9"});                     // 0
    QCOMPARE(trendLine(), "#TRD#>100>50>0");
    QCOMPARE(trendPapers(), "#TRP#>101 2025-12-30>105 2025-12-30>103 2025-12-30");
    QCOMPARE(marksRecord("FSE").mid(0, 5), (QStringList{"100", "", "0", "", "50"}));
}

void TestMarking::markedPaperStaysMarked()
{
    PracticeState state = answerAndMark(113, {"7", "5.70", "18"});
    QCOMPARE(state.percentageText, "100");
    const QByteArray marks = ReadBytes(file(ResultFileKind::Marks));

    // Marking again changes nothing, in memory or on disk.
    QVERIFY(MarkPaper(state, 1000, kMarkingDay.addDays(1)).ok());
    // Another time and another day were passed, yet the recorded time stays 0:12:05.
    QCOMPARE(state.firstAttemptTime, "0:12:05");
    QCOMPARE(ReadBytes(file(ResultFileKind::Marks)), marks);
    QCOMPARE(trendLine(), "#TRD#>100");

    const PracticeState reopened = load(113);
    QVERIFY(reopened.IsMarked());
    QCOMPARE(reopened.percentageText, "100");
    QCOMPARE(reopened.firstAttemptTime, "0:12:05");
    QCOMPARE(reopened.firstAttemptDate, "2025-12-30");
    QCOMPARE(reopened.slotResults, QStringList(3, MarkRight));
    QCOMPARE(reopened.givenAnswers, (QStringList{"7", "5.70", "18"}));
}

void TestMarking::secondAttemptCarriesRightAnswers()
{
    answerAndMark(112, {"dog", "cat", "cat", "pink", ""}); // right, right, wrong, wrong, wrong
    const QByteArray firstAnswers = ReadBytes(file(ResultFileKind::FirstAnswers));
    const QByteArray firstResults = ReadBytes(file(ResultFileKind::FirstResults));
    const QStringList fse = marksRecord("FSE");
    const QString trend = trendLine();

    // The second attempt keeps only the first attempt's right answers, dog and cat, with their
    // marks; the other slots start empty and unjudged.
    PracticeState second = load(112, Attempt::Second);
    QCOMPARE(second.marked, false);
    QCOMPARE(second.givenAnswers, (QStringList{"dog", "cat", "", "", ""}));
    QCOMPARE(second.slotResults, (QStringList{MarkRight, MarkRight, "", "", ""}));
    QVERIFY(second.RightOnFirstAttempt(1));
    QVERIFY(!second.RightOnFirstAttempt(3));
    QCOMPARE(second.AnsweredCount(), 2);
    // Both pages still hold unanswered slots, so both stay on the remaining list and the paper is
    // not yet finished.
    QCOMPARE(second.RebuildRemainingList(), (QStringList{"1", "2"}));
    QCOMPARE(MarkingQuestion(second), kMarkUnfinishedQuestion);
    // The expected answers a second attempt shows beside wrong answers.
    QCOMPARE(second.ModelAnswer(3), "fish");
    // Slot 4 shows red, the first of its alternatives, and slot 5 shows its key.
    QCOMPARE(second.ModelAnswer(4), "red");
    QCOMPARE(second.ModelAnswer(5), "blue");

    // Page 1 holds the four group and M slots, and page 2 holds the T slot.
    second.StorePageAnswers(1, {"dog", "cat", "fish", "red"});
    second.StorePageAnswers(2, {"green"});
    QCOMPARE(MarkingQuestion(second), kMarkFinishedQuestion);
    QVERIFY(SaveAnswers(second, 0).ok());
    QVERIFY(MarkPaper(second, kTwelveMinutes, kMarkingDay).ok());
    QCOMPARE(second.slotResults,
             (QStringList{MarkRight, MarkRight, MarkRight, MarkRight, MarkWrong}));
    QCOMPARE(second.percentageText, "80");

    // The second-attempt score and state go into paper 112's fields at index 11. The first-attempt
    // fields, the trend and the first-attempt files stay byte for byte as they were.
    QCOMPARE(marksRecord("SSE")[11], "80");
    QCOMPARE(marksRecord("SST")[11], "1");
    QCOMPARE(marksRecord("FSE"), fse);
    QCOMPARE(marksRecord("LTM")[11], "0:12:05");
    QCOMPARE(trendLine(), trend);
    QCOMPARE(ReadBytes(file(ResultFileKind::FirstAnswers)), firstAnswers);
    QCOMPARE(ReadBytes(file(ResultFileKind::FirstResults)), firstResults);
    QCOMPARE(ReadRecordLine(file(ResultFileKind::SecondAnswers), "112").value(),
             "#112#>dog>cat>fish>red>green");

    const PracticeState reopened = load(112, Attempt::Second);
    QVERIFY(reopened.IsMarked());
    QCOMPARE(reopened.percentageText, "80");
    QCOMPARE(reopened.slotResults[4], MarkWrong);
}

void TestMarking::lockedRightAnswersKeepTheirTicks()
{
    // The group ";cat;dog;fish" holds slots 1 to 3.
    answerAndMark(112, {"", "cat", "dog", "red", "blue"});
    QCOMPARE(marksRecord("FSE")[11], "80"); // W R R R R

    // Slot 1, wrong on the first attempt, is the open box; slots 2 and 3 come back locked with cat
    // and dog.
    PracticeState second = load(112, Attempt::Second);
    QCOMPARE(second.givenAnswers, (QStringList{"", "cat", "dog", "red", "blue"}));
    // The pupil puts into the open box a choice a locked box already holds.
    second.StorePageAnswers(1, {"Cat ", "cat", "dog", "red"});
    QVERIFY(MarkPaper(second, kTwelveMinutes, kMarkingDay).ok());
    // Locked slots keep their ticks, so the repeated cat in slot 1 is the one marked wrong. Judged
    // in slot order without locks, slot 1 would take cat and slot 2 would become the repeat.
    QCOMPARE(second.slotResults,
             (QStringList{MarkWrong, MarkRight, MarkRight, MarkRight, MarkRight}));
    QCOMPARE(second.percentageText, "80");
    QCOMPARE(second.ModelAnswer(1), "fish"); // the choice no box used

    // Judged as a whole, without the locks, the same answers read differently.
    QCOMPARE(JudgeSlots(second.givenAnswers, second.expectedAnswers, second.answerTypes),
             (QStringList{MarkRight, MarkWrong, MarkRight, MarkRight, MarkRight}));
}

void TestMarking::secondAttemptOfErasedResultsIsRefused()
{
    answerAndMark(112, {"dog", "cat", "cat", "pink", ""});
    PracticeState second = load(112, Attempt::Second);
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    QVERIFY(configuration.ok());
    // The store is reset between loading the second attempt and saving it, which erases the first
    // attempt that the second builds on.
    QVERIFY(ResetResultStore(folder(), configuration.value()).failures.isEmpty());

    second.StorePageAnswers(1, {"dog", "cat", "fish", "red"});
    const Status saved = SaveAnswers(second, 0);
    QVERIFY(!saved.ok());
    QCOMPARE(saved.error().message, kFirstAttemptErased);
    const Status marked = MarkPaper(second, kTwelveMinutes, kMarkingDay);
    QVERIFY(!marked.ok());
    QCOMPARE(marked.error().message, kFirstAttemptErased);
    QVERIFY(!second.IsMarked());
    // Neither call wrote anything: every result file still equals its template.
    for (ResultFileKind kind : kAllResultFiles)
        QCOMPARE(ReadBytes(file(kind)), ResourceBytes(ResultTemplateResource(1, kind)));
}

// Two papers loaded before either is marked: each marking writes into the
// files as they stand, so neither undoes the other.
void TestMarking::papersOpenTogetherKeepEachOthersResults()
{
    PracticeState first = load(101);
    PracticeState second = load(102);
    first.StorePageAnswers(1, {first.expectedAnswers[0]});
    first.StorePageAnswers(2, {first.expectedAnswers[1]});
    QVERIFY(SaveAnswers(first, 0).ok());
    QVERIFY(MarkPaper(first, 1000, kMarkingDay).ok());
    second.StorePageAnswers(1, {"9"});
    QVERIFY(SaveAnswers(second, 0).ok());
    QVERIFY(MarkPaper(second, 1000, kMarkingDay).ok());

    // Paper 102's marking started from a state read before 101 was marked, yet 101's fields
    // survive beside 102's own.
    QCOMPARE(marksRecord("FSE").mid(0, 2), (QStringList{"100", "0"}));
    QCOMPARE(marksRecord("FST").mid(0, 2), (QStringList{"1", "1"}));
    QCOMPARE(ReadRecordLine(file(ResultFileKind::FirstAnswers), "101").value(),
             "#101#>" + first.expectedAnswers.join('>'));
    QCOMPARE(ReadRecordLine(file(ResultFileKind::FirstResults), "101").value(),
             "#101#>" + MarkRight + ">" + MarkRight);
    QCOMPARE(trendLine(), "#TRD#>100>0");
}

void TestMarking::erasedResultsStayErased()
{
    // Paper 101 is loaded after 102 is marked but is marked after the reset, so its record lands
    // in the erased files and 102's score does not come back.
    answerAndMark(102, {"9", "9"});
    PracticeState open = load(101);
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    QVERIFY(configuration.ok());
    QVERIFY(ResetResultStore(folder(), configuration.value()).failures.isEmpty());
    open.StorePageAnswers(1, {"9"});
    QVERIFY(SaveAnswers(open, 0).ok());
    QVERIFY(MarkPaper(open, 1000, kMarkingDay).ok());
    QCOMPARE(marksRecord("FSE").mid(0, 2), (QStringList{"0", ""}));
    QCOMPARE(marksRecord("FST").mid(0, 2), (QStringList{"1", "0"}));
    QCOMPARE(ReadRecordLine(file(ResultFileKind::FirstAnswers), "102").value(), "#102#>>");
    QCOMPARE(trendLine(), "#TRD#>0");
}

void TestMarking::datesMeanTheSameDayEverywhere_data()
{
    QTest::addColumn<QLocale>("writer");
    QTest::addColumn<QLocale>("reader");
    QTest::addColumn<QString>("shown");

    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // clang-format off
    QTest::newRow("American, then British") << american << kBritish << "04/03/2026";
    QTest::newRow("American, then German") << american << german << "04.03.26";
    QTest::newRow("American, then American") << american << american << "3/4/26";
    QTest::newRow("Arabic digits, then British") << QLocale(QLocale::Arabic, QLocale::Egypt) << kBritish << "04/03/2026";
    // clang-format on
}

void TestMarking::datesMeanTheSameDayEverywhere()
{
    QFETCH(QLocale, writer);
    QFETCH(QLocale, reader);
    QFETCH(QString, shown);
    PracticeState state = load(113);
    state.StorePageAnswers(1, {"7", "5.70", "18"});
    // The locale is put back before the check, because a failed QVERIFY returns at once and would
    // leave the writer's locale set for later rows.
    const QLocale before;
    QLocale::setDefault(writer);
    const bool marked = MarkPaper(state, 1000, QDate(2026, 3, 4)).ok();
    QLocale::setDefault(before);
    QVERIFY(marked);
    // Whatever the writer's locale, the date is stored as 2026-03-04.
    QCOMPARE(marksRecord("CDD")[12], "2026-03-04");

    // The practice window's date completed and the report card's date.
    QCOMPARE(ShownDateText(load(113).firstAttemptDate, reader), shown);
    const CardPaper paper = cardPaper(113, reader);
    QCOMPARE(paper.name, "Paper 3");
    QCOMPARE(paper.date, shown);
}

void TestMarking::earlierDatesAndTimesStillRead()
{
    // Paper 113 as an earlier version recorded it.
    setMarksField(FirstScores, 113, "100");
    setMarksField(TimesTaken, 113, "0:5:3");
    setMarksField(MarkedDates, 113, "12/12/26");
    setMarksField(FirstStates, 113, "1");

    // Dates in the earlier form are shown as stored in every locale, while the earlier time gains
    // its two-digit form.
    const PracticeState reopened = load(113);
    QVERIFY(reopened.IsMarked());
    QCOMPARE(ShownTimeTaken(reopened.firstAttemptTime), "0:05:03");
    for (const QLocale &locale : {kBritish, QLocale(QLocale::German, QLocale::Germany)}) {
        QCOMPARE(ShownDateText(reopened.firstAttemptDate, locale), "12/12/26");
        const CardPaper paper = cardPaper(113, locale);
        QCOMPARE(paper.timeTaken, "0:05:03");
        QCOMPARE(paper.date, "12/12/26");
    }
}

void TestMarking::missingTrendFileIsRecreated()
{
    QVERIFY(QFile::remove(file(ResultFileKind::Trend)));
    answerAndMark(113, {"7", "5.70", "18"});
    // A missing trend file is made anew, with the score line followed by the papers line.
    QCOMPARE(ReadBytes(file(ResultFileKind::Trend)),
             QByteArray("#TRD#>100\r\n#TRP#>113 2025-12-30\r\n"));

    // Whatever stands before the key on its line is not carried along; a
    // file of the scores alone, as older versions kept it, gains the papers
    // record from this paper on.
    WriteBytes(file(ResultFileKind::Trend), "stray text #trd#>100\r\n");
    answerAndMark(112, {"dog", "cat", "fish", "red", "blue"});
    // The lower-case key is found and its score of 100 is kept, the stray text is dropped, and the
    // papers line starts with paper 112 alone.
    QCOMPARE(ReadBytes(file(ResultFileKind::Trend)),
             QByteArray("#TRD#>100>100\r\n#TRP#>112 2025-12-30\r\n"));
}

void TestMarking::failedMarksWriteLeavesPaperUnmarked()
{
    PracticeState state = load(113);
    state.StorePageAnswers(1, {"7", "5.70", "18"});
    const QString marks = file(ResultFileKind::Marks);
    const QByteArray before = ReadBytes(marks);
    // The marks file cannot be replaced while a folder stands in its way.
    QVERIFY(QFile::rename(marks, marks + ".kept"));
    QVERIFY(QDir(folder()).mkdir(QFileInfo(marks).fileName()));

    const Status status = MarkPaper(state, kTwelveMinutes, kMarkingDay);
    QVERIFY(!status.ok());
    // The write failure is reported as FileNotWritten, and the state is left unjudged, with an
    // empty percentage and three empty results.
    QCOMPARE(status.error().kind, DataError::Kind::FileNotWritten);
    QVERIFY(!state.IsMarked());
    QCOMPARE(state.percentageText, QString());
    QCOMPARE(state.slotResults, QStringList(3));
    QCOMPARE(trendLine(), "#TRD#"); // the entry went in and was taken out again
    QCOMPARE(ReadBytes(marks + ".kept"), before);

    // Once the file can be written, marking again records the paper once.
    QVERIFY(QDir(folder()).rmdir(QFileInfo(marks).fileName()));
    QVERIFY(QFile::rename(marks + ".kept", marks));
    // Marking the same state again succeeds and adds one trend entry, not two.
    QVERIFY(MarkPaper(state, kTwelveMinutes, kMarkingDay).ok());
    QCOMPARE(marksRecord("FSE")[12], "100");
    QCOMPARE(trendLine(), "#TRD#>100");
}

void TestMarking::failedTrendWriteLeavesPaperUnmarked()
{
    PracticeState state = load(113);
    // The typed word nine is not digits, so this marks 1 + 2 of 6, or 50%.
    state.StorePageAnswers(1, {"7", "5.70", "nine"});
    const QString trend = file(ResultFileKind::Trend);
    QVERIFY(QFile::rename(trend, trend + ".kept"));
    QVERIFY(QDir(folder()).mkdir(QFileInfo(trend).fileName()));

    QVERIFY(!MarkPaper(state, kTwelveMinutes, kMarkingDay).ok());
    QVERIFY(!state.IsMarked());
    // The marks file keeps paper 113 unmarked, with state 0 and no score.
    QCOMPARE(marksRecord("FST")[12], "0");
    QCOMPARE(marksRecord("FSE")[12], QString());

    QVERIFY(QDir(folder()).rmdir(QFileInfo(trend).fileName()));
    QVERIFY(QFile::rename(trend + ".kept", trend));
    QVERIFY(MarkPaper(state, kTwelveMinutes, kMarkingDay).ok());
    QCOMPARE(marksRecord("FSE")[12], "50");
    QCOMPARE(marksRecord("FST")[12], "1");
    QCOMPARE(trendLine(), "#TRD#>50");
}

void TestMarking::trendEntryLeftBehindIsReplaced()
{
    // A marking that wrote its trend entry and got no further (its marks
    // file and the trend's old line could not be written); the pupil changes
    // an answer and marks again, the program still running.
    QVERIFY(WriteRecordLines(file(ResultFileKind::Trend), {"#TRD#>40"}).ok());
    PracticeState state = load(113);
    state.StorePageAnswers(1, {"7", "5.70", "nine"});
    // Stopping after the trend write leaves 50 appended to the trend.
    StopMarkingAfter(MarkingWrite::Trend);
    QVERIFY(!MarkPaper(state, kTwelveMinutes, kMarkingDay).ok());
    StopMarkingAfter(std::nullopt);
    QCOMPARE(trendLine(), "#TRD#>40>50");
    state.StorePageAnswers(1, {"7", "5.70", "18"});
    // Marking again replaces the leftover 50 with the new 100 instead of appending it, and it
    // removes the under-way file.
    QVERIFY(MarkPaper(state, kTwelveMinutes, kMarkingDay).ok());
    QCOMPARE(trendLine(), "#TRD#>40>100");
    QVERIFY(!QFileInfo::exists(underWayPath()));

    // A trend erased since is not given back its old line: the entry left
    // behind went with it.
    PracticeState other = load(112);
    // Paper 112 is marked unanswered and stopped, which leaves a 0 behind.
    StopMarkingAfter(MarkingWrite::Trend);
    QVERIFY(!MarkPaper(other, kTwelveMinutes, kMarkingDay).ok());
    StopMarkingAfter(std::nullopt);
    QCOMPARE(trendLine(), "#TRD#>40>100>0");
    QVERIFY(ResetResultStore(folder(), configuration()).failures.isEmpty());
    PracticeState afterErasing = load(112);
    // After the reset the trend holds only this marking's 0; the earlier 40 and 100 were erased
    // with it.
    QVERIFY(MarkPaper(afterErasing, kTwelveMinutes, kMarkingDay).ok());
    QCOMPARE(trendLine(), "#TRD#>0");
}

void TestMarking::interruptedMarkingIsSettled_data()
{
    QTest::addColumn<int>("stopAfter"); // a MarkingWrite; -1: not stopped
    QTest::addColumn<QString>("trendLeft");
    QTest::addColumn<bool>("markedOnRecord");

    // clang-format off
    QTest::newRow("after the results") << int(MarkingWrite::Results) << "#TRD#>100" << false;
    QTest::newRow("after the marking-under-way file") << int(MarkingWrite::UnderWay) << "#TRD#>100" << false;
    QTest::newRow("after the trend") << int(MarkingWrite::Trend) << "#TRD#>100>50" << false;
    QTest::newRow("after the marks") << int(MarkingWrite::Marks) << "#TRD#>100>50" << true;
    QTest::newRow("not cut short") << -1 << "#TRD#>100>50" << true;
    // clang-format on
}

// The program killed at each point of a first attempt's marking, then
// started again: the paper is either unmarked with no trend entry or marked
// with exactly one, and marking it again leaves exactly one.
void TestMarking::interruptedMarkingIsSettled()
{
    QFETCH(int, stopAfter);
    QFETCH(QString, trendLeft);
    QFETCH(bool, markedOnRecord);
    // Paper 101 at 100 gives the trend an entry before 113's.
    answerAndMark(101, load(101).expectedAnswers); // 100
    PracticeState state = load(113);
    state.StorePageAnswers(1, {"7", "5.70", ""}); // 50
    if (stopAfter >= 0)
        StopMarkingAfter(MarkingWrite(stopAfter));
    // A stopped marking reports failure, and an unstopped one succeeds.
    QCOMPARE(MarkPaper(state, kTwelveMinutes, kMarkingDay).ok(), stopAfter < 0);
    // The stop is cleared at once, so the settling and the marking below run whole.
    StopMarkingAfter(std::nullopt);
    QCOMPARE(trendLine(), trendLeft);

    // Settling runs as at start-up; either way, exactly one entry for 113 remains after marking
    // again.
    QVERIFY(FinishInterruptedMarking(folder(), configuration(), 1).ok());
    QVERIFY(!QFileInfo::exists(underWayPath()));
    PracticeState restarted = load(113);
    QCOMPARE(restarted.IsMarked(), markedOnRecord);
    QCOMPARE(trendLine(), markedOnRecord ? "#TRD#>100>50" : "#TRD#>100");
    QCOMPARE(trendPapers(),
             markedOnRecord ? "#TRP#>101 2025-12-30>113 2025-12-30" : "#TRP#>101 2025-12-30");

    restarted.StorePageAnswers(1, {"7", "5.70", ""});
    QVERIFY(MarkPaper(restarted, kTwelveMinutes, kMarkingDay).ok());
    QVERIFY(load(113).IsMarked());
    QCOMPARE(marksRecord("FSE")[12], "50");
    QCOMPARE(trendLine(), "#TRD#>100>50");
    QCOMPARE(trendPapers(), "#TRP#>101 2025-12-30>113 2025-12-30");
}

// A marking cut short by a version that kept the scores alone is settled as
// that version would have: its entry taken out, no papers record made up.
void TestMarking::markingCutShortByAnOlderVersionIsSettled()
{
    QVERIFY(WriteRecordLines(file(ResultFileKind::Trend), {"#TRD#>40>50"}).ok());
    // The under-way file names paper 113 and holds the trend line from before, #TRD#>40, with no
    // papers line; settling writes that old line back as it was.
    WriteBytes(underWayPath(), "#PPR#>113>50\r\n#TRD#>40\r\n");
    QVERIFY(FinishInterruptedMarking(folder(), configuration(), 1).ok());
    QVERIFY(!QFileInfo::exists(underWayPath()));
    QCOMPARE(ReadBytes(file(ResultFileKind::Trend)), QByteArray("#TRD#>40\r\n"));
}

void TestMarking::unsettledMarkingIsReported_data()
{
    QTest::addColumn<QByteArray>("underWay");
    QTest::addColumn<bool>("marksDamaged");
    QTest::addColumn<bool>("underWayKept");

    // clang-format off
    QTest::newRow("paper missing") << QByteArray("#PPR#>\r\n#TRD#>40\r\n") << false << false;
    QTest::newRow("trend missing") << QByteArray("#PPR#>113>50\r\n") << false << false;
    QTest::newRow("paper not of the subject") << QByteArray("#PPR#>199>50\r\n#TRD#>40\r\n") << false << false;
    QTest::newRow("marks file damaged") << QByteArray("#PPR#>113>50\r\n#TRD#>40\r\n") << true << true;
    // clang-format on
}

// What cannot be told is told, and the trend stays as it is.
void TestMarking::unsettledMarkingIsReported()
{
    QFETCH(QByteArray, underWay);
    QFETCH(bool, marksDamaged);
    QFETCH(bool, underWayKept);
    QVERIFY(WriteRecordLines(file(ResultFileKind::Trend), {"#TRD#>40>50"}).ok());
    WriteBytes(underWayPath(), underWay);
    // A marks file holding a single empty record counts as damaged here.
    if (marksDamaged)
        WriteBytes(file(ResultFileKind::Marks), "#FSE#>\r\n");

    const Status settled = FinishInterruptedMarking(folder(), configuration(), 1);
    QVERIFY(!settled.ok());
    QVERIFY(!settled.error().message.isEmpty());
    QCOMPARE(trendLine(), "#TRD#>40>50");
    QCOMPARE(QFileInfo::exists(underWayPath()), underWayKept);
}

void TestMarking::markedAttemptWritesNoAnswers()
{
    PracticeState marked = answerAndMark(113, {"7", "5.70", "18"});
    const QString answers = file(ResultFileKind::FirstAnswers);
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    QVERIFY(configuration.ok());
    QVERIFY(ResetResultStore(folder(), configuration.value()).failures.isEmpty());

    // The window stays open on the marked paper and the pupil moves on.
    QVERIFY(SaveAnswers(marked, 0).ok());
    // After the reset, saving the still-open marked paper must leave the first-answers file equal
    // to the resource it is compared with, because a marked attempt writes no answers.
    QCOMPARE(ReadBytes(answers), ResourceBytes(30112));
}

void TestMarking::paperWithoutMarksIsNotMarked()
{
    PracticeState state = load(113);
    // With every slot worth 0 and a total of 0, marking must be refused with a message and paper
    // 113 left in state 0.
    state.slotMarks = {0, 0, 0};
    state.totalMarks = 0;
    const Status status = MarkPaper(state, 0, kMarkingDay);
    QVERIFY(!status.ok());
    QVERIFY(status.error().message.contains("no marks to score"));
    QVERIFY(!state.IsMarked());
    QCOMPARE(marksRecord("FST")[12], "0");
}

// Two pupils on one account mark paper 113, one all right and one not: each
// pupil's summary and report hold only their own score.
void TestMarking::twoPupilsMarkTheSamePaper()
{
    QTemporaryDir data;
    // The answers map assumes that settling the pupils gives the first pupil the id pupil-1; Kwame
    // is added after.
    QVERIFY(SettlePupils(data.path(), "Amara").ok());
    const Result<Pupil> kwame = AddPupil(data.path(), "Kwame");
    QVERIFY(kwame.ok());
    const QMap<QString, QStringList> answers{{"pupil-1", {"7", "5.70", "18"}},
                                             {kwame->id, {"7", "6", "20"}}};
    // Each pupil gets a fixture store of their own and marks paper 113: pupil-1 with every answer
    // right, Kwame with only 7 right.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
        const QString pupil = PupilFolder(data.path(), it.key());
        MakeFixtureStore(pupil);
        Result<PracticeState> loaded =
            LoadPracticeState(FixtureRequest(pupil, 1, 113, Attempt::First));
        QVERIFY(loaded.ok());
        PracticeState state = loaded.value();
        state.StorePageAnswers(1, it.value());
        QVERIFY(MarkPaper(state, kTwelveMinutes, kMarkingDay).ok());
    }
    QMap<QString, QString> averages;
    for (const QString &id : answers.keys()) {
        const QString pupil = PupilFolder(data.path(), id);
        Result<SubjectSummary> summary = ReadSubjectSummary(pupil, configuration(), 1, "QT", {});
        QVERIFY(summary.ok());
        Result<ReportFigures> report = LoadReport(pupil, summary.value(), 1, "QT", kBritish);
        QVERIFY(report.ok());
        averages[id] = report->OScore1;
        // Each summary counts one marked paper out of 15 and one trend value.
        QCOMPARE(report->PCNum, "1 / 15");
        QCOMPARE(report->TrendValues.size(), 1);
    }
    QCOMPARE(averages["pupil-1"], "100%");
    QVERIFY2(averages[kwame->id] != "100%" && averages[kwame->id] != "-",
             qPrintable(averages[kwame->id]));
}

QTEST_GUILESS_MAIN(TestMarking)
#include "tst_marking.moc"
