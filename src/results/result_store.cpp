#include "results/result_store.h"

#include "data/keyed_record_file.h"
#include "data/resources.h"
#include "data/working_folder.h"
#include "results/result_files.h"

#include "data/file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace quillmark {

namespace {

// Written while a reset moves files, so that a run killed half way can be
// finished or undone at the next start: the kept folder's name, then the
// names of the files being replaced.
const QString kResetJournal = QStringLiteral("resetting-results.txt");

// Whether anything at all has the name: a file, a folder, a pipe or a link
// that leads nowhere.
bool NameTaken(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool Rename(const QString &from, const QString &to)
{
    return MoveDurably(from, to);
}

QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The file name a new result file is written to before it takes its place:
// the running program's own, so no other process ever writes to it.
QString StagedName(const QString &name)
{
    return name + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
}

// One result file being replaced: where it is, the new file written beside
// it, and its name.
struct Replacement {
    QString path;
    QString staged;
    QString name;
};

// Puts back what a reset that failed part way had moved, and takes away
// what it had written.
void Restore(const QString &folder, const QList<Replacement> &replacements,
             const QString &keptFolder)
{
    for (const Replacement &file : replacements) {
        QFile::remove(file.staged);
        const QString kept = FileInFolder(keptFolder, file.name);
        if (!keptFolder.isEmpty() && NameTaken(kept)) {
            if (QFileInfo(file.path).isFile())
                QFile::remove(file.path);
            Rename(kept, file.path);
        }
    }
    if (!keptFolder.isEmpty())
        QDir().rmdir(keptFolder);
    QFile::remove(FileInFolder(folder, kResetJournal));
}

DataError NotMovedAside(const QString &path, const QString &folder)
{
    return DataError::fileNotWritten(path,
                                     QStringLiteral("it could not be moved into \"%1\" (%2)")
                                         .arg(QDir::toNativeSeparators(folder), SystemReason()));
}

QList<Replacement> ReplacementsOf(const QString &folder, const ProductConfiguration &configuration,
                                  const QList<int> &subjects)
{
    QList<Replacement> replacements;
    for (int subject : subjects) {
        for (ResultFileKind kind : kAllResultFiles) {
            const QString name = ResultFileName(kind, subject, configuration.productCode);
            replacements << Replacement{FileInFolder(folder, name),
                                        FileInFolder(folder, StagedName(name)), name};
        }
    }
    return replacements;
}

// Writes every new file beside the one it replaces; the failures.
QList<DataError> StageTemplates(const QList<Replacement> &replacements, const QList<int> &subjects,
                                const ServedFiles &served)
{
    QList<DataError> failures;
    for (qsizetype i = 0; i < replacements.size(); ++i) {
        const int subject = subjects[int(i) / int(kAllResultFiles.size())];
        const ResultFileKind kind = kAllResultFiles[std::size_t(i) % kAllResultFiles.size()];
        const Status written = WriteResourceFile(ResultTemplateResource(subject, kind),
                                                 replacements[i].staged, served);
        if (written)
            continue;
        // Told about the result file, not the new one beside it.
        DataError error = written.error();
        if (error.kind == DataError::Kind::FileNotWritten)
            error = DataError::fileNotWritten(replacements[i].path, error.reason);
        failures << error;
    }
    return failures;
}

Status WriteResetJournal(const QString &folder, const QString &keptFolder,
                         const QList<Replacement> &replacements)
{
    QStringList lines{QFileInfo(keptFolder).fileName()};
    for (const Replacement &file : replacements)
        lines << file.name;
    return WriteRecordLines(FileInFolder(folder, kResetJournal), lines);
}

// The number of papers the six records of a marks file are written for,
// when they all agree; 0 otherwise.
int StoredPaperCount(const QStringList &marksLines)
{
    int count = -1;
    for (const QString &key : kMarksKeys) {
        const QString line = RecordLineIn(marksLines, key);
        if (line.isEmpty() || (count >= 0 && CountFields(line) != count))
            return 0;
        count = CountFields(line);
    }
    return count;
}

// The record lines of a template for the subject's papers.
Result<QStringList> TemplatePaperLines(int subject, ResultFileKind kind, int paperCount,
                                       const ServedFiles &served)
{
    Result<QByteArray> bytes = ReadResource(ResultTemplateResource(subject, kind), served);
    if (!bytes)
        return bytes.error();
    return PaperLinesOf(SplitRecordLines(bytes.value()), paperCount);
}

constexpr std::array<ResultFileKind, 4> kPaperFiles = {
    ResultFileKind::FirstAnswers, ResultFileKind::SecondAnswers, ResultFileKind::FirstResults,
    ResultFileKind::SecondResults};

} // namespace

ResetOutcome ResetSubjects(const QString &folder, const ProductConfiguration &configuration,
                           const QList<int> &subjects, const QDateTime &when)
{
    ResetOutcome outcome;
    const QList<Replacement> replacements = ReplacementsOf(folder, configuration, subjects);

    // 1. Every new file is written beside the old one.
    outcome.failures = StageTemplates(replacements, subjects, configuration.servedFiles);
    if (!outcome.failures.isEmpty()) {
        Restore(folder, replacements, {});
        return outcome;
    }

    // 2. A folder of its own for the old files, and a note of what is moved.
    const bool anyOld = std::any_of(replacements.cbegin(), replacements.cend(),
                                    [](const Replacement &file) { return NameTaken(file.path); });
    QString keptFolder;
    if (anyOld) {
        Result<QString> reserved = ReserveKeptResultsFolder(folder, when);
        Status noted = reserved ? WriteResetJournal(folder, reserved.value(), replacements)
                                : Status(reserved.error());
        if (!noted) {
            outcome.failures << noted.error();
            Restore(folder, replacements, reserved ? reserved.value() : QString());
            return outcome;
        }
        keptFolder = reserved.value();
    }

    // 3. The old files are put aside, 4. the new ones take their places.
    for (const Replacement &file : replacements) {
        if (NameTaken(file.path) && !Rename(file.path, FileInFolder(keptFolder, file.name))) {
            outcome.failures << NotMovedAside(file.path, keptFolder);
            Restore(folder, replacements, keptFolder);
            return outcome;
        }
    }
    for (const Replacement &file : replacements) {
        if (!Rename(file.staged, file.path)) {
            outcome.failures << DataError::fileNotWritten(file.path, SystemReason());
            Restore(folder, replacements, keptFolder);
            return outcome;
        }
    }
    QFile::remove(FileInFolder(folder, kResetJournal));
    outcome.keptIn = keptFolder;
    return outcome;
}

ResetOutcome ResetResultStore(const QString &folder, const ProductConfiguration &configuration,
                              const QDateTime &when)
{
    return ResetSubjects(folder, configuration, configuration.existingSubjects(), when);
}

void RecoverInterruptedReset(const QString &folder, const QDateTime &when)
{
    const QString journal = FileInFolder(folder, kResetJournal);
    if (NameTaken(journal)) {
        if (Result<QByteArray> bytes = ReadWholeFile(journal, kMaxKeyedFileBytes)) {
            const QStringList lines = SplitRecordLines(bytes.value());
            const QString keptFolder = FileInFolder(KeptResultsFolders(folder), lines.value(0));
            const QStringList names = lines.mid(1);
            const bool finished = std::all_of(names.cbegin(), names.cend(), [&](const QString &n) {
                return NameTaken(FileInFolder(folder, n));
            });
            QList<Replacement> replacements;
            for (const QString &name : names)
                replacements << Replacement{FileInFolder(folder, name), {}, name};
            if (!finished && !lines.value(0).isEmpty())
                Restore(folder, replacements, keptFolder);
            QDir().rmdir(keptFolder); // when nothing had been moved yet
        }
        QFile::remove(journal);
    }

    // An erase cut short by an older version left the erased files here.
    QDir erasing(FileInFolder(folder, QStringLiteral("erasing-results")));
    const QStringList erased = erasing.entryList(QDir::Files);
    if (!erased.isEmpty()) {
        if (Result<QString> kept = ReserveKeptResultsFolder(folder, when)) {
            for (const QString &name : erased)
                Rename(erasing.filePath(name), FileInFolder(kept.value(), name));
        }
    }
    if (erasing.exists())
        QDir().rmdir(erasing.path());
}

SubjectMend MendMissingFiles(const QString &folder, const ProductConfiguration &configuration,
                             int subject, const QDateTime &when)
{
    SubjectMend mend;
    QList<ResultFileKind> missing;
    for (ResultFileKind kind : kAllResultFiles) {
        if (!NameTaken(ResultFilePath(folder, kind, subject, configuration.productCode)))
            missing << kind;
    }
    if (missing.isEmpty())
        return mend;
    if (missing == QList<ResultFileKind>{ResultFileKind::Trend}) {
        // The trend only repeats the first-attempt scores in the order they
        // were marked: it starts again, and no score is lost.
        mend.done = Mended::TrendRestarted;
        const Status written = WriteResourceFile(
            ResultTemplateResource(subject, ResultFileKind::Trend),
            ResultFilePath(folder, ResultFileKind::Trend, subject, configuration.productCode),
            configuration.servedFiles);
        if (!written)
            mend.failures << written.error();
        return mend;
    }
    mend.done = Mended::StartedAfresh;
    const ResetOutcome reset = ResetSubjects(folder, configuration, {subject}, when);
    mend.failures = reset.failures;
    mend.keptIn = reset.keptIn;
    return mend;
}

namespace {

// Copies the subject's result files, as they are, into a new kept-results
// folder, which is the answer.
Result<QString> KeepCopyOfSubject(const QString &folder, int subject, const QString &code,
                                  const QDateTime &when)
{
    Result<QString> kept = ReserveKeptResultsFolder(folder, when);
    if (!kept)
        return kept;
    for (ResultFileKind kind : kAllResultFiles) {
        const QString path = ResultFilePath(folder, kind, subject, code);
        if (QFileInfo(path).isFile() &&
            !QFile::copy(path, FileInFolder(kept.value(), ResultFileName(kind, subject, code))))
            return DataError::fileNotWritten(path,
                                             QStringLiteral("it could not be copied into \"%1\"")
                                                 .arg(QDir::toNativeSeparators(kept.value())));
    }
    return kept;
}

// The records of the marks file for `papers` papers, from those stored for
// `stored`: each paper's fields kept; new papers, and those listed in
// `emptied`, blank and unmarked.
Result<std::array<QStringList, 6>> MarksForPapers(const QStringList &marksLines, int stored,
                                                  int papers, const QList<int> &emptied)
{
    std::array<QStringList, 6> marks;
    for (std::size_t k = 0; k < kMarksKeys.size(); ++k) {
        const bool state = kMarksKeys[k] == kFirstStateKey || kMarksKeys[k] == kSecondStateKey;
        const QString blank = state ? QStringLiteral("0") : QString();
        Result<QStringList> fields =
            SplitSlotFields(RecordLineIn(marksLines, kMarksKeys[k]), stored);
        if (!fields)
            return fields.error();
        marks[k] = fields.value().mid(0, stored);
        marks[k].resize(papers, blank);
        for (int i : emptied)
            marks[k][i - 1] = blank;
    }
    return marks;
}

} // namespace

PapersFollowing FollowPapers(const QString &folder, const ProductConfiguration &configuration,
                             int subject, const QList<int> &changedPapers, const QDateTime &when)
{
    PapersFollowing following;
    const QString &code = configuration.productCode;
    const int papers = configuration.subject(subject).paperCount;
    const QString marksPath = ResultFilePath(folder, ResultFileKind::Marks, subject, code);
    // Files that are missing or damaged are left to the mending that follows.
    const Result<QStringList> marksLines = ReadRecordFileLines(marksPath);
    if (!marksLines)
        return following;
    const int stored = StoredPaperCount(marksLines.value());
    if (stored == 0 || stored > kMaxPapers || (stored == papers && changedPapers.isEmpty()))
        return following;
    std::array<QStringList, kPaperFiles.size()> storedRecords;
    std::array<QStringList, kPaperFiles.size()> newRecords;
    for (std::size_t f = 0; f < kPaperFiles.size(); ++f) {
        Result<QStringList> records =
            ReadPaperLines(ResultFilePath(folder, kPaperFiles[f], subject, code), stored);
        Result<QStringList> blank =
            TemplatePaperLines(subject, kPaperFiles[f], papers, configuration.servedFiles);
        if (!records || !blank)
            return following;
        storedRecords[f] = records.value();
        newRecords[f] = blank.value().mid(0, papers);
    }

    // Everything as it was, before anything changes.
    const Result<QString> kept = KeepCopyOfSubject(folder, subject, code, when);
    if (!kept) {
        following.failures << kept.error();
        return following;
    }
    following.keptIn = kept.value();

    // A paper whose number of answer boxes has changed starts empty too.
    QList<int> changed;
    for (int i : changedPapers) {
        if (i >= 1 && i <= std::min(stored, papers) && !changed.contains(i))
            changed << i;
    }
    for (std::size_t f = 0; f < kPaperFiles.size(); ++f) {
        for (int i = 1; i <= std::min(stored, papers); ++i) {
            if (CountFields(storedRecords[f][i - 1]) != CountFields(newRecords[f][i - 1]) &&
                !changed.contains(i))
                changed << i;
        }
    }
    std::sort(changed.begin(), changed.end());
    for (std::size_t f = 0; f < kPaperFiles.size(); ++f) {
        for (int i = 1; i <= std::min(stored, papers); ++i) {
            if (!changed.contains(i))
                newRecords[f][i - 1] = storedRecords[f][i - 1];
        }
    }
    const Result<std::array<QStringList, 6>> marks =
        MarksForPapers(marksLines.value(), stored, papers, changed);
    if (!marks) {
        following.failures << marks.error();
        return following;
    }

    // The marks file last: until it is written, the next start does all this
    // again from the files as they are.
    for (std::size_t f = 0; f < kPaperFiles.size(); ++f) {
        const Status written =
            WriteRecordLines(ResultFilePath(folder, kPaperFiles[f], subject, code), newRecords[f]);
        if (!written) {
            following.failures << written.error();
            return following;
        }
    }
    if (const Status written = SaveSixRecords(marks.value(), kMarksKeys, papers, marksPath);
        !written) {
        following.failures << written.error();
        return following;
    }
    following.storedPapers = stored;
    following.startedAfresh = changed;
    return following;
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
    for (ResultFileKind kind : kPaperFiles) {
        const QString path = ResultFilePath(folder, kind, subject, code);
        Result<QStringList> records = ReadAllPaperRecords(path, papers);
        if (!records)
            return records.error();
        // A record of another length would stop its paper from ever opening.
        Result<QStringList> blank =
            TemplatePaperLines(subject, kind, papers, configuration.servedFiles);
        if (!blank)
            return blank.error();
        for (int paper = 1; paper <= papers; ++paper) {
            const int found = CountFields(records.value()[paper - 1]);
            const int expected = CountFields(blank.value()[paper - 1]);
            if (found != expected)
                return DataError::recordWrongLength(path, PaperId(paper), found, expected);
        }
    }
    const QString trend = ResultFilePath(folder, ResultFileKind::Trend, subject, code);
    Result<QString> line = ReadRecordLine(trend, kTrendKey);
    if (!line)
        return line.error();
    if (line->isEmpty())
        return DataError::recordMissing(trend, kTrendKey);
    return std::nullopt;
}

Result<QList<bool>> ReadPapersInProgress(const QString &folder, int subject,
                                         const QString &productCode, int paperCount)
{
    Result<std::array<QStringList, 6>> marks = ReadMarkLists(
        ResultFilePath(folder, ResultFileKind::Marks, subject, productCode), paperCount);
    if (!marks)
        return marks.error();
    Result<QStringList> answers = ReadPaperLines(
        ResultFilePath(folder, ResultFileKind::FirstAnswers, subject, productCode), paperCount);
    if (!answers)
        return answers.error();
    const QStringList &firstStates = marks.value()[4]; // "FST"
    QList<bool> inProgress(kMaxPapers);
    for (int i = 0; i < paperCount; ++i) {
        if (MarkedOnRecord(firstStates.value(i)))
            continue;
        const QString line = answers->value(i);
        const Result<QStringList> given = SplitSlotFields(line, CountFields(line));
        inProgress[i] =
            given && std::any_of(given->cbegin(), given->cend(),
                                 [](const QString &answer) { return !answer.trimmed().isEmpty(); });
    }
    return inProgress;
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
    // Until a paper is marked its time field is a clock still running.
    for (qsizetype i = 0; i < summary.timesTaken.size(); ++i) {
        if (!MarkedOnRecord(marks.value()[4].value(i)))
            summary.timesTaken[i].clear();
    }
    summary.dates = marks.value()[3];
    // Only a mark beside a paper's button hangs on the answers file: one that
    // cannot be read is told when its paper is opened, and shows no mark.
    const Result<QList<bool>> inProgress =
        ReadPapersInProgress(folder, subject, productCode, summary.paperCount);
    summary.inProgress = inProgress ? inProgress.value() : QList<bool>(kMaxPapers);
    return summary;
}

Result<std::array<QStringList, 6>> ReadMarkLists(const QString &path, int paperCount)
{
    return ReadSixRecords(path, kMarksKeys, paperCount);
}

} // namespace quillmark
