// Building a teacher's quiz into the cache, and finding it there again:
// served only as it was built.

#include "bank/teacher_quizzes.h"

#include "bank/bank_output.h"
#include "bank/bank_reader.h"
#include "data/file_io.h"
#include "data/resources.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmark {

namespace {

const QString kIndexFile = QStringLiteral("index.json");
// Far more than any page the builder writes, pictures and all.
constexpr qint64 kLargestBuiltFile = 16 << 20;

QString BankProblem(const QString &name, const QString &what)
{
    return QStringLiteral("The quiz \"%1\" cannot be used: %2").arg(name, what);
}

Result<QString> SourcesFingerprint(const QString &folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayView(bank::kBuilderEdition));
    for (const QString &name : TeacherQuizSourceFiles(folder)) {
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

// What a teacher's quiz is built into: its pages, and the third subject's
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
    for (const QJsonValue &stamp : index.value("paperStamps").toArray())
        subject.paperStamps << stamp.toString();
    // Only what the build made, as it made it: a file changed since, or one
    // named in place of the program's own, has the quiz built again.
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
    // A build from before papers had stamps of their own is built again.
    if (subject.heading.isEmpty() || subject.topicNames.isEmpty() || subject.files.isEmpty() ||
        subject.paperStamps.size() != subject.paperCount)
        return std::nullopt;
    return subject;
}

// Builds of the quiz before this one, which no start will ask for again.
void RemoveEarlierBuilds(const QString &quizFolder, const QString &built)
{
    const QDir cache = QFileInfo(built).dir();
    const QString source = QFileInfo(quizFolder).absoluteFilePath();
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

Result<TeacherSubject> Build(const QString &quizFolder, const QString &built)
{
    const QString name = QFileInfo(quizFolder).fileName();
    bank::BankResult<bank::Subject> read = bank::ReadSubjectFolder(quizFolder);
    if (!read) {
        const bank::BankFault &fault = read.error();
        return DataError::badData(fault.where.file, {}, BankProblem(name, fault.text()));
    }
    bank::Subject source = std::move(read).value();
    PlaceAsTeacherSubject(source);
    const QMap<int, bank::Resource> resources = bank::SubjectResources(source);

    // Built beside its place and put there in one step: a start that finds
    // the folder finds it whole.
    const QString staging =
        built + QStringLiteral(".new-%1").arg(QCoreApplication::applicationPid());
    QDir(staging).removeRecursively();
    if (!MakePrivateFolder(staging))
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
    QJsonArray paperStamps;
    for (const QString &stamp : PaperStamps(source))
        paperStamps << stamp;
    const QJsonObject index{{"source", QFileInfo(quizFolder).absoluteFilePath()},
                            {"heading", source.heading},
                            {"topics", topics},
                            {"papers", source.paperCount()},
                            {"papersStamp", PapersStamp(resources)},
                            {"paperStamps", paperStamps},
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
    RemoveEarlierBuilds(quizFolder, built);
    if (std::optional<TeacherSubject> subject = ReadBuilt(built, name))
        return *subject;
    return DataError::fileUnreadable(built, QStringLiteral("what was built cannot be read"));
}

} // namespace

QStringList TeacherQuizSourceFiles(const QString &folder)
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

Result<TeacherSubject> OpenTeacherQuiz(const QString &quizFolder, const QString &cacheFolder)
{
    const QString name = QFileInfo(quizFolder).fileName();
    const Result<QString> fingerprint = SourcesFingerprint(quizFolder);
    if (!fingerprint) {
        DataError error = fingerprint.error();
        // The file named once: a message of its own names it already.
        error.message =
            BankProblem(name, error.reason.isEmpty()
                                  ? error.message
                                  : QStringLiteral("%1 could not be read (%2).")
                                        .arg(QDir::toNativeSeparators(error.path), error.reason));
        return error;
    }
    const QString built = QDir(cacheFolder).filePath(fingerprint.value());
    if (std::optional<TeacherSubject> found = ReadBuilt(built, name))
        return *found;
    return Build(quizFolder, built);
}

QStringList PaperStamps(const bank::Subject &subject)
{
    QStringList stamps;
    for (const bank::Paper *paper : subject.papers()) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const bank::Page &page : paper->pages) {
            hash.addData(QByteArrayView("page\n"));
            for (const bank::Answer &answer : page.answers)
                hash.addData(QStringLiteral("%1\x1f%2\x1f%3\n")
                                 .arg(answer.type, answer.expected)
                                 .arg(answer.marks)
                                 .toUtf8());
        }
        stamps << QString::fromLatin1(hash.result().toHex().left(16));
    }
    return stamps;
}

} // namespace quillmark
