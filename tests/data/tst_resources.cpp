#include "data/resources.h"
#include "data/working_folder.h"
#include "test_support.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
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

    QTest::newRow("new file") << 30000 << QByteArray();
    QTest::newRow("short resource over a longer file")
        << 30116 << QByteArray(100000, 'x'); // the trend template is one short line
    QTest::newRow("question page over a shorter file") << 25001 << QByteArray("abc");
}

void TestResources::extractWritesExactBytes()
{
    QFETCH(int, number);
    QFETCH(QByteArray, oldContent);
    QTemporaryDir dir;
    const QString path = dir.filePath("temptext.txt");
    if (!oldContent.isEmpty())
        WriteBytes(path, oldContent);

    QCOMPARE(ExtractResource(number, "Custom", path), kExtractOk);
    const QByteArray expected = ResourceBytes(number);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ReadBytes(path), expected);
}

void TestResources::extractFailuresReturnCodes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("code");

    QTest::newRow("no such number") << 30999 << "Custom"
                                    << "out.txt" << kExtractUnknownNumber;
    QTest::newRow("no such type") << 30000 << "Bitmap"
                                  << "out.txt" << kExtractUnknownType;
    QTest::newRow("folder missing") << 30000 << "Custom"
                                    << "no/such/folder/out.txt" << kExtractWriteFailed;
}

void TestResources::extractFailuresReturnCodes()
{
    QFETCH(int, number);
    QFETCH(QString, type);
    QFETCH(QString, fileName);
    QFETCH(int, code);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);

    QCOMPARE(ExtractResource(number, type, path), code);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!ExtractErrorText(code).isEmpty());
}

void TestResources::resourceNumbers()
{
    QCOMPARE(ContentTableResource(1, 2), 30012);
    QCOMPARE(ContentTableResource(2, 5), 30025);
    QCOMPARE(ContentTableResource(3, 3), 30033);
    QCOMPARE(ResultTemplateResource(1, 1), 30111);
    QCOMPARE(ResultTemplateResource(2, 6), 30126);
}

void TestResources::workingFolderIsCreated()
{
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.filePath("data").toLocal8Bit());
    QCoreApplication::setApplicationName("quillmark");
    Result<QString> folder = WorkingFolder();
    QVERIFY(folder.ok());
    QVERIFY(folder->startsWith(home.path()));
    QVERIFY(QDir(folder.value()).exists());
    QCOMPARE(FileInFolder(folder.value(), "marks2QP.txt"), folder.value() + "/marks2QP.txt");
}

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
