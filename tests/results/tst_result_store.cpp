/*
 * Qt Test cases for the result store: the six per-subject result files of two subjects, how they
 * are named and made from templates, and how the store is checked, mended, reset, recovered after
 * an interrupted reset, and fitted to a changed number of papers. Each case builds its own store
 * in a QTemporaryDir, usually through EnsureResultStore, and then changes files by hand to reach
 * the state under test. The product configuration is loaded once in initTestCase and shared by
 * every case through path() and the store calls. Kept results land under "previous-results" in
 * folders named from a date and time.
 */
#include "data/keyed_record_file.h"
#include "data/product_configuration.h"
#include "data/working_folder.h"
#include "results/result_files.h"
#include "results/result_store.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillmark;
using namespace quillmark::testing;

// Test class run by QTEST_GUILESS_MAIN. Slots run in declaration order, with initTestCase first,
// so m_configuration is filled before any case uses it.
class TestResultStore : public QObject
{
    Q_OBJECT

private:
    // Loaded once in initTestCase and only read after that. Cases that need a changed
    // configuration copy it, as failedResetIsReported does.
    ProductConfiguration m_configuration;

    // Builds paths with the loaded configuration's product code. Several cases compare these paths
    // with names built from "QT", so they only agree when the fixture configuration uses that
    // code.
    QString path(const QTemporaryDir &dir, ResultFileKind kind, int subject) const
    {
        return ResultFilePath(dir.path(), kind, subject, m_configuration.productCode);
    }

private slots:
    // If loading fails here, QVERIFY fails initTestCase and no case runs, so no case ever sees an
    // empty configuration.
    void initTestCase();
    void fileNames_data();
    void fileNames();
    void firstStartCreatesEveryFile();
    void freshStoreReadsEmpty();
    void missingFileIsMendedWithinItsSubject_data();
    void missingFileIsMendedWithinItsSubject();
    void keptFoldersAreNeverShared();
    void interruptedResetIsFinishedOrUndone_data();
    void interruptedResetIsFinishedOrUndone();
    void leftoversOfAnOlderEraseAreKept();
    void specialFilesAreDamage_data();
    void specialFilesAreDamage();
    void resultsFollowTheBank_data();
    void resultsFollowTheBank();
    void completeStoreIsLeftAlone();
    void failedResetIsReported();
    void templateRoundTripDropsDotLines();
    void summaryFollowsSubjectField();
    void summaryOfMissingMarksFileIsReported();
};

void TestResultStore::initTestCase()
{
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    QVERIFY(configuration.ok());
    m_configuration = configuration.value();
}

// Kind is stored as an int column and converted back to ResultFileKind in fileNames, so the table
// holds only plain types.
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
    // Names use the "QP" code to show that the product code is placed directly before ".txt". For
    // example, the marks kind with subject 1 gives "marks1QP.txt".
    QCOMPARE(ResultFileName(ResultFileKind(kind), subject, "QP"), name);
    QCOMPARE(ResultTemplateResource(subject, ResultFileKind(kind)), templateNumber);
}

void TestResultStore::firstStartCreatesEveryFile()
{
    QTemporaryDir dir;
    const StoreCheck check = EnsureResultStore(dir.path(), m_configuration);
    // An empty folder has no store yet, so the first start counts as a reset.
    QVERIFY(check.wasReset);
    QVERIFY(check.failures.isEmpty());
    // Twelve files: two subjects times the six kinds listed in kAllResultFiles.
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
        Result<QStringList> fields = ReadPaperRecordFields(marks, key, 30);
        QVERIFY(fields.ok());
        // The two state keys read "0" for every one of the 30 papers of subject 2. Every other
        // marks key reads empty.
        const QString expected = key == kFirstStateKey || key == kSecondStateKey ? "0" : "";
        QCOMPARE(fields->mid(0, 30), QStringList(30, expected));
    }
    // Index 10 of the 15 paper lines is the eleventh paper, named 111 in the comment below.
    Result<QStringList> answers = ReadPaperLines(path(dir, ResultFileKind::FirstAnswers, 1), 15);
    QVERIFY(answers.ok());
    Result<QStringList> cloze = SplitSlotFields(answers.value()[10], 15); // paper 111
    QVERIFY(cloze.ok());
    QCOMPARE(cloze->mid(0, 15), QStringList(15, ""));
    Result<QString> trend = ReadRecordLine(path(dir, ResultFileKind::Trend, 2), kTrendKey);
    QVERIFY(trend.ok());
    // A fresh trend file holds only its key line.
    QCOMPARE(trend.value(), "#TRD#");
}

void TestResultStore::missingFileIsMendedWithinItsSubject_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<int>("kind");
    for (int subject : {1, 2}) {
        for (ResultFileKind kind : kAllResultFiles)
            QTest::addRow("%s", qPrintable(ResultFileName(kind, subject, "QT")))
                << subject << int(kind);
    }
}

void TestResultStore::missingFileIsMendedWithinItsSubject()
{
    QFETCH(int, subject);
    QFETCH(int, kind);
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    QMap<QString, QByteArray> before; // every file, with results of its own
    for (int s : {1, 2}) {
        for (ResultFileKind k : kAllResultFiles) {
            // Each file gets one extra record line, so its bytes differ from the template. A file
            // restored from the template is then told apart from one left alone.
            const QByteArray bytes = ResourceBytes(ResultTemplateResource(s, k)) + "#999#>" +
                                     ResultFileName(k, s, "QT").toLatin1() + "\r\n";
            WriteBytes(path(dir, k, s), bytes);
            before[ResultFileName(k, s, "QT")] = bytes;
        }
    }
    const QString missing = ResultFileName(ResultFileKind(kind), subject, "QT");
    QVERIFY(QFile::remove(dir.filePath(missing)));
    before.remove(missing);

    const SubjectMend mend = MendMissingFiles(dir.path(), m_configuration, subject);
    QVERIFY(mend.failures.isEmpty());
    // Subtracting from 3 maps subject 1 to 2 and 2 to 1. The other subject is still complete, so
    // mending it must change nothing.
    QVERIFY(MendMissingFiles(dir.path(), m_configuration, 3 - subject).done == Mended::Nothing);
    QMap<QString, QByteArray> after;
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        after[name] = ReadBytes(dir.filePath(name));
    const bool trend = ResultFileKind(kind) == ResultFileKind::Trend;
    QMap<QString, QByteArray> expected = before;
    for (ResultFileKind k : kAllResultFiles) {
        // A missing trend file is replaced on its own. Any other missing file restarts all six
        // files of its subject from templates. Example: remove "marks1QT.txt" and all six
        // subject-1 files become template bytes, while subject 2 keeps its extra records.
        if (trend ? k == ResultFileKind::Trend : true)
            expected[ResultFileName(k, subject, "QT")] =
                ResourceBytes(ResultTemplateResource(subject, k));
    }
    QCOMPARE(after, expected);
    if (trend) {
        QCOMPARE(mend.done, Mended::TrendRestarted);
        QVERIFY(mend.keptIn.isEmpty());
        // Restarting only the trend file moves nothing aside, so no kept-results folder is made.
        QVERIFY(!QDir(dir.filePath("previous-results")).exists());
        return;
    }
    // The five files that were there are kept, byte for byte.
    QCOMPARE(mend.done, Mended::StartedAfresh);
    QMap<QString, QByteArray> kept;
    for (const QString &name : QDir(mend.keptIn).entryList(QDir::Files))
        kept[name] = ReadBytes(QDir(mend.keptIn).filePath(name));
    // Six files less the removed one.
    QCOMPARE(kept.size(), 5);
    for (auto file = kept.cbegin(); file != kept.cend(); ++file)
        QCOMPARE(file.value(), before.value(file.key()));
}

void TestResultStore::keptFoldersAreNeverShared()
{
    QTemporaryDir dir;
    const QDateTime when(QDate(2026, 12, 12), QTime(17, 5));
    // Pre-making the "(2)" folder checks that a numbered name already on disk is skipped.
    QVERIFY(QDir().mkpath(dir.filePath("previous-results/2026-12-12 17.05 (2)")));
    QStringList reserved;
    for (int i = 0; i < 3; ++i) {
        // Each call must create its folder, because the next call with the same time returns a
        // different name instead of the same one. The expected list shows the plain name first,
        // then "(2)" skipped as taken.
        Result<QString> folder = ReserveKeptResultsFolder(dir.path(), when);
        QVERIFY(folder.ok());
        reserved << QFileInfo(folder.value()).fileName();
    }
    QCOMPARE(reserved,
             QStringList({"2026-12-12 17.05", "2026-12-12 17.05 (3)", "2026-12-12 17.05 (4)"}));
}

// The states a reset can be killed in, made by hand: how far it got with
// English's six files (moved aside, new file in place).
void TestResultStore::interruptedResetIsFinishedOrUndone_data()
{
    QTest::addColumn<int>("movedAside");
    QTest::addColumn<int>("putInPlace");
    QTest::addColumn<bool>("finished");
    // clang-format off
    QTest::newRow("before anything moved") << 0 << 0 << false;
    QTest::newRow("while moving aside")    << 3 << 0 << false;
    QTest::newRow("while putting in")      << 6 << 2 << false;
    QTest::newRow("after the last rename") << 6 << 6 << true;
    // clang-format on
}

void TestResultStore::interruptedResetIsFinishedOrUndone()
{
    QFETCH(int, movedAside);
    QFETCH(int, putInPlace);
    QFETCH(bool, finished);
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    QMap<QString, QByteArray> before;
    QStringList names;
    for (ResultFileKind kind : kAllResultFiles) {
        const QString name = ResultFileName(kind, 1, "QT");
        WriteBytes(dir.filePath(name), "results of " + name.toLatin1());
        before[name] = ReadBytes(dir.filePath(name));
        names << name;
    }
    const QString kept = dir.filePath("previous-results/2026-12-12 17.05");
    QVERIFY(QDir().mkpath(kept));
    // The journal holds the kept folder's name on its first line, then one file name per line,
    // each ending in CRLF.
    WriteBytes(dir.filePath("resetting-results.txt"),
               ("2026-12-12 17.05\r\n" + names.join("\r\n") + "\r\n").toLatin1());
    for (int i = 0; i < movedAside; ++i)
        QVERIFY(QFile::rename(dir.filePath(names[i]), QDir(kept).filePath(names[i])));
    // Templates are written over the first putInPlace names. The test relies on kAllResultFiles
    // listing the kinds in the order of their values, starting at 1.
    for (int i = 0; i < putInPlace; ++i)
        WriteBytes(dir.filePath(names[i]),
                   ResourceBytes(ResultTemplateResource(1, ResultFileKind(i + 1))));

    // Recovery is called without a time here. leftoversOfAnOlderEraseAreKept passes one to name
    // its kept folder.
    RecoverInterruptedReset(dir.path());
    QVERIFY(!QFile::exists(dir.filePath("resetting-results.txt")));
    // A reset that did not reach its last rename is undone: originals come back and the kept
    // folder is removed. When kept files are gone, ReadBytes returns "<unreadable>". Only a
    // finished reset keeps templates in place and originals in the kept folder.
    for (int i = 0; i < names.size(); ++i) {
        const QByteArray expected =
            finished ? ResourceBytes(ResultTemplateResource(1, ResultFileKind(i + 1)))
                     : before[names[i]];
        QCOMPARE(ReadBytes(dir.filePath(names[i])), expected);
        QCOMPARE(ReadBytes(QDir(kept).filePath(names[i])),
                 finished ? before[names[i]] : QByteArray("<unreadable>"));
    }
    QCOMPARE(QFileInfo::exists(kept), finished);
}

void TestResultStore::leftoversOfAnOlderEraseAreKept()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath("erasing-results")));
    WriteBytes(dir.filePath("erasing-results/marks1QT.txt"), "erased scores");
    // The given time names the folder that the old "erasing-results" contents move into. The whole
    // folder is then gone and its file sits under previous-results.
    RecoverInterruptedReset(dir.path(), QDateTime(QDate(2026, 12, 12), QTime(17, 5)));
    QVERIFY(!QFileInfo::exists(dir.filePath("erasing-results")));
    QCOMPARE(ReadBytes(dir.filePath("previous-results/2026-12-12 17.05/marks1QT.txt")),
             QByteArray("erased scores"));
}

// Something other than a file where a result file belongs is damage, found
// without reading it, and a fresh start keeps it aside like a file.
void TestResultStore::specialFilesAreDamage_data()
{
    QTest::addColumn<QString>("made");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to nothing") << "nowhere";
}

void TestResultStore::specialFilesAreDamage()
{
    QFETCH(QString, made);
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    const QString marks = path(dir, ResultFileKind::Marks, 2);
    QVERIFY(QFile::remove(marks));
    const QByteArray name = QFile::encodeName(marks);
    // A named pipe and a link to /dev/zero would block or never end if read. This is why the
    // damage has to be found from the file type alone.
    if (made == "pipe")
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (made == "zero")
        QVERIFY(QFile::link("/dev/zero", marks));
    else if (made == "folder")
        QVERIFY(QDir().mkdir(marks));
    else
        QVERIFY(QFile::link(dir.filePath("gone"), marks));

    const std::optional<DataError> damage = CheckSubjectStore(dir.path(), m_configuration, 2);
    QVERIFY(damage.has_value());
    QCOMPARE(damage->path, marks);
    // A damaged file is present, not missing, so mending finds nothing to do.
    QVERIFY(MendMissingFiles(dir.path(), m_configuration, 2).done == Mended::Nothing);

    // Only subject 2 is reset. Its files are replaced by templates, and the odd entry is moved
    // into reset.keptIn.
    const ResetOutcome reset = ResetSubjects(dir.path(), m_configuration, {2});
    QVERIFY(reset.failures.isEmpty());
    QVERIFY(!CheckSubjectStore(dir.path(), m_configuration, 2));
    struct stat kept;
    const QByteArray keptName = QFile::encodeName(QDir(reset.keptIn).filePath("marks2QT.txt"));
    // lstat looks at the entry itself rather than what a link points to. For the link to nothing,
    // stat would fail, while lstat still returns 0. S_ISREG is false for the pipe, the directory
    // and both links.
    QCOMPARE(::lstat(keptName.constData(), &kept), 0);
    QCOMPARE(S_ISREG(kept.st_mode), false);
}

// Fixture bank: English has 15 papers. Results written for another number
// of papers, with paper 1 and the last one marked and answered.
void TestResultStore::resultsFollowTheBank_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("papers gone") << 20;
    QTest::newRow("papers added") << 10;
    QTest::newRow("the same papers") << 15;
}

void TestResultStore::resultsFollowTheBank()
{
    QFETCH(int, stored);
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    std::array<QStringList, 6> marks;
    // Lists 4 and 5 start as "0" and the other four start empty, mirroring a fresh marks file.
    for (std::size_t k = 0; k < 6; ++k)
        marks[k] = QStringList(stored, k >= 4 ? "0" : "");
    // Comma-separated assignments: paper 1 gets score 85, a "1" in list 4, and a time.
    marks[0][0] = "85", marks[4][0] = "1", marks[2][0] = "0:01:47";
    // The last stored paper is also marked, so the test can see whether it survives (stored 10) or
    // is only kept aside (stored 20).
    marks[0][stored - 1] = "70", marks[4][stored - 1] = "1";
    QVERIFY(SaveSixRecords(marks, kMarksKeys, stored, path(dir, ResultFileKind::Marks, 1)).ok());
    const QString answers = path(dir, ResultFileKind::FirstAnswers, 1);
    Result<QStringList> blank = ReadPaperLines(answers, 15);
    QVERIFY(blank.ok());
    for (ResultFileKind kind : {ResultFileKind::FirstAnswers, ResultFileKind::SecondAnswers,
                                ResultFileKind::FirstResults, ResultFileKind::SecondResults}) {
        QStringList records;
        for (int i = 1; i <= stored; ++i) {
            // Papers up to 15 take their field count from the blank answers file. Papers past the
            // bank's 15 have no blank line, so they get 20 fields.
            const int boxes = i <= 15 ? CountFields(blank.value()[i - 1]) : 20;
            QStringList fields(boxes);
            if (i == 1 || i == stored)
                fields[0] = "cat";
            // PaperId(1) gives the record that later reads "#101#>cat>", so paper 1 is found again
            // after following.
            records << BuildRecordLine(PaperId(i), fields, boxes);
        }
        QVERIFY(WriteRecordLines(path(dir, kind, 1), records).ok());
    }
    // Subject 2's marks are saved to show that following subject 1 leaves them untouched.
    const QByteArray maths = ReadBytes(path(dir, ResultFileKind::Marks, 2));

    const PapersFollowing following = FollowPapers(dir.path(), m_configuration, 1);
    QVERIFY(following.failures.isEmpty());
    QVERIFY(!CheckSubjectStore(dir.path(), m_configuration, 1));
    QCOMPARE(ReadBytes(path(dir, ResultFileKind::Marks, 2)), maths);
    Result<std::array<QStringList, 6>> now = ReadMarkLists(path(dir, ResultFileKind::Marks, 1), 15);
    QVERIFY(now.ok());
    QCOMPARE(now.value()[0][0], "85");
    QCOMPARE(now.value()[2][0], "0:01:47");
    Result<QStringList> typed = ReadPaperLines(answers, 15);
    QVERIFY(typed.ok());
    QVERIFY(typed.value()[0].startsWith("#101#>cat>"));
    if (stored == 15) {
        // When the stored count already matches the bank, nothing is rewritten or kept, and
        // storedPapers is 0.
        QCOMPARE(following.storedPapers, 0);
        QVERIFY(!QDir(dir.filePath("previous-results")).exists());
        return;
    }
    QCOMPARE(following.storedPapers, stored);
    if (stored < 15) {
        QCOMPARE(now.value()[0][stored - 1], "70"); // still there, under its key
        // With 10 stored, papers 11 to 15 are new and start with "0" in list 4.
        QCOMPARE(now.value()[4].mid(stored, 15 - stored), QStringList(15 - stored, "0"));
        // Paper 15 had no stored answers, so its line stays the blank template line.
        QCOMPARE(typed.value()[14], blank.value()[14]);
    }
    // Everything as it was, papers gone included, is kept.
    QCOMPARE(ReadBytes(QDir(following.keptIn).filePath("first1QT.txt")).count("cat"), 2);
    QVERIFY(ReadBytes(QDir(following.keptIn).filePath("marks1QT.txt")).contains(">70\r\n"));
    // A second follow finds the files already fitted to 15 papers and reports 0.
    QCOMPARE(FollowPapers(dir.path(), m_configuration, 1).storedPapers, 0);
}

void TestResultStore::completeStoreIsLeftAlone()
{
    QTemporaryDir dir;
    QVERIFY(EnsureResultStore(dir.path(), m_configuration).failures.isEmpty());
    const QString marks2 = path(dir, ResultFileKind::Marks, 2);
    // A single record is far from a full marks file. EnsureResultStore still does not reset or
    // rewrite it, because every file is present.
    WriteBytes(marks2, "#FSE#>85\r\n");
    QVERIFY(!EnsureResultStore(dir.path(), m_configuration).wasReset);
    QCOMPARE(ReadBytes(marks2), QByteArray("#FSE#>85\r\n"));
}

void TestResultStore::failedResetIsReported()
{
    QTemporaryDir dir;
    const QString gone = dir.filePath("no-such-folder");
    // The folder does not exist, so every one of the twelve files fails, and the failures are
    // reported rather than stopping the reset.
    const QList<DataError> failures = ResetResultStore(gone, m_configuration).failures;
    QCOMPARE(failures.size(), 12);
    // Failures start with subject 1's marks file.
    QCOMPARE(failures.first().path, ResultFilePath(gone, ResultFileKind::Marks, 1, "QT"));

    // A configuration naming a subject without templates fails for that
    // subject's files only.
    ProductConfiguration withScience = m_configuration;
    // subject(3) is assigned through, so the copy gains a third subject while m_configuration
    // stays as loaded.
    withScience.subject(3).heading = "Science";
    const QList<DataError> science = ResetResultStore(dir.path(), withScience).failures;
    // Only the six files of subject 3 fail, so subjects 1 and 2 still reset in the same call.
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
    // The template begins with a "..." line that is not a record.
    QVERIFY(ReadBytes(answers).startsWith("...\r\n"));

    Result<QStringList> lines = ReadPaperLines(answers, 15);
    QVERIFY(lines.ok());
    QStringList records = lines.value();
    QStringList typed(15);
    typed[0] = "took";
    typed[5] = "was";
    // Paper 111 is the eleventh record. After the call, records holds the typed fields too, which
    // is why the reread lines below compare equal to it.
    QVERIFY(SaveRecordLine(records, typed, 11, "111", 15, 15, answers).ok());

    const QByteArray written = ReadBytes(answers);
    QVERIFY(!written.contains("..."));
    // Blank records are written as the key followed by an empty field list, with CRLF line ends.
    QVERIFY(written.startsWith("#101#>>\r\n#102#>>\r\n"));
    Result<QStringList> again = ReadPaperLines(answers, 15);
    QVERIFY(again.ok());
    QCOMPARE(again.value(), records);
    Result<QStringList> paper111 = SplitSlotFields(again.value()[10], 15);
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
    lists[4][0] = "1";
    lists[5] = QStringList(30, "0");
    QVERIFY(SaveSixRecords(lists, kMarksKeys, 30, marks2).ok());

    // Subject 2 is named in the configuration, so the empty previous summary is never used.
    Result<SubjectSummary> maths = ReadSubjectSummary(dir.path(), m_configuration, 2, "QT", {});
    QVERIFY(maths.ok());
    QCOMPARE(maths->topicCount, 6);
    QCOMPARE(maths->paperCount, 30);
    QCOMPARE(maths->marksPath, marks2);
    // Score lists are padded to 50 entries. Paper 30 is the last filled one, and index 30 reads
    // empty.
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
    // English's marks file is still the template, so all 50 first scores are empty.
    QCOMPARE(english->firstScores, QStringList(50));

    // A number that names no subject keeps the topics and papers it had.
    Result<SubjectSummary> kept =
        ReadSubjectSummary(dir.path(), m_configuration, 7, "QT", english.value());
    QVERIFY(!kept.ok()); // "marks7QT.txt" does not exist
    // The file is copied from subject 2's marks, so it holds 30 papers, but subject 9 takes
    // English's 15.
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
    // Nothing has been created in the temporary folder, so subject 1's marks file is missing.
    Result<SubjectSummary> summary = ReadSubjectSummary(dir.path(), m_configuration, 1, "QT", {});
    QVERIFY(!summary.ok());
    QCOMPARE(summary.error().kind, DataError::Kind::FileUnreadable);
    QCOMPARE(summary.error().path, dir.filePath("marks1QT.txt"));
    QVERIFY(summary.error().message.contains("marks1QT.txt"));
}

// Runs the cases without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestResultStore)
#include "tst_result_store.moc"
