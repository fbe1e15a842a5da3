#include "data/keyed_record_file.h"
#include "data/product_configuration.h"
#include "results/result_files.h"
#include "results/result_store.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

class TestResultStore : public QObject
{
    Q_OBJECT

private:
    ProductConfiguration m_configuration;

    QString path(const QTemporaryDir &dir, ResultFileKind kind, int subject) const
    {
        return ResultFilePath(dir.path(), kind, subject, m_configuration.productCode);
    }

private slots:
    void initTestCase();
    void fileNames_data();
    void fileNames();
    void firstStartCreatesEveryFile();
    void freshStoreReadsEmpty();
    void oneMissingFileResetsEverySubject();
    void completeStoreIsLeftAlone();
    void failedResetIsReported();
    void templateRoundTripDropsDotLines();
    void summaryFollowsSubjectField();
    void summaryOfMissingMarksFileIsReported();
};

void TestResultStore::initTestCase()
{
    QTemporaryDir dir;
    Result<ProductConfiguration> configuration = LoadProductConfiguration(dir.path());
    QVERIFY(configuration.ok());
    m_configuration = configuration.value();
}

void TestResultStore::fileNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("subject");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("templateNumber");

    QTest::newRow("marks 1") << int(ResultFileKind::Marks) << 1 << "marks1QP.txt" << 30111;
    QTest::newRow("first 2") << int(ResultFileKind::FirstAnswers) << 2 << "first2QP.txt" << 30122;
    QTest::newRow("second 1") << int(ResultFileKind::SecondAnswers) << 1 << "second1QP.txt"
                              << 30113;
    QTest::newRow("fresults 3") << int(ResultFileKind::FirstResults) << 3 << "fresults3QP.txt"
                                << 30134;
    QTest::newRow("sresults 2") << int(ResultFileKind::SecondResults) << 2 << "sresults2QP.txt"
                                << 30125;
    QTest::newRow("trend 2") << int(ResultFileKind::Trend) << 2 << "trend2QP.txt" << 30126;
}

void TestResultStore::fileNames()
{
    QFETCH(int, kind);
    QFETCH(int, subject);
    QFETCH(QString, name);
    QFETCH(int, templateNumber);
    QCOMPARE(ResultFileName(ResultFileKind(kind), subject, "QP"), name);
    QCOMPARE(ResultTemplateResource(subject, ResultFileKind(kind)), templateNumber);
}

void TestResultStore::firstStartCreatesEveryFile()
{
    QTemporaryDir dir;
    const StoreCheck check = EnsureResultStore(dir.path(), m_configuration);
    QVERIFY(check.wasReset);
    QVERIFY(check.failures.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 12);
    for (int subject : {1, 2}) {
        for (ResultFileKind kind : kAllResultFiles)
            QCOMPARE(ReadBytes(path(dir, kind, subject)),
                     ResourceBytes(ResultTemplateResource(subject, kind)));
    }
}

// A store made from the templates reads as nothing done yet.
void TestResultStore::freshStoreReadsEmpty()
{
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    const QString marks = path(dir, ResultFileKind::Marks, 2);
    for (const QString &key : kMarksKeys) {
        Result<QStringList> fields = ReadFields50(marks, key, 30);
        QVERIFY(fields.ok());
        const QString expected = key == kFirstStateKey || key == kSecondStateKey ? "0" : "";
        QCOMPARE(fields->mid(0, 30), QStringList(30, expected));
    }
    Result<QStringList> answers = ReadPaperLines(path(dir, ResultFileKind::FirstAnswers, 1), 15);
    QVERIFY(answers.ok());
    Result<QStringList> cloze = SplitFields80(answers.value()[10], 15); // paper 111
    QVERIFY(cloze.ok());
    QCOMPARE(cloze->mid(0, 15), QStringList(15, ""));
    Result<QString> trend = ReadRecordLine(path(dir, ResultFileKind::Trend, 2), kTrendKey);
    QVERIFY(trend.ok());
    QCOMPARE(trend.value(), "#TRD#");
}

void TestResultStore::oneMissingFileResetsEverySubject()
{
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    const QString marks1 = path(dir, ResultFileKind::Marks, 1);
    WriteBytes(marks1, "#FSE#>85\r\n");
    QVERIFY(QFile::remove(path(dir, ResultFileKind::Trend, 2)));

    const StoreCheck check = EnsureResultStore(dir.path(), m_configuration);
    QVERIFY(check.wasReset);
    QCOMPARE(ReadBytes(marks1), ResourceBytes(30111));
    QVERIFY(QFile::exists(path(dir, ResultFileKind::Trend, 2)));
}

void TestResultStore::completeStoreIsLeftAlone()
{
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    const QString marks2 = path(dir, ResultFileKind::Marks, 2);
    WriteBytes(marks2, "#FSE#>85\r\n");
    QVERIFY(!EnsureResultStore(dir.path(), m_configuration).wasReset);
    QCOMPARE(ReadBytes(marks2), QByteArray("#FSE#>85\r\n"));
}

void TestResultStore::failedResetIsReported()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath("no-such-folder");
    const QList<DataError> failures = ResetResultStore(gone, m_configuration).failures;
    QCOMPARE(failures.size(), 12);
    QCOMPARE(failures.first().path, ResultFilePath(gone, ResultFileKind::Marks, 1, "QT"));

    // A configuration naming a subject without templates fails for that
    // subject's files only.
    ProductConfiguration withScience = m_configuration;
    withScience.subject(3).heading = "Science";
    const QList<DataError> science = ResetResultStore(dir.path(), withScience).failures;
    QCOMPARE(science.size(), 6);
    QCOMPARE(science.first().key, "30131");
}

// Rewriting a record of a file made from a template keeps every record and
// loses only the "..." lines.
void TestResultStore::templateRoundTripDropsDotLines()
{
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    const QString answers = path(dir, ResultFileKind::FirstAnswers, 1);
    QVERIFY(ReadBytes(answers).startsWith("...\r\n"));

    Result<QStringList> lines = ReadPaperLines(answers, 15);
    QVERIFY(lines.ok());
    QStringList records = lines.value();
    QStringList typed(15);
    typed[0] = "took";
    typed[5] = "was";
    QVERIFY(SaveRecordLine(records, typed, 11, "111", 15, 15, answers).ok());

    const QByteArray written = ReadBytes(answers);
    QVERIFY(!written.contains("..."));
    QVERIFY(written.startsWith("#101#>>\r\n#102#>>\r\n"));
    Result<QStringList> again = ReadPaperLines(answers, 15);
    QVERIFY(again.ok());
    QCOMPARE(again.value(), records);
    Result<QStringList> paper111 = SplitFields80(again.value()[10], 15);
    QVERIFY(paper111.ok());
    QCOMPARE(paper111->mid(0, 15), typed);
}

void TestResultStore::summaryFollowsSubjectField()
{
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    const QString marks2 = path(dir, ResultFileKind::Marks, 2);
    std::array<QStringList, 6> lists;
    lists[0] = QStringList(30);
    lists[0][0] = "85";
    lists[0][29] = "100";
    lists[1] = QStringList(30);
    lists[1][0] = "95";
    lists[2] = QStringList(30);
    lists[2][0] = "0:12:5";
    lists[3] = QStringList(30);
    lists[3][0] = "30/12/2025";
    lists[4] = QStringList(30, "0");
    lists[5] = QStringList(30, "0");
    QVERIFY(SaveSixRecords(lists, kMarksKeys, 30, marks2).ok());

    Result<SubjectSummary> maths = ReadSubjectSummary(dir.path(), m_configuration, 2, "QT", {});
    QVERIFY(maths.ok());
    QCOMPARE(maths->topicCount, 6);
    QCOMPARE(maths->paperCount, 30);
    QCOMPARE(maths->marksPath, marks2);
    QCOMPARE(maths->firstScores.size(), 50);
    QCOMPARE(maths->firstScores[0], "85");
    QCOMPARE(maths->firstScores[29], "100");
    QCOMPARE(maths->firstScores[30], QString());
    QCOMPARE(maths->secondScores[0], "95");
    QCOMPARE(maths->timesTaken[0], "0:12:5");
    QCOMPARE(maths->dates[0], "30/12/2025");

    Result<SubjectSummary> english =
        ReadSubjectSummary(dir.path(), m_configuration, 1, "QT", maths.value());
    QVERIFY(english.ok());
    QCOMPARE(english->topicCount, 3);
    QCOMPARE(english->topicNames[2], "Grammar Cloze");
    QCOMPARE(english->firstScores, QStringList(50));

    // A number that names no subject keeps the topics and papers it had.
    Result<SubjectSummary> kept =
        ReadSubjectSummary(dir.path(), m_configuration, 7, "QT", english.value());
    QVERIFY(!kept.ok()); // "marks7QT.txt" does not exist
    WriteBytes(dir.filePath("marks9QT.txt"), ReadBytes(marks2));
    kept = ReadSubjectSummary(dir.path(), m_configuration, 9, "QT", english.value());
    QVERIFY(!kept.ok()); // records of 30 papers where the subject kept has 15
    QVERIFY(kept.error().message.contains("has 30 fields where it should have 15"));
    for (auto &list : lists)
        list = list.mid(0, 15);
    QVERIFY(SaveSixRecords(lists, kMarksKeys, 15, dir.filePath("marks9QT.txt")).ok());
    kept = ReadSubjectSummary(dir.path(), m_configuration, 9, "QT", english.value());
    QVERIFY(kept.ok());
    QCOMPARE(kept->topicCount, 3);
    QCOMPARE(kept->paperCount, 15);
    QCOMPARE(kept->firstScores[0], "85");
}

void TestResultStore::summaryOfMissingMarksFileIsReported()
{
    QTemporaryDir dir;
    Result<SubjectSummary> summary = ReadSubjectSummary(dir.path(), m_configuration, 1, "QT", {});
    QVERIFY(!summary.ok());
    QCOMPARE(summary.error().kind, DataError::Kind::FileUnreadable);
    QCOMPARE(summary.error().path, dir.filePath("marks1QT.txt"));
    QVERIFY(summary.error().message.contains("marks1QT.txt"));
}

QTEST_GUILESS_MAIN(TestResultStore)
#include "tst_result_store.moc"
