// The start-up of the real home window against result stores that are
// damaged, half missing, huge or left half written, in a temporary working
// folder with the fixture bank (English: 15 papers, Mathematics: 30).

#include "data/keyed_record_file.h"
#include "dialog_answerer.h"
#include "home/home_window.h"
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
    for (const QString &key : kMarksKeys) {
        QStringList fields(15, key == kFirstStateKey || key == kSecondStateKey ? "0" : "");
        if (key == kFirstScoreKey)
            fields[0] = "85", fields[1] = "100", fields[2] = "40";
        if (key == kFirstStateKey)
            fields[0] = fields[1] = fields[2] = "1";
        if (key == alteredKey) {
            if (extraFields > 0)
                fields.insert(0, "99");
            else
                fields.removeLast();
        }
        bytes += "#" + key.toLatin1() + "#>" + fields.join('>').toLatin1() + "\r\n";
    }
    return bytes;
}

} // namespace

class TestDamagedResults : public QObject
{
    Q_OBJECT

public:
    static void initMain() { PreparePageViewerEnvironment(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DialogAnswerer> m_dialogs;
    std::unique_ptr<HomeWindow> m_home;

    QString folder() const { return m_dir->path(); }
    QString file(ResultFileKind kind, int subject) const
    {
        return ResultFilePath(folder(), kind, subject, "QT");
    }
    Store subjectFiles(int subject) const
    {
        Store store;
        for (ResultFileKind kind : kAllResultFiles) {
            const QString path = file(kind, subject);
            store[QFileInfo(path).fileName()] = QFileInfo(path).isFile() ? ReadBytes(path) : "";
        }
        return store;
    }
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
        m_home = std::make_unique<HomeWindow>(folder());
        return m_home->StartUp();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_unique<DialogAnswerer>();
        MakeFixtureStore(folder());
        WriteBytes(file(ResultFileKind::Marks, 1), EnglishMarks());
        WriteBytes(file(ResultFileKind::Trend, 1), "#TRD#>85>100>40\r\n");
        WriteBytes(file(ResultFileKind::Trend, 2), "#TRD#>70\r\n");
    }
    void cleanup()
    {
        m_home.reset();
        m_dialogs.reset();
    }

    void damagedSubjectStartsAfresh_data();
    void damagedSubjectStartsAfresh();
    void decliningLeavesEverything();
    void missingFileStartsEverySubjectAfresh();
    void resetThatCannotFinishChangesNothing();
    void hugeFileIsRefusedAtOnce();
    void halfWrittenFilesAreRemoved();
};

void TestDamagedResults::damagedSubjectStartsAfresh_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("damaged");
    QTest::addColumn<QString>("told");

    for (const QString &key : kMarksKeys) {
        QTest::addRow("%s one field too many", qPrintable(key))
            << "marks1QT.txt" << EnglishMarks(+1, key)
            << QString("\"%1\" in the file").arg(key) + "*has 16 fields where it should have 15";
        QTest::addRow("%s one field too few", qPrintable(key))
            << "marks1QT.txt" << EnglishMarks(-1, key)
            << QString("\"%1\" in the file").arg(key) + "*has 14 fields where it should have 15";
    }
    QTest::newRow("marks file empty") << "marks1QT.txt" << QByteArray() << "no record \"FSE\"";
    QTest::newRow("marks file garbled")
        << "marks1QT.txt" << QByteArray("\x01\xff#F>>\r\n") << "no record \"FSE\"";
    QTest::newRow("answers lack a paper")
        << "first1QT.txt" << QByteArray("#101#>\r\n#102#>\r\n") << "no record for paper 103";
    QTest::newRow("trend record gone")
        << "trend1QT.txt" << QByteArray("85>100\r\n") << "no record \"TRD\"";
}

void TestDamagedResults::damagedSubjectStartsAfresh()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, damaged);
    QFETCH(QString, told);
    WriteBytes(QDir(folder()).filePath(fileName), damaged);
    const Store before = subjectFiles(1);
    const Store maths = subjectFiles(2);

    m_dialogs->answer({true, true});
    QVERIFY(start());
    QCOMPARE(m_dialogs->seen().size(), 2);
    const QStringList parts = told.split('*');
    for (const QString &part : parts)
        QVERIFY2(m_dialogs->seen()[0].contains(part), qPrintable(m_dialogs->seen()[0]));
    QVERIFY(m_dialogs->seen()[0].contains("Start English afresh?"));
    QVERIFY(m_dialogs->seen()[1].contains("English has been started afresh"));

    QCOMPARE(subjectFiles(1), templates(1));
    QCOMPARE(subjectFiles(2), maths);
    const QMap<QString, Store> kept = keptFolders();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first(), before); // the damaged files, byte for byte
    QVERIFY(m_dialogs->seen()[1].contains(QDir::toNativeSeparators(kept.firstKey())));
    QCOMPARE(m_home->findChild<QLabel *>("MSA1")->text(), QString());
}

void TestDamagedResults::decliningLeavesEverything()
{
    WriteBytes(file(ResultFileKind::Marks, 1), EnglishMarks(+1, "FSE"));
    const Store english = subjectFiles(1);
    const Store maths = subjectFiles(2);
    m_dialogs->answer({false});
    QVERIFY(!start());
    QCOMPARE(subjectFiles(1), english);
    QCOMPARE(subjectFiles(2), maths);
    QVERIFY(keptFolders().isEmpty());
}

void TestDamagedResults::missingFileStartsEverySubjectAfresh()
{
    const Store english = subjectFiles(1);
    Store maths = subjectFiles(2);
    QVERIFY(QFile::remove(file(ResultFileKind::Trend, 2)));
    maths.remove("trend2QT.txt");

    m_dialogs->answer({true});
    QVERIFY(start());
    QCOMPARE(m_dialogs->seen().size(), 1);
    QVERIFY(m_dialogs->last().contains("Some of the result files were missing"));
    QCOMPARE(subjectFiles(1), templates(1));
    QCOMPARE(subjectFiles(2), templates(2));
    const QMap<QString, Store> kept = keptFolders();
    QCOMPARE(kept.size(), 1);
    Store both = english;
    both.insert(maths);
    QCOMPARE(kept.first(), both);
    QVERIFY(m_dialogs->last().contains(QDir::toNativeSeparators(kept.firstKey())));
    QVERIFY(QFileInfo(kept.firstKey())
                .fileName()
                .startsWith(QDate::currentDate().toString(Qt::ISODate)));
}

void TestDamagedResults::resetThatCannotFinishChangesNothing()
{
    QVERIFY(QFile::remove(file(ResultFileKind::Trend, 2)));
    // One file cannot be replaced: a folder stands where it should be.
    const QString answers = file(ResultFileKind::FirstAnswers, 1);
    QVERIFY(QFile::remove(answers));
    QVERIFY(QDir().mkdir(answers));
    Store english = subjectFiles(1);
    const Store maths = subjectFiles(2);

    m_dialogs->answer({true});
    QVERIFY(!start());
    QVERIFY(m_dialogs->last().startsWith("Quillmark: The results cannot be kept"));
    QVERIFY(m_dialogs->last().contains("first1QT.txt"));
    QVERIFY(m_dialogs->last().contains("a folder of that name is in the way"));
    QCOMPARE(subjectFiles(1), english);
    QCOMPARE(subjectFiles(2), maths);
    QVERIFY(keptFolders().isEmpty());
    QCOMPARE(QDir(folder()).entryList({"*.new"}, QDir::Files), QStringList());
}

void TestDamagedResults::hugeFileIsRefusedAtOnce()
{
    const QString marks = file(ResultFileKind::Marks, 1);
    const QByteArray huge = QByteArray(50 * 1024 * 1024, '\r') + EnglishMarks();
    WriteBytes(marks, huge);
    m_dialogs->answer({true, true});
    QVERIFY(start());
    QVERIFY(m_dialogs->seen()[0].contains("is damaged: at 50.0 MB it is far larger"));
    const QMap<QString, Store> kept = keptFolders();
    QCOMPARE(kept.size(), 1);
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
    QVERIFY(dir.mkpath("Graphics"));
    const QStringList leftovers{"marks1QT.txt.Ab12Cd", "first2QT.txt.new", "temppaper15001.mht",
                                "temptext.txt.x7Yz9Q", "Graphics/back_on.bmp.Q1w2E3"};
    for (const QString &name : leftovers)
        WriteBytes(dir.filePath(name), "cut sho");
    WriteBytes(dir.filePath("notes.txt"), "a parent's own file");

    QVERIFY(start());
    QCOMPARE(m_dialogs->seen().size(), 0);
    for (const QString &name : leftovers)
        QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    QCOMPARE(ReadBytes(dir.filePath("notes.txt")), QByteArray("a parent's own file"));
    QCOMPARE(subjectFiles(1), english);
    QCOMPARE(subjectFiles(2), maths);
}

QTEST_MAIN(TestDamagedResults)
#include "tst_damaged_results.moc"
