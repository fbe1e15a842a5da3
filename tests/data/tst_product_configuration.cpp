/*
 * Checks the product configuration: the built-in one from LoadProductConfiguration, files read by
 * ReadProductConfiguration from a temporary folder, and the arithmetic from topics to paper
 * numbers and keys. A subject exists only when its heading record is present and not empty. Topic
 * and paper counts and the topic names are validated, and a bad one comes back as an error naming
 * the key, the kind, the file path and a message.
 */
#include "data/product_configuration.h"
#include "data/working_folder.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace quillmark;
using namespace quillmark::testing;

class TestProductConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void loadsBuiltInConfiguration();
    void loadingWritesNothing();
    void subjectsExistByHeading_data();
    void subjectsExistByHeading();
    void badCountsAreReported_data();
    void badCountsAreReported();
    void topicsAndPaperKeys_data();
    void topicsAndPaperKeys();
    void noTopicStartsOutsideTheSubject();
};

void TestProductConfiguration::loadsBuiltInConfiguration()
{
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    QVERIFY(configuration.ok());
    QCOMPARE(configuration->productName, "Quillmark Test Papers");
    QCOMPARE(configuration->productCode, "QT");
    QCOMPARE(configuration->webAddress, QString()); // this bank names no web page
    // Subjects 1 and 2 exist; subject 3 can still be asked for and gives an empty subject with
    // zero topics.
    QCOMPARE(configuration->existingSubjects(), (QList<int>{1, 2}));

    const Subject &english = configuration->subject(1);
    QCOMPARE(english.heading, "English");
    QCOMPARE(english.topicCount, 3);
    QCOMPARE(english.paperCount, 15);
    // topicNames holds ten entries, padded with empty strings past topicCount.
    QCOMPARE(english.topicNames,
             (QStringList{"Grammar", "Vocabulary", "Grammar Cloze", "", "", "", "", "", "", ""}));
    QCOMPARE(configuration->subject(2).topicNames[5], "Time and Money");
    QVERIFY(!configuration->subject(3).exists());
    QCOMPARE(configuration->subject(3).topicCount, 0);
}

// The configuration is read where it lies in the program: a start never
// writes it to the folder it works in, not even for a moment.
void TestProductConfiguration::loadingWritesNothing()
{
    Result<QString> folder = WorkingFolder();
    QVERIFY(folder.ok());
    // First proves the watch notices a file that appears and vanishes at once, so a clean result
    // below means the load wrote nothing.
    QVERIFY2(BriefFileSeenIn(folder.value()),
             "a working file written and removed at once went unseen");

    std::optional<Result<ProductConfiguration>> configuration;
    // The load runs inside FolderTouchedBy; configuration is optional because only the lambda
    // fills it.
    QVERIFY(!FolderTouchedBy(folder.value(),
                             [&] { configuration.emplace(LoadProductConfiguration()); }));
    QVERIFY(configuration->ok());
}

void TestProductConfiguration::subjectsExistByHeading_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("subjects");

    const QByteArray maths = "#TT2#>1\r\n#TP2#>5\r\n#TN2#>Shapes\r\n";
    // The heading key picks the subject: LBH gives 2, LAH 1 and LCH 3. A subject's TT, TP and TN
    // records without its heading are ignored.
    QTest::newRow("only subject 2")
        << "...\r\n#NME#>P\r\n#COD#>QP\r\n#WEB#>www.example.org/p/\r\n#LBH#>Mathematics\r\n" + maths
        << QList<int>{2};
    QTest::newRow("heading missing, records ignored")
        << "#NME#>P\r\n#COD#>QP\r\n#LAH#>English\r\n#TT1#>1\r\n#TP1#>5\r\n#TN1#>Nouns\r\n" + maths
        << QList<int>{1};
    // An empty heading leaves subject 2 out even though its records are present.
    QTest::newRow("empty heading") << "#NME#>P\r\n#LBH#>\r\n" + maths << QList<int>{};
    // No NME or COD records and no final CR LF, yet it reads.
    QTest::newRow("subject 3 alone")
        << QByteArray("#LCH#>Science\r\n#TT3#>2\r\n#TP3#>10\r\n#TN3#>Plants>Animals")
        << QList<int>{3};
}

void TestProductConfiguration::subjectsExistByHeading()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, subjects);
    QTemporaryDir dir;
    const QString path = dir.filePath("configuration.txt");
    WriteBytes(path, content);
    Result<ProductConfiguration> configuration = ReadProductConfiguration(path);
    QVERIFY2(configuration.ok(), configuration ? "" : qPrintable(configuration.error().message));
    QCOMPARE(configuration->existingSubjects(), subjects);
    // webAddress stays empty unless a WEB record is present.
    QCOMPARE(configuration->webAddress, content.contains("#WEB#") ? "www.example.org/p/" : "");
}

void TestProductConfiguration::badCountsAreReported_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");

    using K = DataError::Kind;
    // clang-format off
    QTest::newRow("topic count not a number") << QByteArray("#TT2#>six\r\n#TP2#>30\r\n") << "TT2" << int(K::BadData);
    QTest::newRow("topic count too large") << QByteArray("#TT2#>11\r\n#TP2#>30\r\n") << "TT2" << int(K::BadData);
    QTest::newRow("paper count missing") << QByteArray("#TT2#>1\r\n") << "TP2" << int(K::BadData);
    QTest::newRow("paper count too large") << QByteArray("#TT2#>1\r\n#TP2#>51\r\n") << "TP2" << int(K::BadData);
    QTest::newRow("too few topic names") << QByteArray("#TT2#>3\r\n#TP2#>15\r\n#TN2#>Shapes>Money\r\n") << "TN2" << int(K::RecordTooShort);
    QTest::newRow("topic names missing") << QByteArray("#TT2#>3\r\n#TP2#>15\r\n") << "TN2" << int(K::RecordMissing);
    // clang-format on
}

void TestProductConfiguration::badCountsAreReported()
{
    QFETCH(QByteArray, records);
    QFETCH(QString, key);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("configuration.txt");
    // Each row's records follow a valid heading for subject 2, so any error comes from the counts
    // or names.
    WriteBytes(path, "#NME#>P\r\n#COD#>QP\r\n#LBH#>Mathematics\r\n" + records);
    Result<ProductConfiguration> configuration = ReadProductConfiguration(path);
    QVERIFY(!configuration.ok());
    QCOMPARE(configuration.error().key, key);
    QCOMPARE(int(configuration.error().kind), kind);
    QCOMPARE(configuration.error().path, path); // the file, though it was read as lines
    QVERIFY(!configuration.error().message.isEmpty());
}

void TestProductConfiguration::topicsAndPaperKeys_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("firstPaper");
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<QString>("lastKey");

    // Five papers per topic: topic t starts at paper 5(t-1)+1, so topic 6 starts at 26, and a key
    // is 100 plus the paper number, giving 126 to 130.
    QTest::newRow("topic 1") << 1 << 1 << "101"
                             << "105";
    QTest::newRow("topic 3") << 3 << 11 << "111"
                             << "115";
    QTest::newRow("topic 6") << 6 << 26 << "126"
                             << "130";
    QTest::newRow("topic 10") << 10 << 46 << "146"
                              << "150";
}

void TestProductConfiguration::topicsAndPaperKeys()
{
    QFETCH(int, topic);
    QFETCH(int, firstPaper);
    QFETCH(QString, firstKey);
    QFETCH(QString, lastKey);
    QCOMPARE(TopicFirstPaper(topic), firstPaper);
    QCOMPARE(PaperId(firstPaper), firstKey);
    QCOMPARE(PaperId(firstPaper + kPapersPerTopic - 1), lastKey);
    // Only a topic's first paper starts it; none past the last topic.
    QCOMPARE(TopicStartingAt(firstPaper), std::optional<int>(topic));
    QCOMPARE(TopicStartingAt(firstPaper + 1), std::nullopt);
    QCOMPARE(TopicStartingAt(firstPaper - 1), std::nullopt);
}

void TestProductConfiguration::noTopicStartsOutsideTheSubject()
{
    // Paper 0, negative papers, the first paper of a topic past kMaxTopics and any paper past
    // kMaxPapers start no topic.
    for (const int paper : {0, -4, TopicFirstPaper(kMaxTopics + 1), kMaxPapers + 1})
        QCOMPARE(TopicStartingAt(paper), std::nullopt);
}

QTEST_GUILESS_MAIN(TestProductConfiguration)
#include "tst_product_configuration.moc"
