/*
 * Tests resource extraction and the working folder. ExtractResource must write exactly
 * ResourceBytes(number) to the path, for kept and working files alike, replacing a longer or
 * shorter old file and leaving no other file beside it. On failure it returns a code with
 * non-empty text, and no file is left behind. The working folder is made under XDG_DATA_HOME, and
 * neither the folder nor a file written atomically into it may carry any group or other
 * permission.
 */
#include "data/file_io.h"
#include "data/resources.h"
#include "data/working_folder.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;

// Lets FileUse values travel through QTest data columns.
Q_DECLARE_METATYPE(quillmark::FileUse)
using namespace quillmark::testing;

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void extractWritesExactBytes_data();
    void extractWritesExactBytes();
    void extractFailuresReturnCodes_data();
    void extractFailuresReturnCodes();
    void resourceNumbers();
    void workingFolderIsCreated();
};

void TestResources::extractWritesExactBytes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("oldContent");
    QTest::addColumn<FileUse>("use");

    for (FileUse use : {FileUse::Kept, FileUse::Working}) {
        const char *kind = use == FileUse::Kept ? "kept" : "working";
        QTest::addRow("%s: new file", kind) << 30000 << QByteArray() << use;
        // The old file is far longer than the resource, so what is written must not keep any of
        // its tail.
        QTest::addRow("%s: short resource over a longer file", kind)
            << 30116 << QByteArray(100000, 'x') << use; // the trend template is one short line
        QTest::addRow("%s: question page over a shorter file", kind)
            << 25001 << QByteArray("abc") << use;
    }
}

void TestResources::extractWritesExactBytes()
{
    QFETCH(int, number);
    QFETCH(QByteArray, oldContent);
    QFETCH(FileUse, use);
    QTemporaryDir dir;
    const QString path = dir.filePath("temptext.txt");
    if (!oldContent.isEmpty())
        WriteBytes(path, oldContent);

    QCOMPARE(ExtractResource(number, "Custom", path, use), kExtractOk);
    const QByteArray expected = ResourceBytes(number);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ReadBytes(path), expected);
    // No temporary or backup file may remain in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"temptext.txt"});
}

void TestResources::extractFailuresReturnCodes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("code");
    QTest::addColumn<FileUse>("use");

    for (FileUse use : {FileUse::Kept, FileUse::Working}) {
        const char *kind = use == FileUse::Kept ? "kept" : "working";
        // clang-format off
        QTest::addRow("%s: no such number", kind)
            << 30999 << "Custom" << "out.txt" << kExtractUnknownNumber << use;
        QTest::addRow("%s: no such type", kind)
            << 30000 << "Bitmap" << "out.txt" << kExtractUnknownType << use;
        QTest::addRow("%s: folder missing", kind)
            << 30000 << "Custom" << "no/such/folder/out.txt" << kExtractWriteFailed << use;
        // 'taken' is the folder created in every row, so a file cannot be written at that path.
        QTest::addRow("%s: a folder in the way", kind)
            << 30000 << "Custom" << "taken" << kExtractWriteFailed << use;
        // clang-format on
    }
}

void TestResources::extractFailuresReturnCodes()
{
    QFETCH(int, number);
    QFETCH(QString, type);
    QFETCH(QString, fileName);
    QFETCH(int, code);
    QFETCH(FileUse, use);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    // Made in every row: it blocks the 'taken' path and is the only entry expected afterwards.
    QVERIFY(QDir(dir.path()).mkdir("taken"));

    QCOMPARE(ExtractResource(number, type, path, use), code);
    QVERIFY(!QFileInfo(path).isFile());
    QVERIFY(!ExtractErrorText(code).isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"taken"}); // nothing left behind
}

void TestResources::resourceNumbers()
{
    // A content table is 30000 + 10 × subject + topic, so (2, 5) gives 30025; a result template
    // adds 100 more, so (2, 6) gives 30126.
    QCOMPARE(ContentTableResource(1, 2), 30012);
    QCOMPARE(ContentTableResource(2, 5), 30025);
    QCOMPARE(ContentTableResource(3, 3), 30033);
    QCOMPARE(ResultTemplateResource(1, 1), 30111);
    QCOMPARE(ResultTemplateResource(2, 6), 30126);
}

void TestResources::workingFolderIsCreated()
{
    QTemporaryDir home;
    // With XDG_DATA_HOME and the application name set, QStandardPaths places application data
    // under the temporary home, so nothing real is touched.
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    QCoreApplication::setApplicationName("quillmark");
    Result<QString> folder = WorkingFolder();
    QVERIFY(folder.ok());
    QVERIFY(folder->startsWith(home.path()));
    QVERIFY(QDir(folder.value()).exists());
    QCOMPARE(FileInFolder(folder.value(), "marks2QP.txt"), folder.value() + "/marks2QP.txt");
    // Only the pupil's own account reads the results.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(folder.value()).permissions() & others, QFileDevice::Permissions());
    const QString marks = FileInFolder(folder.value(), "marks2QP.txt");
    // A file written atomically into the folder must also lack group and other permissions.
    QVERIFY(WriteFileAtomically(marks, "#FSE#>85\r\n").ok());
    QCOMPARE(QFileInfo(marks).permissions() & others, QFileDevice::Permissions());
}

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
