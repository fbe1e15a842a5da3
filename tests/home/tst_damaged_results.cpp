// The start-up of the real home window against result stores that are
// damaged, half missing, huge or left half written, in a temporary working
// folder with the fixture bank (English: 15 papers, Mathematics: 30).

#include "data/keyed_record_file.h"
#include "dialog_answerer.h"
#include "home/home_window.h"
#include "home_window_fixture.h"
#include "practice/page_viewer.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

using Store = QMap<QString, QByteArray>; // file name → bytes

// The marks file of English with first-attempt scores for papers 1 to 3.
QByteArray EnglishMarks(int extraFields = 0, const QString &alteredKey = QString())
{
    QByteArray bytes;
    // One record per key, in kMarksKeys order, each with 15 fields, one for each English paper.
    for (const QString &key : kMarksKeys) {
        QStringList fields(15, key == kFirstStateKey || key == kSecondStateKey ? "0" : "");
        // Papers 1 to 3 get first scores of 85, 100 and 40 and a first state of "1". The other
        // twelve papers stay unmarked, with empty scores and state "0".
        if (key == kFirstScoreKey)
            fields[0] = "85", fields[1] = "100", fields[2] = "40";
        if (key == kFirstStateKey)
            fields[0] = fields[1] = fields[2] = "1";
        // The altered record gets an extra "99" in front when extraFields is positive, giving 16
        // fields. Otherwise it loses its last field, giving 14. Either length makes the file count
        // as unreadable in the tests below.
        if (key == alteredKey) {
            if (extraFields > 0)
                fields.insert(0, "99");
            else
                fields.removeLast();
        }
        // Fields follow "#key#>" and are joined by '>'. For the first score key this gives "#",
        // the key, "#>85>100>40", then twelve more '>' for the empty papers, then CR LF.
        bytes += "#" + key.toLatin1() + "#>" + fields.join('>').toLatin1() + "\r\n";
    }
    return bytes;
}

} // namespace

class TestDamagedResults : public HomeWindowFixture
{
    Q_OBJECT

private:
    // Snapshot of a subject's result files, keyed by file name. A file that is absent, or a folder
    // standing in its place, reads as empty bytes, so an absent file compares equal to an empty
    // one.
    Store subjectFiles(int subject) const
    {
        Store store;
        for (ResultFileKind kind : kAllResultFiles) {
            const QString path = file(kind, subject);
            store[QFileInfo(path).fileName()] = QFileInfo(path).isFile() ? ReadBytes(path) : "";
        }
        return store;
    }
    // What a subject holds once started afresh: each kind's built-in template, stored under its
    // file name with the "QT" code, for comparing with subjectFiles.
    Store templates(int subject) const
    {
        Store store;
        for (ResultFileKind kind : kAllResultFiles)
            store[ResultFileName(kind, subject, "QT")] =
                ResourceBytes(ResultTemplateResource(subject, kind));
        return store;
    }
    // Every folder of kept results, and what each holds.
    QMap<QString, Store> keptFolders() const
    {
        QMap<QString, Store> kept;
        // Only the direct subfolders of previous-results are walked, each keyed by its full path.
        // Only plain files inside them are read, so a folder moved aside into one is missing from
        // its Store.
        QDirIterator folders(QDir(folder()).filePath("previous-results"),
                             QDir::Dirs | QDir::NoDotAndDotDot);
        while (folders.hasNext()) {
            const QString path = folders.next();
            for (const QString &name : QDir(path).entryList(QDir::Files))
                kept[path][name] = ReadBytes(QDir(path).filePath(name));
        }
        return kept;
    }
    bool start()
    {
        // Assigning a new window destroys any earlier one before the new one starts. The result is
        // false when start-up gives up, as when every subject is declined.
        m_home = std::make_unique<HomeWindow>(folder());
        return m_home->startUp();
    }

private slots:
    void init()
    {
        setUpWindowTest();
        // Every test starts from the fixture bank plus English papers 1 to 3 scored, a matching
        // English trend record, and a single Mathematics trend score of 70.
        MakeFixtureStore(folder());
        WriteBytes(file(ResultFileKind::Marks, 1), EnglishMarks());
        WriteBytes(file(ResultFileKind::Trend, 1), "#TRD#>85>100>40\r\n");
        WriteBytes(file(ResultFileKind::Trend, 2), "#TRD#>70\r\n");
    }
    void cleanup() { tearDownWindowTest(); }

    void damagedSubjectStartsAfresh_data();
    void damagedSubjectStartsAfresh();
    void decliningClosesOnlyThatSubject();
    void decliningEverySubjectEndsTheStart();
    void missingFileIsMendedInItsSubject_data();
    void missingFileIsMendedInItsSubject();
    void subjectThatCannotBeMendedStaysClosed();
    void folderInTheWayIsKeptAside();
    void hugeFileIsRefusedAtOnce();
    void halfWrittenFilesAreRemoved();
};

void TestDamagedResults::damagedSubjectStartsAfresh_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("damaged");

    // Each marks record gets two rows, one with a field too many and one with a field too few, so
    // every key's length is tried both ways.
    for (const QString &key : kMarksKeys) {
        QTest::addRow("%s one field too many", qPrintable(key))
            << "marks1QT.txt" << EnglishMarks(+1, key);
        QTest::addRow("%s one field too few", qPrintable(key))
            << "marks1QT.txt" << EnglishMarks(-1, key);
    }
    QTest::newRow("marks file empty") << "marks1QT.txt" << QByteArray();
    QTest::newRow("marks file garbled") << "marks1QT.txt" << QByteArray("\x01\xff#F>>\r\n");
    // Only two paper records, against the 15 papers English has.
    QTest::newRow("answers lack a paper") << "first1QT.txt" << QByteArray("#101#>\r\n#102#>\r\n");
    // Paper 103 would never open again.
    QByteArray boxTooMany = ResourceBytes(ResultTemplateResource(1, ResultFileKind::FirstAnswers));
    // Adds an empty box to paper 103's record.
    boxTooMany.replace("#103#>", "#103#>>");
    QTest::newRow("a paper's answers one box too many") << "first1QT.txt" << boxTooMany;
    QByteArray boxTooFew = ResourceBytes(ResultTemplateResource(1, ResultFileKind::SecondResults));
    // Drops the separator after paper 115's key, leaving its record one box short.
    boxTooFew.replace("#115#>", "#115#");
    QTest::newRow("a paper's marks one box too few") << "sresults1QT.txt" << boxTooFew;
    // The scores are there but without the "#TRD#" key that init writes.
    QTest::newRow("trend record gone") << "trend1QT.txt" << QByteArray("85>100\r\n");
}

void TestDamagedResults::damagedSubjectStartsAfresh()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, damaged);
    // Only one English file is overwritten, so the rest of English and all of Mathematics stay as
    // init left them.
    WriteBytes(QDir(folder()).filePath(fileName), damaged);
    const Store before = subjectFiles(1);
    const Store maths = subjectFiles(2);

    // The first answer accepts starting afresh; the second acknowledges the message that follows.
    m_dialogs->answer({true, true});
    QVERIFY(start());
    QCOMPARE(m_dialogs->seen().size(), 2);
    // Told to a parent: what happened and where the old files go, not how
    // the files are damaged.
    const QString kept = QDir::toNativeSeparators(QDir(folder()).filePath("previous-results"));
    QCOMPARE(m_dialogs->seen()[0],
             "Quillmark: The English results could not be read. Start English afresh? The old "
             "files will be kept in the folder \"" +
                 kept + "\".");
    QVERIFY(m_dialogs->seen()[1].contains("English has been started afresh"));

    // English is back to its templates and Mathematics is untouched. The single kept folder holds
    // the damaged set exactly as it was before the start.
    QCOMPARE(subjectFiles(1), templates(1));
    QCOMPARE(subjectFiles(2), maths);
    const QMap<QString, Store> keptFolders = this->keptFolders();
    QCOMPARE(keptFolders.size(), 1);
    QCOMPARE(keptFolders.first(), before); // the damaged files, byte for byte
    QVERIFY(m_dialogs->seen()[1].contains(QDir::toNativeSeparators(keptFolders.firstKey())));
    // Paper 1's score of 85 went away with the old marks file.
    QCOMPARE(m_home->findChild<QLabel *>("MSA1")->text(), QString());
}

void TestDamagedResults::decliningClosesOnlyThatSubject()
{
    WriteBytes(file(ResultFileKind::Marks, 1), EnglishMarks(+1, "FSE"));
    const Store english = subjectFiles(1);
    const Store maths = subjectFiles(2);
    // No to starting English afresh, then yes to the notice that it stays closed.
    m_dialogs->answer({false, true});
    QVERIFY(start());
    QCOMPARE(m_dialogs->seen().size(), 2);
    QVERIFY(m_dialogs->seen()[1].contains(
        "English stays closed for now, and its files have not been changed. Quillmark will ask "
        "again the next time it starts."));
    QCOMPARE(m_home->state().subject, 2); // Mathematics, ready to use
    QCOMPARE(subjectFiles(1), english);
    QCOMPARE(subjectFiles(2), maths);
    QVERIFY(keptFolders().isEmpty());
}

void TestDamagedResults::decliningEverySubjectEndsTheStart()
{
    WriteBytes(file(ResultFileKind::Marks, 1), EnglishMarks(+1, "FSE"));
    // An empty trend file makes Mathematics unreadable too, so both subjects are asked about.
    WriteBytes(file(ResultFileKind::Trend, 2), "");
    const Store english = subjectFiles(1);
    const Store maths = subjectFiles(2);
    // The answers, in order: decline English, acknowledge, decline Mathematics, acknowledge,
    // acknowledge the closing notice. That is why there are five messages and the Mathematics
    // question is the third.
    m_dialogs->answer({false, true, false, true, true});
    QVERIFY(!start());
    QCOMPARE(m_dialogs->seen().size(), 5);
    QVERIFY(m_dialogs->seen()[2].contains("Start Mathematics afresh?"));
    QVERIFY(m_dialogs->last().contains("No subject can be opened this time"));
    QCOMPARE(subjectFiles(1), english);
    QCOMPARE(subjectFiles(2), maths);
}

void TestDamagedResults::missingFileIsMendedInItsSubject_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("told");
    QTest::newRow("trend") << int(ResultFileKind::Trend)
                           << "The list of Mathematics scores for the trend chart was missing, so "
                              "the chart starts again with the next paper marked. Every "
                              "Mathematics score is kept.";
    QTest::newRow("first answers")
        << int(ResultFileKind::FirstAnswers)
        << "Some of the Mathematics result files were missing, so Mathematics has been started "
           "afresh; the results of the other subjects are as they were.";
}

void TestDamagedResults::missingFileIsMendedInItsSubject()
{
    QFETCH(int, kind);
    QFETCH(QString, told);
    const Store english = subjectFiles(1);
    Store maths = subjectFiles(2);
    const QString missing = file(ResultFileKind(kind), 2);
    QVERIFY(QFile::remove(missing));
    // The expected set leaves out the removed file, because a kept folder cannot hold a file that
    // never existed.
    maths.remove(QFileInfo(missing).fileName());

    // A missing file is mended without asking, so the one answer only acknowledges the notice.
    m_dialogs->answer({true});
    QVERIFY(start());
    QCOMPARE(m_dialogs->seen().size(), 1);
    QVERIFY2(m_dialogs->last().contains(told), qPrintable(m_dialogs->last()));
    QCOMPARE(subjectFiles(1), english);
    // A missing trend file is the one case mended on its own: only that file comes back from its
    // template, every other Mathematics file keeps its bytes, and nothing is moved aside.
    if (ResultFileKind(kind) == ResultFileKind::Trend) {
        maths["trend2QT.txt"] = templates(2)["trend2QT.txt"];
        QCOMPARE(subjectFiles(2), maths);
        QVERIFY(keptFolders().isEmpty());
        return;
    }
    QCOMPARE(subjectFiles(2), templates(2));
    const QMap<QString, Store> kept = keptFolders();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first(), maths);
    QVERIFY(m_dialogs->last().contains(QDir::toNativeSeparators(kept.firstKey())));
}

void TestDamagedResults::subjectThatCannotBeMendedStaysClosed()
{
    QVERIFY(QFile::remove(file(ResultFileKind::FirstAnswers, 2)));
    // Nowhere to keep the files that are there: a file stands where the
    // folder for them would be made.
    WriteBytes(QDir(folder()).filePath("previous-results"), "a parent's own file");
    // Snapshots are taken after the blocking file is written; that file is outside both subjects'
    // file names, so they do not include it.
    const Store english = subjectFiles(1);
    const Store maths = subjectFiles(2);

    m_dialogs->answer({true});
    QVERIFY(start());
    QCOMPARE(m_dialogs->seen().size(), 1);
    QVERIFY2(m_dialogs->last().startsWith("Quillmark: The Mathematics results could not be "
                                          "mended: "),
             qPrintable(m_dialogs->last()));
    QVERIFY(m_dialogs->last().contains("Mathematics stays closed for now"));
    // With Mathematics closed, English is the subject that opens.
    QCOMPARE(m_home->state().subject, 1);
    QCOMPARE(subjectFiles(1), english);
    QCOMPARE(subjectFiles(2), maths);
    // The failed mend leaves no "*.new*" file in the working folder.
    QCOMPARE(QDir(folder()).entryList({"*.new*"}, QDir::Files), QStringList());
}

// A folder where a result file should be was once met at every start: now it
// is moved aside like a damaged file.
void TestDamagedResults::folderInTheWayIsKeptAside()
{
    const QString answers = file(ResultFileKind::FirstAnswers, 1);
    QVERIFY(QFile::remove(answers));
    // A folder holding a subfolder now stands where English's first answers file was.
    QVERIFY(QDir().mkpath(answers + "/inside"));
    m_dialogs->answer({true, true});
    QVERIFY(start());
    QVERIFY(m_dialogs->seen()[0].contains("Start English afresh?"));
    QCOMPARE(subjectFiles(1), templates(1));
    const QMap<QString, Store> kept = keptFolders();
    QCOMPARE(kept.size(), 1);
    // The whole folder, subfolder included, ends up in the kept folder. keptFolders reads only
    // plain files, so the path is checked directly.
    QVERIFY(QFileInfo(QDir(kept.firstKey()).filePath("first1QT.txt/inside")).isDir());
}

void TestDamagedResults::hugeFileIsRefusedAtOnce()
{
    const QString marks = file(ResultFileKind::Marks, 1);
    // A well-formed marks file behind 50 × 1024 × 1024 = 52,428,800 carriage returns.
    const QByteArray huge = QByteArray(50 * 1024 * 1024, '\r') + EnglishMarks();
    WriteBytes(marks, huge);
    m_dialogs->answer({true, true});
    QVERIFY(start());
    QVERIFY(m_dialogs->seen()[0].contains("The English results could not be read"));
    const QMap<QString, Store> kept = keptFolders();
    QCOMPARE(kept.size(), 1);
    // Equal size and SHA-1 digest stand in for a byte-by-byte comparison of the 50 MiB copy.
    QCOMPARE(kept.first()["marks1QT.txt"].size(), huge.size());
    QCOMPARE(QCryptographicHash::hash(kept.first()["marks1QT.txt"], QCryptographicHash::Sha1),
             QCryptographicHash::hash(huge, QCryptographicHash::Sha1));
    QCOMPARE(ReadBytes(marks), ResourceBytes(30111));
}

void TestDamagedResults::halfWrittenFilesAreRemoved()
{
    const Store english = subjectFiles(1);
    const Store maths = subjectFiles(2);
    const QDir dir(folder());
    // The Graphics subfolder lets one leftover sit below the working folder's top level.
    QVERIFY(dir.mkpath("Graphics"));
    // Half-written leftovers: result and working files with a random or ".new" suffix, a working
    // paper, and a picture in Graphics.
    const QStringList leftovers{"marks1QT.txt.Ab12Cd", "first2QT.txt.new-4711",
                                "second1QT.txt.new",   "temppaper15001.mht",
                                "temptext.txt.x7Yz9Q", "Graphics/back_on.bmp.Q1w2E3"};
    for (const QString &name : leftovers)
        WriteBytes(dir.filePath(name), "cut sho");
    // A file of the parent's own that start-up must leave alone.
    WriteBytes(dir.filePath("notes.txt"), "a parent's own file");

    QVERIFY(start());
    // The leftovers are cleared without any message.
    QCOMPARE(m_dialogs->seen().size(), 0);
    for (const QString &name : leftovers)
        QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    QCOMPARE(ReadBytes(dir.filePath("notes.txt")), QByteArray("a parent's own file"));
    QCOMPARE(subjectFiles(1), english);
    QCOMPARE(subjectFiles(2), maths);
}

QTEST_MAIN(TestDamagedResults)
#include "tst_damaged_results.moc"
