#include "results/result_store.h"

#include "data/keyed_record_file.h"
#include "data/resources.h"
#include "data/working_folder.h"
#include "results/result_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillmark {

namespace {

bool SubjectStoreComplete(const QString &folder, int subject, const QString &code)
{
    for (ResultFileKind kind : kAllResultFiles) {
        if (!QFileInfo::exists(ResultFilePath(folder, kind, subject, code)))
            return false;
    }
    return true;
}

// One result file being replaced: where it is, the new file written beside
// it, and where the old one is put while the new ones go in.
struct Replacement {
    QString path;
    QString staged;
    QString aside;
};

bool Rename(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Undoes a reset that failed part way: the new files go, the old ones return.
void Restore(const QList<Replacement> &replacements, const QString &asideFolder)
{
    for (const Replacement &file : replacements) {
        QFile::remove(file.staged);
        if (QFileInfo::exists(file.aside)) {
            QFile::remove(file.path);
            Rename(file.aside, file.path);
        }
    }
    QDir().rmdir(asideFolder);
}

DataError NotMovedAside(const QString &path, const QString &folder)
{
    return DataError::fileNotWritten(
        path,
        QStringLiteral("it could not be moved into \"%1\"").arg(QDir::toNativeSeparators(folder)));
}

} // namespace

QString KeptResultsFolder(const QString &folder, const QDateTime &when)
{
    const QString base = FileInFolder(FileInFolder(folder, QStringLiteral("previous-results")),
                                      when.toString(QStringLiteral("yyyy-MM-dd HH.mm")));
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QStringLiteral(" (%1)").arg(n);
    return candidate;
}

ResetOutcome ResetSubjects(const QString &folder, const ProductConfiguration &configuration,
                           const QList<int> &subjects, bool keepOld, const QDateTime &when)
{
    ResetOutcome outcome;
    // The old files are put aside while the new ones go in: into the folder
    // where they are kept, or into a scratch folder removed at the end.
    const QString asideFolder = keepOld ? KeptResultsFolder(folder, when)
                                        : FileInFolder(folder, QStringLiteral("erasing-results"));
    if (!keepOld) {
        // What an erase that was cut short left there, which was being erased.
        QDir scratch(asideFolder);
        for (const QString &name : scratch.entryList(QDir::Files))
            scratch.remove(name);
    }
    QList<Replacement> replacements;
    for (int subject : subjects) {
        for (ResultFileKind kind : kAllResultFiles) {
            const QString name = ResultFileName(kind, subject, configuration.productCode);
            replacements << Replacement{FileInFolder(folder, name),
                                        FileInFolder(folder, name + QStringLiteral(".new")),
                                        FileInFolder(asideFolder, name)};
        }
    }

    // 1. Every new file is written beside the old one.
    for (qsizetype i = 0; i < replacements.size(); ++i) {
        const Replacement &file = replacements[i];
        if (QFileInfo(file.path).isDir()) {
            outcome.failures << DataError::fileNotWritten(
                file.path, QStringLiteral("a folder of that name is in the way"));
            continue;
        }
        const int subject = subjects[int(i) / int(kAllResultFiles.size())];
        const ResultFileKind kind = kAllResultFiles[std::size_t(i) % kAllResultFiles.size()];
        const Status written =
            WriteResourceFile(ResultTemplateResource(subject, kind), file.staged);
        if (written)
            continue;
        // Told about the result file, not the new one beside it.
        DataError error = written.error();
        if (error.kind == DataError::Kind::FileNotWritten)
            error = DataError::fileNotWritten(file.path, error.reason);
        outcome.failures << error;
    }
    if (!outcome.failures.isEmpty()) {
        Restore(replacements, asideFolder);
        return outcome;
    }

    // 2. The old files are put aside, 3. the new ones take their places.
    bool anyOld = false;
    for (const Replacement &file : replacements)
        anyOld = anyOld || QFileInfo::exists(file.path);
    if (anyOld && !QDir().mkpath(asideFolder)) {
        outcome.failures << NotMovedAside(replacements.first().path, asideFolder);
        Restore(replacements, asideFolder);
        return outcome;
    }
    for (const Replacement &file : replacements) {
        if (QFileInfo::exists(file.path) && !Rename(file.path, file.aside)) {
            outcome.failures << NotMovedAside(file.path, asideFolder);
            break;
        }
    }
    for (const Replacement &file : replacements) {
        if (!outcome.failures.isEmpty())
            break;
        if (!Rename(file.staged, file.path))
            outcome.failures << DataError::fileNotWritten(file.path,
                                                          QString::fromLocal8Bit(strerror(errno)));
    }
    if (!outcome.failures.isEmpty()) {
        Restore(replacements, asideFolder);
        return outcome;
    }
    if (keepOld && anyOld) {
        outcome.keptIn = asideFolder;
    } else {
        for (const Replacement &file : replacements)
            QFile::remove(file.aside);
        QDir().rmdir(asideFolder);
    }
    return outcome;
}

ResetOutcome ResetResultStore(const QString &folder, const ProductConfiguration &configuration,
                              const QDateTime &when)
{
    return ResetSubjects(folder, configuration, configuration.existingSubjects(), true, when);
}

StoreCheck EnsureResultStore(const QString &folder, const ProductConfiguration &configuration)
{
    StoreCheck check;
    for (int subject : configuration.existingSubjects()) {
        if (!SubjectStoreComplete(folder, subject, configuration.productCode)) {
            check.wasReset = true;
            const ResetOutcome reset =
                ResetSubjects(folder, configuration, configuration.existingSubjects(), true);
            check.failures = reset.failures;
            check.keptIn = reset.keptIn;
            break;
        }
    }
    return check;
}

Result<QStringList> ReadAllPaperRecords(const QString &path, int paperCount)
{
    Result<QStringList> lines = ReadPaperLines(path, paperCount);
    if (!lines)
        return lines.error();
    for (int paper = 1; paper <= paperCount; ++paper) {
        if (lines.value()[paper - 1].isEmpty())
            return DataError::badData(
                path, PaperId(paper),
                QStringLiteral("The result file \"%1\" has no record for paper %2, so it is "
                               "damaged.")
                    .arg(QFileInfo(path).fileName(), PaperId(paper)));
    }
    return lines;
}

std::optional<DataError> CheckSubjectStore(const QString &folder,
                                           const ProductConfiguration &configuration, int subject)
{
    const QString &code = configuration.productCode;
    const int papers = configuration.subject(subject).paperCount;
    Result<std::array<QStringList, 6>> marks =
        ReadMarkLists(ResultFilePath(folder, ResultFileKind::Marks, subject, code), papers);
    if (!marks)
        return marks.error();
    for (ResultFileKind kind : {ResultFileKind::FirstAnswers, ResultFileKind::SecondAnswers,
                                ResultFileKind::FirstResults, ResultFileKind::SecondResults}) {
        Result<QStringList> records =
            ReadAllPaperRecords(ResultFilePath(folder, kind, subject, code), papers);
        if (!records)
            return records.error();
    }
    const QString trend = ResultFilePath(folder, ResultFileKind::Trend, subject, code);
    Result<QString> line = ReadRecordLine(trend, kTrendKey);
    if (!line)
        return line.error();
    if (line->isEmpty())
        return DataError::recordMissing(trend, kTrendKey);
    return std::nullopt;
}

Result<SubjectSummary> ReadSubjectSummary(const QString &folder,
                                          const ProductConfiguration &configuration, int subject,
                                          const QString &productCode,
                                          const SubjectSummary &previous)
{
    SubjectSummary summary = previous;
    if (subject >= 1 && subject <= kMaxSubjects) {
        const Subject &catalogued = configuration.subject(subject);
        summary.topicCount = catalogued.topicCount;
        summary.paperCount = catalogued.paperCount;
        summary.topicNames = catalogued.topicNames;
    }
    summary.marksPath = ResultFilePath(folder, ResultFileKind::Marks, subject, productCode);

    Result<std::array<QStringList, 6>> marks = ReadMarkLists(summary.marksPath, summary.paperCount);
    if (!marks)
        return marks.error();
    summary.firstScores = marks.value()[0];
    summary.secondScores = marks.value()[1];
    summary.timesTaken = marks.value()[2];
    summary.dates = marks.value()[3];
    return summary;
}

Result<std::array<QStringList, 6>> ReadMarkLists(const QString &path, int paperCount)
{
    return ReadSixRecords(path, kMarksKeys, paperCount);
}

} // namespace quillmark
