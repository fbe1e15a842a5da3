#pragma once

#include "data/file_io.h"
#include "data/product_configuration.h"
#include "home/subject_results.h"
#include "practice/practice_state.h"
#include "results/result_store.h"
#ifdef QUILLMARK_PAGE_ENGINE_DIR
#include "practice/page_viewer.h"
#endif

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>

namespace quillmark::testing {

#ifdef QUILLMARK_PAGE_ENGINE_DIR
// The page viewer of a window test: the web engine set up as the program sets
// it up, and its library taken from where it was built.
inline void PrepareTestPageViewer()
{
    PreparePageViewerEnvironment();
    AddPageEngineFolder(QStringLiteral(QUILLMARK_PAGE_ENGINE_DIR));
}
#endif

// The timers among the object's children that run over and over, by name:
// none should while the pupil rests.
inline QStringList RepeatingTimers(const QObject *parent)
{
    QStringList names;
    for (const QTimer *timer : parent->findChildren<QTimer *>()) {
        if (timer->isActive() && !timer->isSingleShot())
            names << (timer->objectName().isEmpty() ? QStringLiteral("(unnamed)")
                                                    : timer->objectName());
    }
    return names;
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Whether anything in the folder was made, changed or removed while the
// action ran, however briefly: the kernel queues each change as it happens, so
// all of them are waiting once the action returns.
inline bool FolderTouchedBy(const QString &folder, const std::function<void()> &action)
{
    QFileSystemWatcher watcher({folder});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    action();
    QCoreApplication::processEvents();
    return !changed.isEmpty();
}

// Whether FolderTouchedBy sees a working file written and removed at once:
// unless it does, its seeing nothing proves nothing.
inline bool BriefFileSeenIn(const QString &folder)
{
    const QString brief = QDir(folder).filePath(QStringLiteral("brief.txt"));
    bool written = false;
    bool removed = false;
    const bool seen = FolderTouchedBy(folder, [&] {
        written = WriteWorkingFile(brief, "#NME#>P\r\n").ok();
        removed = QFile::remove(brief);
    });
    return written && removed && seen;
}

// The bytes of a built-in resource of the fixture bank.
inline QByteArray ResourceBytes(int number)
{
    return ReadBytes(QStringLiteral(":/custom/%1").arg(number));
}

// Decodes quoted-printable text (soft line breaks and =XX escapes).
inline QByteArray DecodeQuotedPrintable(const QByteArray &encoded)
{
    QByteArray joined = encoded;
    joined.replace("=\r\n", "");
    QByteArray decoded;
    for (qsizetype i = 0; i < joined.size(); ++i) {
        if (joined[i] == '=' && i + 2 < joined.size()) {
            decoded += char(joined.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            decoded += joined[i];
        }
    }
    return decoded;
}

struct StoreCheck {
    bool wasReset = false;
    QList<DataError> failures; // of the mending, when any ran
    QString keptIn;            // where the files it replaced are kept
};

// The result store made ready as a start does before it reads anything, by
// the start's own code: on a first start it makes every file.
inline StoreCheck EnsureResultStore(const QString &folder,
                                    const ProductConfiguration &configuration)
{
    RecoverInterruptedReset(folder);
    StoreCheck check;
    for (int subject : configuration.existingSubjects()) {
        const SubjectPreparation prepared = PrepareSubjectResults(folder, configuration, subject);
        check.wasReset = check.wasReset || prepared.mended != Mended::Nothing;
        if (prepared.notMended)
            check.failures << *prepared.notMended;
        if (!prepared.mendKeptIn.isEmpty())
            check.keptIn = prepared.mendKeptIn;
    }
    return check;
}

// Makes the fixture bank's result store in the folder, as a first start does.
inline void MakeFixtureStore(const QString &folder)
{
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    QVERIFY(configuration.ok());
    QVERIFY(EnsureResultStore(folder, configuration.value()).failures.isEmpty());
}

// How the home window asks for a paper of the fixture bank.
inline PracticeRequest FixtureRequest(const QString &folder, int subject, int paperKey,
                                      Attempt attempt = Attempt::First)
{
    const int index = paperKey - kPaperNumberBase;
    return PracticeRequest{folder,
                           subject,
                           QStringLiteral("QT"),
                           paperKey,
                           TopicFirstPaper((index - 1) / kPapersPerTopic + 1),
                           subject == 1 ? 15 : 30,
                           attempt,
                           {}}; // the fixture bank serves no teacher's files
}

} // namespace quillmark::testing
