/*
 * Tests reading built-in papers: each paper's question pages, answer slots per page, expected
 * answers, answer types and marks come from the program's own tables and must line up slot by
 * slot. Broken papers of subject 3, and subject 4, which has no built-in tables, must be refused
 * with a message naming the fault. Opening a paper, sound or broken, must leave the working folder
 * as it was. The folder is found once before the tests and checked after most reads.
 */
#include "data/content_tables.h"
#include "data/resources.h"
#include "data/working_folder.h"
#include "test_support.h"

#include <QDir>
#include <QTest>

#include <optional>

using namespace quillmark;
using namespace quillmark::testing;

class TestContentTables : public QObject
{
    Q_OBJECT

private:
    QString m_folder; // the folder the program works in
    // Only plain files are listed, so a subfolder left behind would not show up here.
    QStringList filesLeft() const { return QDir(m_folder).entryList(QDir::Files); }

private slots:
    void initTestCase();
    void clozePaperHasFifteenSlots();
    void pagesOfSeveralSlots();
    void slotTablesStayAligned();
    void brokenPapersAreRefused_data();
    void brokenPapersAreRefused();
    void openingWritesNothing_data();
    void openingWritesNothing();
};

void TestContentTables::initTestCase()
{
    // If the folder cannot be found, the failure here stops every test, since each one uses
    // m_folder.
    Result<QString> folder = WorkingFolder();
    QVERIFY(folder.ok());
    m_folder = folder.value();
}

void TestContentTables::clozePaperHasFifteenSlots()
{
    // The empty last argument gives no served files, so only the built-in tables are read.
    Result<PaperContent> paper = ReadPaperContent(1, "111", {});
    QVERIFY(paper.ok());
    QCOMPARE(paper->questionIds, (QStringList{"15201", "15202", "15203"}));
    // The slot count is the sum of the slots on each page, 5 + 5 + 5 = 15, the same as the number
    // of expected answers and answer types.
    QCOMPARE(paper->slotsPerPage, (QList<int>{5, 5, 5}));
    QCOMPARE(paper->slotCount(), 15);
    QCOMPARE(paper->expectedAnswers.mid(0, 5),
             (QStringList{"took", "many", "into", "found", "the"}));
    QCOMPARE(paper->expectedAnswers[5], "was"); // slot 6: first blank of page 15202
    QCOMPARE(paper->answerTypes, QStringList(15, "T"));
    QCOMPARE(paper->totalMarks(), 15);
    QCOMPARE(filesLeft(), QStringList{});
}

void TestContentTables::pagesOfSeveralSlots()
{
    Result<PaperContent> paper = ReadPaperContent(2, "120", {});
    QVERIFY(paper.ok());
    QCOMPARE(paper->pageCount(), 2);
    QCOMPARE(paper->slotsPerPage, (QList<int>{10, 10}));
    QCOMPARE(paper->slotCount(), 20);
    // Marks hold one entry per slot, not per page: 18 slots worth 1 and two worth 2 give 22.
    QCOMPARE(paper->marks.size(), 20);
    QCOMPARE(paper->totalMarks(), 22); // the first slot of each page is worth 2

    Result<PaperContent> last = ReadPaperContent(2, "130", {});
    QVERIFY(last.ok());
    // Twenty pages and twenty slots: the same slot total as paper 120, spread over ten times as
    // many pages.
    QCOMPARE(last->pageCount(), 20);
    QCOMPARE(last->slotCount(), 20);
    QCOMPARE(filesLeft(), QStringList{});
}

void TestContentTables::slotTablesStayAligned()
{
    Result<PaperContent> paper = ReadPaperContent(3, "101", {});
    QVERIFY(paper.ok());
    QCOMPARE(paper->questionIds, (QStringList{"35001", "35002"}));
    // Slots run in page order: page 35001 holds the answers 4 and 7, and page 35002 holds 12;
    // marks of 1 + 2 + 3 give 6.
    QCOMPARE(paper->slotsPerPage, (QList<int>{2, 1}));
    QCOMPARE(paper->expectedAnswers, (QStringList{"4", "7", "12"}));
    QCOMPARE(paper->answerTypes, (QStringList{"N", "N", "N"}));
    QCOMPARE(paper->marks, (QList<int>{1, 2, 3}));
    QCOMPARE(paper->totalMarks(), 6);
}

// Each broken paper is refused with a message naming what is wrong, and no
// working file is left behind.
void TestContentTables::brokenPapersAreRefused_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("messagePart");

    QTest::newRow("question missing from a table")
        << 3 << "102"
        << "Question 35003 of paper 102 is missing from the answer types";
    QTest::newRow("marks disagree with slots") << 3 << "103"
                                               << "has 1 marks but 2 answer slots";
    QTest::newRow("marks not a number") << 3 << "104"
                                        << "\"two\" as its marks";
    QTest::newRow("paper without pages") << 3 << "105"
                                         << "Paper 105 of subject 3 has no question pages";
    // A page may hold at most twenty slots; one more is refused.
    QTest::newRow("page over twenty slots") << 3 << "106"
                                            << "has 21 answer slots";
    // Pages out of order are reported as a question missing from the expected answers, not as an
    // ordering fault.
    QTest::newRow("pages out of order") << 3 << "107"
                                        << "Question 35007 of paper 107 is missing from the "
                                           "expected answers";
    QTest::newRow("paper missing") << 3 << "108"
                                   << "Paper 108 is missing from the paper list";
    // Subject 4 has no tables of its own, and the refusal names the built-in data number it looked
    // for.
    QTest::newRow("tables not built in") << 4 << "101"
                                         << "built-in data number 30042";
}

void TestContentTables::brokenPapersAreRefused()
{
    QFETCH(int, subject);
    QFETCH(QString, paper);
    QFETCH(QString, messagePart);
    Result<PaperContent> content = ReadPaperContent(subject, paper, {});
    QVERIFY(!content.ok());
    // Only a telling part of each message is matched here; openingWritesNothing checks whole
    // messages.
    QVERIFY2(content.error().message.contains(messagePart), qPrintable(content.error().message));
    QCOMPARE(filesLeft(), QStringList{});
}

// A paper's tables are read where they lie in the program: opening a paper
// writes nothing in the folder the program works in, not even for a moment,
// and a damaged table is refused as it always was, naming the table.
void TestContentTables::openingWritesNothing_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("table"); // the table a refusal names; 0 for a sound paper
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("sound paper") << 1 << "111" << 0 << "" << "";
    QTest::newRow("paper missing from the list") << 3 << "108" << kPaperListTable << "108" << "Paper 108 is missing from the paper list of subject 3 (built-in table 30032).";
    QTest::newRow("pages out of order") << 3 << "107" << kExpectedAnswersTable << "35007" << "Question 35007 of paper 107 is missing from the expected answers of subject 3 (built-in table 30033).";
    QTest::newRow("question missing from a table") << 3 << "102" << kAnswerTypesTable << "35003" << "Question 35003 of paper 102 is missing from the answer types of subject 3 (built-in table 30034).";
    // clang-format on
}

void TestContentTables::openingWritesNothing()
{
    QFETCH(int, subject);
    QFETCH(QString, paper);
    QFETCH(int, table);
    QFETCH(QString, key);
    QFETCH(QString, message);
    // This first proves that the watch sees a file that exists for only an instant; without it, an
    // untouched folder below would prove nothing.
    QVERIFY2(BriefFileSeenIn(m_folder), "a working file written and removed at once went unseen");

    // The result is made inside the watched call, so it is held in an optional and set there with
    // emplace.
    std::optional<Result<PaperContent>> content;
    QVERIFY(
        !FolderTouchedBy(m_folder, [&] { content.emplace(ReadPaperContent(subject, paper, {})); }));
    // A refusal is expected exactly when the row names a table.
    QCOMPARE(content->ok(), table == 0);
    if (table == 0)
        return;
    const DataError &error = content->error();
    QCOMPARE(error.kind, DataError::Kind::BadData);
    QCOMPARE(error.key, key);
    QCOMPARE(error.message, message);
    // The error's path is the named table's resource name with no served files, so it points at
    // the built-in table itself.
    QCOMPARE(error.path, ResourceName(ContentTableResource(subject, table), {}));
}

QTEST_GUILESS_MAIN(TestContentTables)
#include "tst_content_tables.moc"
