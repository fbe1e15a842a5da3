// Two copies of the real program started together on one data folder, as a
// family double-clicking twice does: one of them works on the folder, the
// other hands over to it and ends, and the results are never touched twice.

#include "data/product_configuration.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "results/result_store.h"
#include "test_support.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

using Store = QMap<QString, QByteArray>; // file name → bytes

Store FilesIn(const QString &folder)
{
    Store store;
    for (const QString &name : QDir(folder).entryList({"*.txt"}, QDir::Files))
        store[name] = ReadBytes(QDir(folder).filePath(name));
    return store;
}

QStringList KeptFolders(const QString &data)
{
    const QDir kept(QDir(data).filePath("previous-results"));
    QStringList folders;
    for (const QString &name : kept.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << kept.filePath(name);
    return folders;
}

std::unique_ptr<QProcess> StartProgram(const QString &home)
{
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", home);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program->setProcessEnvironment(environment);
    program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program->start(QStringLiteral(QUILLMARK_PROGRAM), {});
    return program;
}

} // namespace

class TestTwoCopies : public QObject
{
    Q_OBJECT

private slots:
    void togetherOnAStoreWithAMissingFile();
};

// Mathematics lacks its marks file, so whichever copy works on the folder
// starts Mathematics afresh and keeps the five files that are there.
void TestTwoCopies::togetherOnAStoreWithAMissingFile()
{
    for (int run = 1; run <= 20; ++run) {
        QTemporaryDir home;
        const QString data = home.filePath("quillmark");
        QVERIFY(QDir().mkpath(data));
        Result<ProductConfiguration> configuration = LoadProductConfiguration();
        QVERIFY(configuration.ok());
        const QString code = configuration->productCode;
        QVERIFY(EnsureResultStore(data, configuration.value()).failures.isEmpty());
        Store maths;
        for (ResultFileKind kind : kAllResultFiles) {
            const QString path = ResultFilePath(data, kind, 2, code);
            const QByteArray bytes = ReadBytes(path) + "#999#>run " + QByteArray::number(run);
            WriteBytes(path, bytes);
            maths[ResultFileName(kind, 2, code)] = bytes;
        }
        const QString marks = ResultFileName(ResultFileKind::Marks, 2, code);
        QVERIFY(QFile::remove(QDir(data).filePath(marks)));
        maths.remove(marks);
        Store english = FilesIn(data);
        for (const QString &name : maths.keys())
            english.remove(name);

        std::unique_ptr<QProcess> first = StartProgram(home.path());
        std::unique_ptr<QProcess> second = StartProgram(home.path());
        QVERIFY(first->waitForStarted() && second->waitForStarted());
        // The copy that hands over ends by itself; the other waits on its
        // message about Mathematics, after the reset.
        QTRY_VERIFY_WITH_TIMEOUT(first->state() == QProcess::NotRunning ||
                                     second->state() == QProcess::NotRunning,
                                 30000);
        QProcess *ended = first->state() == QProcess::NotRunning ? first.get() : second.get();
        QProcess *working = ended == first.get() ? second.get() : first.get();
        QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended->exitCode(), 0);
        // The one pupil's files from before are the first pupil's now.
        const QString pupil = PupilFolder(data, "pupil-1");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(pupil).filePath(marks)) &&
                                     !QFile::exists(QDir(pupil).filePath("resetting-results.txt")),
                                 30000);
        QCOMPARE(working->state(), QProcess::Running);
        working->kill();
        working->waitForFinished();

        const QStringList kept = KeptFolders(pupil);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(FilesIn(kept.first()), maths);
        Store now = FilesIn(pupil);
        for (auto file = english.cbegin(); file != english.cend(); ++file)
            QCOMPARE(now.value(file.key()), file.value());
        for (ResultFileKind kind : kAllResultFiles)
            QCOMPARE(now.value(ResultFileName(kind, 2, code)),
                     ResourceBytes(ResultTemplateResource(2, kind)));
    }
}

QTEST_GUILESS_MAIN(TestTwoCopies)
#include "tst_two_copies.moc"
