#include "bank/teacher_banks.h"

#include "bank/bank_output.h"
#include "bank/bank_reader.h"
#include "bank/gift_import.h"
#include "data/file_io.h"
#include "data/resources.h"
#include "data/working_folder.h"
#include "results/result_files.h"
#include "results/result_store.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <algorithm>

namespace quillmark {

namespace {

const QString kShownFile = QStringLiteral("shown.txt");
const QString kIndexFile = QStringLiteral("index.json");
// Far more than any page the builder writes, pictures and all.
constexpr qint64 kLargestBuiltFile = 16 << 20;
// A teacher's pages are numbered from here, whatever its subject.txt says,
// clear of the built-in subjects' pages and of the tables at 30000 to 39999.
constexpr int kFirstTeacherPage = 45001;
// Part of every fingerprint: raised whenever the pages or tables the builder
// writes change, so that banks built before are built again.
const QByteArray kBuilderEdition = "quillmark-pages-2";
// What a kept-results folder calls a bank it keeps.
const QString kKeptBankPrefix = QStringLiteral("questions ");
// In a pupil's folder: the results of banks that are not shown now.
const QString kWaitingFolder = QStringLiteral("questions-not-shown");

QString BankProblem(const QString &name, const QString &what)
{
    return QStringLiteral("The questions \"%1\" cannot be used: %2").arg(name, what);
}

// The source files of a bank: subject.txt and the topic files, named as the
// reader reads them (topic1.txt, topic2.txt, ... with no gap, one past the
// most a subject may have at the most). Any other file is no part of it.
QStringList SourceFiles(const QString &folder)
{
    QStringList names{QStringLiteral("subject.txt")};
    for (int t = 1; t <= kMaxTopics + 1; ++t) {
        const QString name = QStringLiteral("topic%1.txt").arg(t);
        if (!QFileInfo::exists(QDir(folder).filePath(name)))
            break;
        names << name;
    }
    return names;
}

Result<QString> SourcesFingerprint(const QString &folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(kBuilderEdition);
    for (const QString &name : SourceFiles(folder)) {
        const QString path = QDir(folder).filePath(name);
        // As the builder refuses it, before anything is read.
        if (QFileInfo(path).size() > bank::kMaxSourceFileBytes)
            return DataError::badData(path, {},
                                      QStringLiteral("%1 is larger than %2 KB, more than any "
                                                     "topic needs.")
                                          .arg(QDir::toNativeSeparators(path))
                                          .arg(bank::kMaxSourceFileBytes / 1024));
        const Result<QByteArray> bytes = ReadWholeFile(path, bank::kMaxSourceFileBytes);
        if (!bytes)
            return bytes.error();
        hash.addData(name.toUtf8() + '\0' + QByteArray::number(bytes->size()) + '\0');
        hash.addData(bytes.value());
    }
    return QString::fromLatin1(hash.result().toHex().left(32));
}

// The subject in the third place, its pages numbered where no built-in page is.
void PlaceAsTeacherSubject(bank::Subject &subject)
{
    subject.number = kTeacherSubject;
    subject.firstPage = kFirstTeacherPage;
    int id = kFirstTeacherPage;
    for (bank::Topic &topic : subject.topics) {
        for (bank::Paper &paper : topic.papers) {
            for (bank::Page &page : paper.pages)
                page.questionId = id++;
        }
    }
}

// The content tables say which papers there are and how each is marked.
QString PapersStamp(const QMap<int, bank::Resource> &resources)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int table = 2; table <= 5; ++table)
        hash.addData(resources.value(ContentTableResource(kTeacherSubject, table)).bytes);
    return QString::fromLatin1(hash.result().toHex().left(32));
}

// What a teacher's bank is built into: its pages, and the third subject's
// tables and result templates; never another of the program's resources.
bool IsTeacherResource(int number)
{
    if (number >= kFirstTeacherPage)
        return true;
    for (int k = 1; k <= 9; ++k) {
        if (number == ContentTableResource(kTeacherSubject, k) ||
            number == ResultTemplateResource(kTeacherSubject, k))
            return true;
    }
    return false;
}

QString FileHash(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString FileName(int number, const bank::Resource &resource)
{
    return QStringLiteral("%1.%2").arg(number).arg(resource.extension);
}

std::optional<TeacherSubject> ReadBuilt(const QString &built, const QString &name)
{
    const Result<QByteArray> bytes = ReadWholeFile(QDir(built).filePath(kIndexFile), 1 << 20);
    if (!bytes)
        return std::nullopt;
    const QJsonObject index = QJsonDocument::fromJson(bytes.value()).object();
    TeacherSubject subject;
    subject.name = name;
    subject.heading = index.value("heading").toString();
    for (const QJsonValue &topic : index.value("topics").toArray())
        subject.topicNames << topic.toString();
    subject.paperCount = index.value("papers").toInt();
    subject.papersStamp = index.value("papersStamp").toString();
    // Only what the build made, as it made it: a file changed since, or one
    // named in place of the program's own, has the bank built again.
    const QJsonObject hashes = index.value("hashes").toObject();
    for (const QJsonValue &file : index.value("files").toArray()) {
        const QString fileName = file.toString();
        const int number = QFileInfo(fileName).baseName().toInt();
        if (fileName.contains(u'/') || !IsTeacherResource(number))
            return std::nullopt;
        const QString path = QDir(built).filePath(fileName);
        const Result<QByteArray> bytes = ReadWholeFile(path, kLargestBuiltFile);
        if (!bytes || FileHash(bytes.value()) != hashes.value(fileName).toString())
            return std::nullopt;
        subject.files.insert(number, path);
    }
    if (subject.heading.isEmpty() || subject.topicNames.isEmpty() || subject.files.isEmpty())
        return std::nullopt;
    return subject;
}

// Builds of the bank before this one, which no start will ask for again.
void RemoveEarlierBuilds(const QString &bankFolder, const QString &built)
{
    const QDir cache = QFileInfo(built).dir();
    const QString source = QFileInfo(bankFolder).absoluteFilePath();
    for (const QString &name : cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString other = cache.filePath(name);
        if (other == built || name.contains(u'.'))
            continue;
        const Result<QByteArray> index = ReadWholeFile(QDir(other).filePath(kIndexFile), 1 << 20);
        if (index &&
            QJsonDocument::fromJson(index.value()).object().value("source").toString() == source)
            QDir(other).removeRecursively();
    }
}

Result<TeacherSubject> Build(const QString &bankFolder, const QString &built)
{
    const QString name = QFileInfo(bankFolder).fileName();
    bank::Subject source;
    try {
        source = bank::ReadSubjectFolder(bankFolder);
    } catch (const bank::BankError &error) {
        return DataError::badData(error.where.file, {}, BankProblem(name, error.text()));
    }
    PlaceAsTeacherSubject(source);
    const QMap<int, bank::Resource> resources = bank::SubjectResources(source);

    // Built beside its place and put there in one step: a start that finds
    // the folder finds it whole.
    const QString staging =
        built + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return DataError::fileNotWritten(staging, QStringLiteral("the folder could not be made"));
    QJsonArray files, topics;
    QJsonObject hashes;
    for (auto it = resources.cbegin(); it != resources.cend(); ++it) {
        const QString file = FileName(it.key(), it.value());
        if (const Status written = WriteWorkingFile(QDir(staging).filePath(file), it->bytes);
            !written)
            return written.error();
        files << file;
        hashes.insert(file, FileHash(it->bytes));
    }
    for (const bank::Topic &topic : source.topics)
        topics << topic.name;
    const QJsonObject index{{"source", QFileInfo(bankFolder).absoluteFilePath()},
                            {"heading", source.heading},
                            {"topics", topics},
                            {"papers", source.paperCount()},
                            {"papersStamp", PapersStamp(resources)},
                            {"files", files},
                            {"hashes", hashes}};
    if (const Status written =
            WriteWorkingFile(QDir(staging).filePath(kIndexFile), QJsonDocument(index).toJson());
        !written)
        return written.error();
    // A folder there that does not read back whole (a build cut short, or
    // changed since) makes way.
    if (!ReadBuilt(built, name))
        QDir(built).removeRecursively();
    if (!QDir().rename(staging, built)) {
        QDir(staging).removeRecursively();
        // Another copy of the program may have built it a moment before.
        if (!QFileInfo::exists(QDir(built).filePath(kIndexFile)))
            return DataError::fileNotWritten(built, QStringLiteral("the folder could not be made"));
    }
    RemoveEarlierBuilds(bankFolder, built);
    if (std::optional<TeacherSubject> subject = ReadBuilt(built, name))
        return *subject;
    return DataError::fileUnreadable(built, QStringLiteral("what was built cannot be read"));
}

// The note in a pupil's folder of which bank, and which of its papers, the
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

// Where a pupil's results of a bank not shown now wait for it to come back.
QString WaitingResultsFolder(const QString &folder, const QString &bankName)
{
    return QDir(FileInFolder(folder, kWaitingFolder)).filePath(bankName);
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
        if (QDir().mkpath(to) && QDir().rename(path, QDir(to).filePath(name))) {
            moved << name;
            continue;
        }
        for (const QString &back : std::as_const(moved))
            QDir().rename(QDir(to).filePath(back), QDir(from).filePath(back));
        return DataError::fileNotWritten(path, QStringLiteral("it could not be moved to the "
                                                              "folder \"%1\"")
                                                   .arg(QDir::toNativeSeparators(to)));
    }
    return Success();
}

// Moves a pupil's results that wait for a bank to a new kept-results folder.
Result<QString> KeepWaitingResults(const QString &folder, const QString &bankName,
                                   const QString &productCode, const QDateTime &when)
{
    const QString waiting = WaitingResultsFolder(folder, bankName);
    Result<QString> kept = ReserveKeptResultsFolder(folder, when);
    if (!kept)
        return kept.error();
    if (Status moved = MoveFiles(ResultFileNames(productCode), waiting, kept.value()); !moved)
        return moved.error();
    QDir().rmdir(waiting);
    return kept;
}

// Files named as the teacher knows them: within the folder chosen, or the
// GIFT file by its name alone; a file written from it by the file's name.
void ShortenPaths(QStringList &messages, const QString &source, const QString &staging)
{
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

QString PupilsFolder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("pupils"));
}

} // namespace

QString TeacherBanksFolder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(kTeacherBanksFolderName);
}

QString TeacherBankCacheFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("quillmark/banks"));
}

QStringList TeacherBankNames(const QString &dataFolder)
{
    const QDir banks(TeacherBanksFolder(dataFolder));
    QStringList names;
    for (const QString &name : banks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A bank being added has a name starting with ".".
        if (!name.startsWith(u'.') &&
            QFileInfo::exists(QDir(banks.filePath(name)).filePath(QStringLiteral("subject.txt"))))
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString ShownTeacherBank(const QString &dataFolder)
{
    const QStringList names = TeacherBankNames(dataFolder);
    const Result<QByteArray> chosen =
        ReadWholeFile(QDir(TeacherBanksFolder(dataFolder)).filePath(kShownFile), 4096);
    if (chosen && names.contains(QString::fromUtf8(chosen->trimmed())))
        return QString::fromUtf8(chosen->trimmed());
    return names.value(0);
}

Status ShowTeacherBank(const QString &dataFolder, const QString &name)
{
    return WriteFileAtomically(QDir(TeacherBanksFolder(dataFolder)).filePath(kShownFile),
                               name.toUtf8() + '\n');
}

Result<TeacherSubject> OpenTeacherBank(const QString &bankFolder, const QString &cacheFolder)
{
    const QString name = QFileInfo(bankFolder).fileName();
    const Result<QString> fingerprint = SourcesFingerprint(bankFolder);
    if (!fingerprint) {
        DataError error = fingerprint.error();
        error.message =
            BankProblem(name, QStringLiteral("%1 %2").arg(QDir::toNativeSeparators(error.path),
                                                          error.reason.isEmpty() ? error.message
                                                                                 : error.reason));
        return error;
    }
    const QString built = QDir(cacheFolder).filePath(fingerprint.value());
    if (std::optional<TeacherSubject> found = ReadBuilt(built, name))
        return *found;
    return Build(bankFolder, built);
}

bool TakeTeacherSubject(ProductConfiguration &configuration, const TeacherSubject &subject)
{
    Subject &place = configuration.subject(kTeacherSubject);
    if (place.exists())
        return false;
    place.heading = subject.heading;
    place.topicCount = int(subject.topicNames.size());
    place.paperCount = subject.paperCount;
    place.topicNames = subject.topicNames;
    while (place.topicNames.size() < kMaxTopics)
        place.topicNames << QString();
    place.bankName = subject.name;
    place.papersStamp = subject.papersStamp;
    ServeResourceFiles(subject.files);
    return true;
}

QStringList BankFolderProblems(const QString &folder)
{
    QStringList problems;
    try {
        bank::ReadSubjectFolder(folder);
        return {};
    } catch (const bank::BankError &error) {
        problems << error.text();
    }
    // The reading stops at the first fault: every topic file is read on its
    // own too, so that the teacher sees the first fault of each.
    for (const QString &name :
         QDir(folder).entryList({QStringLiteral("topic*.txt")}, QDir::Files, QDir::Name)) {
        try {
            bank::ReadTopicFile(QDir(folder).filePath(name));
        } catch (const bank::BankError &error) {
            if (!problems.contains(error.text()))
                problems << error.text();
        }
    }
    return problems;
}

QString BankNameFor(const QString &source)
{
    const QFileInfo info(source);
    QString name = info.isDir() ? info.fileName() : info.completeBaseName();
    name = name.simplified();
    name.remove(u'/');
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name.truncate(60);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Questions") : name;
}

Result<AddedBank> AddTeacherBank(const QString &dataFolder, const QString &source, bool replace,
                                 const QDateTime &when)
{
    AddedBank added;
    added.name = BankNameFor(source);
    const QDir banks(TeacherBanksFolder(dataFolder));
    const QString target = banks.filePath(added.name);
    if (QFileInfo::exists(target) && !replace)
        return DataError::badData(target, {},
                                  QStringLiteral("There are questions called \"%1\" "
                                                 "already.")
                                      .arg(added.name));
    if (!QDir().mkpath(banks.path()))
        return DataError::fileNotWritten(banks.path(), QStringLiteral("the folder could not be "
                                                                      "made"));
    const QString staging = banks.filePath(
        QStringLiteral(".adding-%1-").arg(QCoreApplication::applicationPid()) + added.name);
    QDir(staging).removeRecursively();

    QStringList problems;
    if (QFileInfo(source).isDir()) {
        problems = BankFolderProblems(source);
        if (problems.isEmpty()) {
            QDir().mkpath(staging);
            for (const QString &name : SourceFiles(source)) {
                if (!QFile::copy(QDir(source).filePath(name), QDir(staging).filePath(name)))
                    problems
                        << QStringLiteral("%1: cannot be copied").arg(QDir(source).filePath(name));
            }
            // What was copied is what will be read: checked again, should
            // the folder have changed meanwhile.
            if (problems.isEmpty())
                problems = BankFolderProblems(staging);
        }
    } else {
        try {
            const bank::GiftConversion conversion = bank::ConvertGiftFile(source);
            added.warnings = conversion.warnings;
            added.changes = conversion.changes;
            bank::WriteBankFolder(conversion, staging);
            problems = BankFolderProblems(staging);
        } catch (const bank::GiftFaults &faults) {
            problems = faults.told;
        } catch (const bank::BankError &error) {
            problems = added.warnings << error.text();
        }
    }
    if (problems.isEmpty()) {
        try {
            added.heading = bank::ReadSubjectFolder(staging).heading;
        } catch (const bank::BankError &error) {
            problems << error.text();
        }
    }
    ShortenPaths(problems, source, staging);
    ShortenPaths(added.warnings, source, staging);
    ShortenPaths(added.changes, source, staging);
    if (!problems.isEmpty()) {
        QDir(staging).removeRecursively();
        return DataError::badData(source, {}, problems.join(u'\n'));
    }

    if (QFileInfo::exists(target)) {
        const Result<QString> kept = ReserveKeptResultsFolder(dataFolder, when);
        if (!kept ||
            !QDir().rename(target, QDir(kept.value()).filePath(kKeptBankPrefix + added.name))) {
            QDir(staging).removeRecursively();
            return kept ? DataError::fileNotWritten(target, QStringLiteral("the questions there "
                                                                           "could not be moved"))
                        : kept.error();
        }
    }
    if (!QDir().rename(staging, target)) {
        QDir(staging).removeRecursively();
        return DataError::fileNotWritten(target, QStringLiteral("the folder could not be made"));
    }
    return added;
}

Result<QString> RemoveTeacherBank(const QString &dataFolder, const QString &name,
                                  const QString &productCode, const QDateTime &when)
{
    const QString bankFolder = QDir(TeacherBanksFolder(dataFolder)).filePath(name);
    if (name.isEmpty() || !QFileInfo(bankFolder).isDir())
        return DataError::fileUnreadable(bankFolder, QStringLiteral("there are no such questions"));
    Result<QString> kept = ReserveKeptResultsFolder(dataFolder, when);
    if (!kept)
        return kept.error();
    if (!QDir().rename(bankFolder, QDir(kept.value()).filePath(kKeptBankPrefix + name)))
        return DataError::fileNotWritten(bankFolder,
                                         QStringLiteral("the folder could not be moved"));
    // The results of every pupil who answered these questions go with them:
    // those of the subject shown, and those waiting for it to be shown again.
    // One that cannot move stays where it is, and is kept at the next start.
    const QDir pupils(PupilsFolder(dataFolder));
    const QStringList files = ResultFileNames(productCode);
    for (const QString &pupil : pupils.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = pupils.filePath(pupil);
        const QString to = QDir(kept.value()).filePath(pupil);
        const Result<QByteArray> note =
            ReadWholeFile(FileInFolder(folder, PapersNoteName(productCode)), 4096);
        if (note && QString::fromUtf8(note->trimmed()).section(u'\t', 0, 0) == name)
            (void)MoveFiles(files, folder, to);
        if (MoveFiles(files, WaitingResultsFolder(folder, name), to))
            QDir().rmdir(WaitingResultsFolder(folder, name));
    }
    return kept;
}

Result<QString> FollowTeacherBank(const QString &folder, const ProductConfiguration &configuration,
                                  const QDateTime &when)
{
    const Subject &subject = configuration.subject(kTeacherSubject);
    const QString &code = configuration.productCode;
    const QString notePath = FileInFolder(folder, PapersNoteName(code));
    const QByteArray note = (subject.bankName + u'\t' + subject.papersStamp).toUtf8() + '\n';
    const Result<QByteArray> stored = ReadWholeFile(notePath, 4096);
    if (stored && stored.value() == note)
        return QString();
    const QStringList files = ResultFileNames(code);
    QString keptIn;

    // The results there were written for another bank, or for other papers.
    if (AnyOf(folder, files)) {
        const QString storedName =
            stored ? QString::fromUtf8(stored->trimmed()).section(u'\t', 0, 0) : QString();
        if (!storedName.isEmpty() && storedName != subject.bankName && !storedName.contains(u'/') &&
            !storedName.startsWith(u'.')) {
            // Another bank's: they wait for it to be shown again.
            if (AnyOf(WaitingResultsFolder(folder, storedName), files)) {
                if (Result<QString> older = KeepWaitingResults(folder, storedName, code, when);
                    !older)
                    return older.error();
            }
            if (Status moved = MoveFiles(files, folder, WaitingResultsFolder(folder, storedName));
                !moved)
                return moved.error();
        } else {
            Result<QString> kept = ReserveKeptResultsFolder(folder, when);
            if (!kept)
                return kept.error();
            if (Status moved = MoveFiles(files, folder, kept.value()); !moved)
                return moved.error();
            keptIn = kept.value();
        }
    }

    // This bank's results, when they waited while another was shown: back in
    // place if its papers are as they were, else kept.
    const QString waiting = WaitingResultsFolder(folder, subject.bankName);
    if (AnyOf(waiting, files)) {
        const Result<QByteArray> waitingNote =
            ReadWholeFile(QDir(waiting).filePath(PapersNoteName(code)), 4096);
        if (waitingNote && waitingNote.value() == note) {
            if (Status moved = MoveFiles(files, waiting, folder); !moved)
                return moved.error();
            QDir().rmdir(waiting);
            return keptIn;
        }
        Result<QString> kept = KeepWaitingResults(folder, subject.bankName, code, when);
        if (!kept)
            return kept.error();
        keptIn = kept.value();
    }
    if (const Status written = WriteFileAtomically(notePath, note); !written)
        return written.error();
    return keptIn;
}

Status KeepResultsNotShown(const QString &folder, const QString &kept)
{
    const QString waiting = FileInFolder(folder, kWaitingFolder);
    if (!QFileInfo::exists(waiting))
        return Success();
    if (!QDir().mkpath(kept) || !QDir().rename(waiting, QDir(kept).filePath(kWaitingFolder)))
        return DataError::fileNotWritten(waiting, QStringLiteral("it could not be moved to the "
                                                                 "folder \"%1\"")
                                                      .arg(QDir::toNativeSeparators(kept)));
    return Success();
}

} // namespace quillmark
