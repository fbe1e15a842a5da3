#include "results/teacher_quiz_results.h"

#include "data/file_io.h"
#include "data/working_folder.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "results/result_store.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quillmark {

namespace {

// In a pupil's folder: the results of quizzes that are not shown now.
const QString kWaitingFolder = QStringLiteral("questions-not-shown");

// The note in a pupil's folder of which quiz, and which of its papers, the
// third subject's results were written for: "name", a tab and the stamp.
QString PapersNoteName(const QString &productCode)
{
    return QStringLiteral("questions%1%2.txt").arg(kTeacherSubject).arg(productCode);
}

// The files of a pupil's results of the third subject, with the note.
QStringList ResultFileNames(const QString &productCode)
{
    QStringList names;
    for (ResultFileKind kind : kAllResultFiles)
        names << ResultFileName(kind, kTeacherSubject, productCode);
    names << QFileInfo(MarkingUnderWayPath(QString(), kTeacherSubject, productCode)).fileName()
          << PapersNoteName(productCode);
    return names;
}

// The longest note there can be: a name, a stamp and ten stamps a paper.
constexpr qint64 kLargestNote = 4096;

// The note says which quiz the results are for, and which papers of it: its
// name, the stamp of its papers, and (since papers have stamps of their own)
// each paper's stamp, tab-separated.
struct PapersNote {
    QString quizName;
    QString papersStamp;
    QStringList paperStamps;
};

QByteArray NoteText(const Subject &subject)
{
    return (subject.quizName + u'\t' + subject.papersStamp + u'\t' + subject.paperStamps.join(u' '))
               .toUtf8() +
           '\n';
}

PapersNote ReadNote(const QByteArray &bytes)
{
    const QStringList fields = QString::fromUtf8(bytes.trimmed()).split(u'\t');
    return {fields.value(0), fields.value(1), fields.value(2).split(u' ', Qt::SkipEmptyParts)};
}

// Where a pupil's results of a quiz not shown now wait for it to come back.
QString WaitingResultsFolder(const QString &folder, const QString &quizName)
{
    return QDir(FileInFolder(folder, kWaitingFolder)).filePath(quizName);
}

bool AnyOf(const QString &folder, const QStringList &names)
{
    return std::any_of(names.cbegin(), names.cend(), [&](const QString &name) {
        return QFileInfo::exists(FileInFolder(folder, name));
    });
}

// Moves those of the files that are there from one folder to another, made
// when needed: all of them, or, should one not move, none.
Status MoveFiles(const QStringList &names, const QString &from, const QString &to)
{
    QStringList moved;
    for (const QString &name : names) {
        const QString path = QDir(from).filePath(name);
        if (!QFileInfo::exists(path))
            continue;
        if (MakePrivateFolder(to) && MoveDurably(path, QDir(to).filePath(name))) {
            moved << name;
            continue;
        }
        for (const QString &back : std::as_const(moved))
            MoveDurably(QDir(to).filePath(back), QDir(from).filePath(back));
        return DataError::fileNotWritten(path, QStringLiteral("it could not be moved to the "
                                                              "folder \"%1\"")
                                                   .arg(QDir::toNativeSeparators(to)));
    }
    return Success();
}

// Moves the results in the pupil's folder to a new kept-results folder,
// which is the answer.
Result<QString> KeepAllAside(const QString &folder, const QStringList &files, const QDateTime &when)
{
    Result<QString> kept = ReserveKeptResultsFolder(folder, when);
    if (!kept)
        return kept.error();
    if (Status moved = MoveFiles(files, folder, kept.value()); !moved)
        return moved.error();
    return kept;
}

// Moves a pupil's results that wait for a quiz to a new kept-results folder.
Result<QString> KeepWaitingResults(const QString &folder, const QString &quizName,
                                   const QString &productCode, const QDateTime &when)
{
    const QString waiting = WaitingResultsFolder(folder, quizName);
    Result<QString> kept = ReserveKeptResultsFolder(folder, when);
    if (!kept)
        return kept.error();
    if (Status moved = MoveFiles(ResultFileNames(productCode), waiting, kept.value()); !moved)
        return moved.error();
    QDir().rmdir(waiting);
    return kept;
}

} // namespace

Result<QuizFollowing> FollowTeacherQuiz(const QString &folder,
                                        const ProductConfiguration &configuration,
                                        const QDateTime &when)
{
    const Subject &subject = configuration.subject(kTeacherSubject);
    const QString &code = configuration.productCode;
    const QString notePath = FileInFolder(folder, PapersNoteName(code));
    const QByteArray note = NoteText(subject);
    const Result<QByteArray> stored = ReadWholeFile(notePath, kLargestNote);
    if (stored && stored.value() == note)
        return QuizFollowing{};
    const QStringList files = ResultFileNames(code);
    QuizFollowing following;

    // The results there were written for another quiz: they wait for it to
    // be shown again. Results with no note of their quiz are kept aside.
    if (AnyOf(folder, files)) {
        const QString storedName = stored ? ReadNote(stored.value()).quizName : QString();
        if (!storedName.isEmpty() && storedName != subject.quizName && !storedName.contains(u'/') &&
            !storedName.startsWith(u'.')) {
            if (AnyOf(WaitingResultsFolder(folder, storedName), files)) {
                if (Result<QString> older = KeepWaitingResults(folder, storedName, code, when);
                    !older)
                    return older.error();
            }
            if (Status moved = MoveFiles(files, folder, WaitingResultsFolder(folder, storedName));
                !moved)
                return moved.error();
        } else if (storedName.isEmpty()) {
            Result<QString> kept = KeepAllAside(folder, files, when);
            if (!kept)
                return kept.error();
            following.keptIn = kept.value();
        }
    }

    // This quiz's results, when they waited while another was shown, come
    // back; should its results be in place too, the waiting ones are older.
    const QString waiting = WaitingResultsFolder(folder, subject.quizName);
    if (AnyOf(waiting, files)) {
        if (AnyOf(folder, files)) {
            Result<QString> kept = KeepWaitingResults(folder, subject.quizName, code, when);
            if (!kept)
                return kept.error();
            following.keptIn = kept.value();
        } else {
            if (Status moved = MoveFiles(files, waiting, folder); !moved)
                return moved.error();
            QDir().rmdir(waiting);
        }
    }

    // This quiz's results in place: the papers that changed start afresh.
    if (AnyOf(folder, files)) {
        const Result<QByteArray> inPlace = ReadWholeFile(notePath, kLargestNote);
        const PapersNote written = inPlace ? ReadNote(inPlace.value()) : PapersNote{};
        if (!written.paperStamps.isEmpty()) {
            QList<int> changed;
            for (qsizetype i = 0;
                 i < std::min(written.paperStamps.size(), subject.paperStamps.size()); ++i) {
                if (written.paperStamps[i] != subject.paperStamps[i])
                    changed << int(i + 1);
            }
            if (!changed.isEmpty()) {
                const PapersFollowing followed =
                    FollowPapers(folder, configuration, kTeacherSubject, changed, when);
                if (!followed.failures.isEmpty())
                    return followed.failures.first();
                if (followed.storedPapers != 0) {
                    following.keptIn = followed.keptIn;
                    following.papersAfresh = followed.startedAfresh;
                } else {
                    // Files that cannot be followed paper by paper (damaged)
                    // would leave a changed paper's results in place.
                    Result<QString> kept = KeepAllAside(folder, files, when);
                    if (!kept)
                        return kept.error();
                    following.keptIn = kept.value();
                }
            }
        } else if (written.papersStamp != subject.papersStamp) {
            // Written before each paper had a stamp of its own: which papers
            // changed is not known, so the subject starts afresh.
            Result<QString> kept = KeepAllAside(folder, files, when);
            if (!kept)
                return kept.error();
            following.keptIn = kept.value();
        }
    }
    if (const Status written = WriteFileAtomically(notePath, note); !written)
        return written.error();
    return following;
}

bool ResultsFollowShownQuiz(const QString &folder, const ProductConfiguration &configuration)
{
    const Result<QByteArray> note = ReadWholeFile(
        FileInFolder(folder, PapersNoteName(configuration.productCode)), kLargestNote);
    return note && note.value() == NoteText(configuration.subject(kTeacherSubject));
}

Status KeepResultsNotShown(const QString &folder, const QString &kept)
{
    const QString waiting = FileInFolder(folder, kWaitingFolder);
    if (!QFileInfo::exists(waiting))
        return Success();
    if (!MakePrivateFolder(kept) || !MoveDurably(waiting, QDir(kept).filePath(kWaitingFolder)))
        return DataError::fileNotWritten(waiting, QStringLiteral("it could not be moved to the "
                                                                 "folder \"%1\"")
                                                      .arg(QDir::toNativeSeparators(kept)));
    return Success();
}

void KeepEveryPupilsResultsOfQuiz(const QString &dataFolder, const QString &quizName,
                                  const QString &productCode, const QString &kept)
{
    // The results of every pupil who answered these questions go with them:
    // those of the subject shown, and those waiting for it to be shown again.
    // One that cannot move stays where it is, and is kept at the next start.
    const QDir pupils(PupilsFolder(dataFolder));
    const QStringList files = ResultFileNames(productCode);
    for (const QString &pupil : pupils.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = pupils.filePath(pupil);
        const QString to = QDir(kept).filePath(pupil);
        const Result<QByteArray> note =
            ReadWholeFile(FileInFolder(folder, PapersNoteName(productCode)), kLargestNote);
        if (note && ReadNote(note.value()).quizName == quizName)
            (void)MoveFiles(files, folder, to);
        if (MoveFiles(files, WaitingResultsFolder(folder, quizName), to))
            QDir().rmdir(WaitingResultsFolder(folder, quizName));
    }
}

} // namespace quillmark
