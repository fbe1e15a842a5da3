/*
 * Keeps the teacher's quizzes in the data folder: listing them, remembering the chosen one in a
 * small text file, and checking, adding and removing quiz folders. A quiz is added by building it
 * in a dot-named staging folder beside the others, checking what was written there, and only then
 * moving it to its final name. A quiz being replaced or removed is moved into a kept-results
 * folder rather than deleted. TakeTeacherSubject copies an already opened quiz into the
 * configuration's third subject, with its built files as the files served.
 */
#include "bank/teacher_quizzes.h"

#include "bank/bank_output.h"
#include "bank/bank_reader.h"
#include "bank/gift_import.h"
#include "bank/reader_pieces.h"
#include "data/file_io.h"
#include "data/resources.h"
#include "data/working_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace quillmark {

namespace {

// One line holding the chosen quiz's name, written by ShowTeacherQuiz and read back trimmed by
// ShownTeacherQuiz.
const QString kShownFile = QStringLiteral("shown.txt");
// What a kept-results folder calls a quiz it keeps.
const QString kKeptBankPrefix = QStringLiteral("questions ");

// Files named as the teacher knows them: within the folder chosen, or the
// GIFT file by its name alone; a file written from it by the file's name.
void ShortenPaths(QStringList &messages, const QString &source, const QString &staging)
{
    // The folder is tried before the bare source path, since every path inside it also starts with
    // the source. For source "/t/Maths", "/t/Maths/topic2.txt:4: ..." becomes "topic2.txt:4: ...".
    // For a GIFT file "/t/q.gift", a staging file's message becomes "q.gift, converted:
    // topic1.txt:3: ...".
    const QString folder = source + u'/';
    const QString written = staging + u'/';
    for (QString &message : messages) {
        if (message.startsWith(folder))
            message.remove(0, folder.size());
        else if (message.startsWith(written))
            message.replace(0, written.size(),
                            QFileInfo(source).fileName() + QStringLiteral(", converted: "));
        else if (message.startsWith(source))
            message.replace(0, source.size(), QFileInfo(source).fileName());
    }
}

} // namespace

QString TeacherQuizzesFolder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(kTeacherQuizzesFolderName);
}

QString TeacherQuizCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("quillmark/banks"));
}

QStringList TeacherQuizNames(const QString &dataFolder)
{
    const QDir banks(TeacherQuizzesFolder(dataFolder));
    QStringList names;
    // Only folders with a subject.txt count, and dot-named ones are skipped, which hides the
    // ".adding-" staging folders.
    for (const QString &name : banks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A quiz being added has a name starting with ".".
        if (!name.startsWith(u'.') &&
            QFileInfo::exists(QDir(banks.filePath(name)).filePath(QStringLiteral("subject.txt"))))
            names << name;
    }
    // Sorted without regard to case, so "algebra" comes before "Biology".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString ShownTeacherQuiz(const QString &dataFolder)
{
    const QStringList names = TeacherQuizNames(dataFolder);
    const Result<QByteArray> chosen =
        ReadWholeFile(QDir(TeacherQuizzesFolder(dataFolder)).filePath(kShownFile), 4096);
    // A name no longer among the quizzes, such as one removed, falls back to the first quiz;
    // value(0) gives an empty string when there are none.
    if (chosen && names.contains(QString::fromUtf8(chosen->trimmed())))
        return QString::fromUtf8(chosen->trimmed());
    return names.value(0);
}

Status ShowTeacherQuiz(const QString &dataFolder, const QString &name)
{
    // The name is not checked here: ShownTeacherQuiz ignores any name that is not a kept quiz.
    return WriteFileAtomically(QDir(TeacherQuizzesFolder(dataFolder)).filePath(kShownFile),
                               name.toUtf8() + '\n');
}

bool TakeTeacherSubject(ProductConfiguration &configuration, const TeacherSubject &subject)
{
    Subject &place = configuration.subject(kTeacherSubject);
    // An occupied place is never overwritten.
    if (place.exists())
        return false;
    place.heading = subject.heading;
    place.topicCount = int(subject.topicNames.size());
    place.paperCount = subject.paperCount;
    place.topicNames = subject.topicNames;
    // The topic names are padded with empty strings up to kMaxTopics, while topicCount keeps the
    // real count.
    while (place.topicNames.size() < kMaxTopics)
        place.topicNames << QString();
    place.quizName = subject.name;
    place.papersStamp = subject.papersStamp;
    place.paperStamps = subject.paperStamps;
    // The whole set of served files is replaced by this quiz's files.
    configuration.servedFiles = subject.files;
    return true;
}

QStringList BankFolderProblems(const QString &folder)
{
    const bank::BankResult<bank::Subject> subject = bank::ReadSubjectFolder(folder);
    if (subject)
        return {};
    // The whole-subject read stops at its first fault, and that fault is listed first.
    QStringList problems{subject.error().text()};
    // The reading stops at the first fault: every topic file is read on its
    // own too, so that the teacher sees the first fault of each.
    for (const QString &name :
         QDir(folder).entryList({QStringLiteral("topic*.txt")}, QDir::Files, QDir::Name)) {
        const bank::BankResult<bank::Topic> topic =
            bank::ReadTopicFile(QDir(folder).filePath(name));
        // The fault that stopped the whole read is usually one of these, so it is not listed
        // twice.
        if (!topic && !problems.contains(topic.error().text()))
            problems << topic.error().text();
    }
    return problems;
}

namespace {

// Names the subject of the bank folder: its subject.txt's heading line.
bool SetHeading(const QString &folder, const QString &heading)
{
    const QString path = QDir(folder).filePath(QStringLiteral("subject.txt"));
    const Result<QByteArray> bytes = ReadWholeFile(path, bank::kMaxSourceFileBytes);
    if (!bytes)
        return false;
    QStringList lines = bank::SourceLines(QString::fromUtf8(bytes.value()));
    for (QString &line : lines) {
        // Every line that starts with "heading " once its spaces are collapsed is rewritten; a
        // file with no such line is written back without a heading added.
        if (line.simplified().startsWith(QLatin1String("heading ")))
            line = QStringLiteral("heading ") + heading.simplified();
    }
    return WriteFileAtomically(path, lines.join(u'\n').toUtf8()).ok();
}

// The papers of `now` whose answers differ from those of the quiz kept in
// `folder`, by name; none when there is no quiz there.
QStringList PapersChangedFrom(const QString &folder, const bank::Subject &now)
{
    if (!QFileInfo::exists(folder))
        return {};
    const bank::BankResult<bank::Subject> before = bank::ReadSubjectFolder(folder);
    if (!before)
        return {};
    const QStringList old = PaperStamps(before.value());
    const QStringList stamps = PaperStamps(now);
    // A default Subject serves only to give PaperName the new quiz's topic names.
    Subject place;
    place.topicNames.clear();
    for (const bank::Topic &topic : now.topics)
        place.topicNames << topic.name;
    QStringList changed;
    // Papers are matched by position up to the shorter list: with four old papers and five new
    // ones, only the first four are compared, so the added fifth is not named.
    for (qsizetype i = 0; i < std::min(old.size(), stamps.size()); ++i) {
        if (old[i] != stamps[i])
            changed << PaperName(place, int(i + 1));
    }
    return changed;
}

} // namespace

QString SuggestedSubjectName(const QString &dataFolder, const QString &source)
{
    // The heading of a kept quiz with the same name comes first, so replacing a quiz suggests its
    // current heading again.
    const QString name = QuizNameFor(source);
    const QString kept = QDir(TeacherQuizzesFolder(dataFolder)).filePath(name);
    if (const bank::BankResult<bank::Subject> subject = bank::ReadSubjectFolder(kept))
        return subject->heading;
    if (QFileInfo(source).isDir()) {
        if (const bank::BankResult<bank::Subject> subject = bank::ReadSubjectFolder(source))
            return subject->heading;
        return name;
    }
    const Result<QByteArray> bytes = ReadWholeFile(source, bank::kMaxGiftFileBytes);
    // A GIFT file with no course name, or one that cannot be read, falls back to the quiz name.
    const QString course =
        bytes ? bank::GiftCourseName(QString::fromUtf8(bytes.value())) : QString();
    return course.isEmpty() ? name : course;
}

std::optional<QString> WhySubjectNameRefused(const QString &name)
{
    // Both the emptiness check and the length limit apply to the name after its whitespace is
    // collapsed.
    const QString simplified = name.simplified();
    if (simplified.isEmpty())
        return QStringLiteral("Please type a name for the subject.");
    if (simplified.size() > kMaxSubjectNameLength)
        return QStringLiteral("Please keep the name to %1 letters or fewer, so that it fits on "
                              "its tab.")
            .arg(kMaxSubjectNameLength);
    try {
        bank::CheckField(simplified, QStringLiteral("The name"), {});
    } catch (const bank::BankError &error) {
        // CheckField reports by throwing; its reason becomes the sentence shown.
        return error.reason + u'.';
    }
    return std::nullopt;
}

QString QuizNameFor(const QString &source)
{
    const QFileInfo info(source);
    // completeBaseName drops only the last suffix, so "/t/  My  Quiz.gift" gives "My Quiz" after
    // simplifying.
    QString name = info.isDir() ? info.fileName() : info.completeBaseName();
    name = name.simplified();
    name.remove(u'/');
    // Leading dots are stripped so that the kept folder is not hidden as a staging folder by
    // TeacherQuizNames.
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name.truncate(60);
    // Trimmed after truncating, since the cut at 60 can leave a trailing space.
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Questions") : name;
}

QuizShowing WhetherQuizCanBeShown(const Subject &place, const QString &name)
{
    // A place holding a subject that did not come from a quiz is the product's own and cannot be
    // taken.
    if (place.exists() && place.quizName.isEmpty())
        return QuizShowing::NoPlace;
    return name == place.quizName ? QuizShowing::ShownAlready : QuizShowing::CanBeShown;
}

bool AddedQuizIsShownAtOnce(const Subject &place, const QString &name)
{
    // An empty quizName here can only mean an empty place, since an occupied place without one is
    // NoPlace; a replaced quiz that is already shown stays shown.
    return WhetherQuizCanBeShown(place, name) != QuizShowing::NoPlace &&
           (place.quizName.isEmpty() || place.quizName == name);
}

Result<AddedQuiz> AddTeacherQuiz(const QString &dataFolder, const QString &source,
                                 const QString &heading, bool replace, const QDateTime &when)
{
    AddedQuiz added;
    added.name = QuizNameFor(source);
    const QDir banks(TeacherQuizzesFolder(dataFolder));
    const QString target = banks.filePath(added.name);
    if (QFileInfo::exists(target) && !replace)
        return DataError::badData(target, {},
                                  QStringLiteral("There are questions called \"%1\" "
                                                 "already.")
                                      .arg(added.name));
    if (!MakePrivateFolder(banks.path()))
        return DataError::fileNotWritten(banks.path(), QStringLiteral("the folder could not be "
                                                                      "made"));
    // The pid in the name keeps two running copies apart, and the leading dot hides the folder
    // from TeacherQuizNames.
    const QString staging = banks.filePath(
        QStringLiteral(".adding-%1-").arg(QCoreApplication::applicationPid()) + added.name);
    // A leftover folder from an interrupted add is cleared first.
    QDir(staging).removeRecursively();
    if (!MakePrivateFolder(staging))
        return DataError::fileNotWritten(staging, QStringLiteral("the folder could not be made"));

    QStringList problems;
    if (QFileInfo(source).isDir()) {
        // The source folder is checked before anything is copied, and only its source files are
        // copied.
        problems = BankFolderProblems(source);
        if (problems.isEmpty()) {
            for (const QString &name : TeacherQuizSourceFiles(source)) {
                if (!QFile::copy(QDir(source).filePath(name), QDir(staging).filePath(name)))
                    problems
                        << QStringLiteral("%1: cannot be copied").arg(QDir(source).filePath(name));
            }
            // The heading is rewritten only when one is given.
            if (problems.isEmpty() && !heading.isEmpty() && !SetHeading(staging, heading))
                problems << QStringLiteral("%1: cannot be written")
                                .arg(QDir(staging).filePath(QStringLiteral("subject.txt")));
            // What was copied is what will be read: checked again, should
            // the folder have changed meanwhile.
            if (problems.isEmpty())
                problems = BankFolderProblems(staging);
        }
    } else {
        const bank::BankResult<bank::GiftConversion> conversion =
            bank::ConvertGiftFile(source, heading);
        if (!conversion) {
            problems = conversion.error().everythingTold();
        } else {
            added.warnings = conversion->warnings;
            added.faults = conversion->faults;
            added.changes = conversion->changes;
            const bank::BankStatus written = bank::WriteBankFolder(*conversion, staging);
            // When writing the converted folder fails, the conversion's warnings are reported
            // ahead of the write error.
            problems = written ? BankFolderProblems(staging)
                               : added.warnings + QStringList{written.error().text()};
        }
    }
    if (problems.isEmpty()) {
        const bank::BankResult<bank::Subject> subject = bank::ReadSubjectFolder(staging);
        if (subject) {
            added.heading = subject->heading;
            // Compared with the kept quiz before it is replaced, so this lists the papers whose
            // answers or marks change.
            added.papersAfresh = PapersChangedFrom(target, subject.value());
        } else {
            problems << subject.error().text();
        }
    }
    // Paths in the messages are shortened before any of them are returned, and problems still end
    // up in the same error.
    ShortenPaths(problems, source, staging);
    ShortenPaths(added.warnings, source, staging);
    ShortenPaths(added.faults, source, staging);
    ShortenPaths(added.changes, source, staging);
    // Any problem discards the staging folder and returns every problem in one error, one per
    // line.
    if (!problems.isEmpty()) {
        QDir(staging).removeRecursively();
        return DataError::badData(source, {}, problems.join(u'\n'));
    }

    // The old quiz moves out under "questions <name>" before the new one takes its name; if that
    // fails, the old quiz stays and the new one is discarded.
    if (QFileInfo::exists(target)) {
        const Result<QString> kept = ReserveKeptResultsFolder(dataFolder, when);
        if (!kept ||
            !MoveDurably(target, QDir(kept.value()).filePath(kKeptBankPrefix + added.name))) {
            QDir(staging).removeRecursively();
            return kept ? DataError::fileNotWritten(target, QStringLiteral("the questions there "
                                                                           "could not be moved"))
                        : kept.error();
        }
    }
    // The staging folder is removed if this move fails, so nothing half-added remains under a
    // visible name.
    if (!MoveDurably(staging, target)) {
        QDir(staging).removeRecursively();
        return DataError::fileNotWritten(target, QStringLiteral("the folder could not be made"));
    }
    return added;
}

Result<QString> RemoveTeacherQuiz(const QString &dataFolder, const QString &name,
                                  const QDateTime &when)
{
    const QString quizFolder = QDir(TeacherQuizzesFolder(dataFolder)).filePath(name);
    // An empty name, or one that is not a folder, is refused before any kept-results folder is
    // reserved.
    if (name.isEmpty() || !QFileInfo(quizFolder).isDir())
        return DataError::fileUnreadable(quizFolder, QStringLiteral("there are no such questions"));
    Result<QString> kept = ReserveKeptResultsFolder(dataFolder, when);
    if (!kept)
        return kept.error();
    if (!MoveDurably(quizFolder, QDir(kept.value()).filePath(kKeptBankPrefix + name)))
        return DataError::fileNotWritten(quizFolder,
                                         QStringLiteral("the folder could not be moved"));
    // The answer is the kept-results folder, where the pupils' results of this quiz are also to be
    // moved.
    return kept;
}

} // namespace quillmark
