#include "results/pupils.h"

#include "data/file_io.h"
#include "data/working_folder.h"
#include "results/result_store.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <pwd.h>
#include <unistd.h>

namespace quillmark {

namespace {

const QString kPupilsFolder = QStringLiteral("pupils");
const QString kPupilsList = QStringLiteral("pupils.txt");
// The list again, written before it: the names to go by should the list
// ever be lost or damaged.
const QString kPupilsListCopy = QStringLiteral("pupils-copy.txt");
const QString kFirstPupil = QStringLiteral("pupil-1");
// Where the first pupil's files gather while they move; renamed to the
// pupil's folder once they are all there.
const QString kFirstPupilMoving = QStringLiteral("pupil-1.moving");
constexpr int kLongestName = kMaxPupilNameLength;

std::optional<int> g_stopAfter;

// What stays in the data folder: the lock of the running copy, the pupils and
// the questions they share.
bool StaysInDataFolder(const QString &name)
{
    return name == kPupilsFolder || name.startsWith(kPupilsList) || name == kPupilsListCopy ||
           name == kTeacherQuizzesFolderName || name.startsWith(QLatin1String("quillmark.lock"));
}

QByteArray ListBytes(const QList<Pupil> &pupils)
{
    QByteArray bytes;
    for (const Pupil &pupil : pupils)
        bytes += (pupil.id + u'\t' + pupil.name + u'\n').toUtf8();
    return bytes;
}

Result<QList<Pupil>> ReadPupilsList(const QString &path)
{
    Result<QByteArray> bytes = ReadWholeFile(path, 1 << 20);
    if (!bytes)
        return bytes.error();
    static const QRegularExpression id(QStringLiteral("^pupil-[1-9][0-9]{0,5}$"));
    QList<Pupil> pupils;
    for (const QString &line : QString::fromUtf8(bytes.value()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        const Pupil pupil{line.left(tab), line.mid(tab + 1)};
        if (tab < 0 || !id.match(pupil.id).hasMatch() || pupil.name.trimmed().isEmpty())
            return DataError::badData(path, {}, QStringLiteral("The list of pupils is damaged."));
        pupils << pupil;
    }
    if (pupils.isEmpty())
        return DataError::badData(path, {}, QStringLiteral("The list of pupils is empty."));
    return pupils;
}

DataError MoveFailed(const QString &from, const QString &to)
{
    return DataError::badData(
        from, {},
        QStringLiteral("\"%1\" could not be moved to \"%2\".")
            .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
}

Status WriteList(const QString &dataFolder, const QList<Pupil> &pupils)
{
    const QByteArray bytes = ListBytes(pupils);
    if (Status copied = WriteFileAtomically(QDir(dataFolder).filePath(kPupilsListCopy), bytes);
        !copied)
        return copied;
    return WriteFileAtomically(QDir(dataFolder).filePath(kPupilsList), bytes);
}

// The pupils' folders there are, "pupil-N", in the order of N.
QStringList PupilFolderIds(const QString &dataFolder)
{
    static const QRegularExpression id(QStringLiteral("^pupil-([1-9][0-9]{0,5})$"));
    QList<int> numbers;
    const QDir folders(QDir(dataFolder).filePath(kPupilsFolder));
    for (const QString &name : folders.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (const QRegularExpressionMatch found = id.match(name); found.hasMatch())
            numbers << found.captured(1).toInt();
    }
    std::sort(numbers.begin(), numbers.end());
    QStringList ids;
    for (const int number : numbers)
        ids << QStringLiteral("pupil-%1").arg(number);
    return ids;
}

// The list made again from the pupils' folders, none left out: each named
// as the copy of the list names it, else the first as a new account's first
// pupil and the others "Pupil N". What stood in the list's place is kept
// beside it. The ids of the pupils whose names were made up go into `unnamed`.
Result<QList<Pupil>> RebuildList(const QString &dataFolder, const QString &firstName,
                                 QList<Pupil> *unnamed)
{
    const QString list = QDir(dataFolder).filePath(kPupilsList);
    QFileInfo standing(list);
    if (standing.exists() || standing.isSymLink()) {
        const QString aside = list + QStringLiteral(".damaged-") +
                              QString::number(QDateTime::currentMSecsSinceEpoch());
        if (!MoveDurably(list, aside))
            return MoveFailed(list, aside);
    }
    QHash<QString, QString> named;
    if (Result<QList<Pupil>> copy = ReadPupilsList(QDir(dataFolder).filePath(kPupilsListCopy)))
        for (const Pupil &pupil : copy.value())
            named.insert(pupil.id, pupil.name);
    QList<Pupil> pupils;
    for (const QString &id : PupilFolderIds(dataFolder)) {
        const QString name = named.value(
            id, id == kFirstPupil ? firstName : QStringLiteral("Pupil %1").arg(id.mid(6)));
        pupils << Pupil{id, name};
        if (!named.contains(id))
            *unnamed << pupils.last();
    }
    if (Status written = WriteList(dataFolder, pupils); !written)
        return written.error();
    return pupils;
}

// Moves what one pupil kept in the data folder into the first pupil's
// folder. Each rename is whole; the folder that gathers them becomes the
// pupil's folder in one last rename, so a pupil's folder is never half full.
Status MoveFirstPupilsFiles(const QString &dataFolder)
{
    const QDir data(dataFolder);
    const QString pupils = data.filePath(kPupilsFolder);
    const QString gathering = QDir(pupils).filePath(kFirstPupilMoving);
    if (!MakePrivateFolder(gathering))
        return DataError::badData(gathering, {},
                                  QStringLiteral("The folder \"%1\" could not be made.")
                                      .arg(QDir::toNativeSeparators(gathering)));
    int renames = 0;
    const QStringList entries =
        data.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        if (StaysInDataFolder(name))
            continue;
        if (g_stopAfter && renames == *g_stopAfter)
            return DataError::badData({}, {}, QStringLiteral("Stopped for a test."));
        const QString to = QDir(gathering).filePath(name);
        if (!MoveDurably(data.filePath(name), to))
            return MoveFailed(data.filePath(name), to);
        ++renames;
    }
    if (g_stopAfter && renames == *g_stopAfter)
        return DataError::badData({}, {}, QStringLiteral("Stopped for a test."));
    const QString folder = QDir(pupils).filePath(kFirstPupil);
    if (!MoveDurably(gathering, folder))
        return MoveFailed(gathering, folder);
    return Success();
}

} // namespace

QString PupilsFolder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(kPupilsFolder);
}

QString PupilFolder(const QString &dataFolder, const QString &id)
{
    return QDir(QDir(dataFolder).filePath(kPupilsFolder)).filePath(id);
}

namespace {

QString NamesList(const QList<Pupil> &pupils)
{
    QStringList names;
    for (const Pupil &pupil : pupils)
        names << QStringLiteral("\"%1\"").arg(pupil.name);
    if (names.size() == 1)
        return names.first();
    const QString last = names.takeLast();
    return QStringLiteral("%1 and %2").arg(names.join(QStringLiteral(", ")), last);
}

QString MadeUpNamesNotice(const QList<Pupil> &unnamed)
{
    return QStringLiteral("The list of pupils was lost, and has been made again from the "
                          "pupils' folders: every pupil's results are kept. Some names could not "
                          "be found, so for now %1 %2 called %3. A grown-up can give them their "
                          "names again: Help, then Pupils, then Rename.")
        .arg(unnamed.size() == 1 ? QStringLiteral("one pupil") : QStringLiteral("pupils"),
             unnamed.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"),
             NamesList(unnamed));
}

QString FolderGoneNotice(const QString &dataFolder, const Pupil &pupil)
{
    return QStringLiteral("No results were found for %1: the folder \"%2\" is missing. %1 "
                          "starts afresh.")
        .arg(pupil.name, QDir::toNativeSeparators(PupilFolder(dataFolder, pupil.id)));
}

Result<QList<Pupil>> ReadListOrRebuild(const QString &dataFolder, const QString &firstName,
                                       QList<Pupil> *unnamed)
{
    const QString list = QDir(dataFolder).filePath(kPupilsList);
    const QFileInfo listed(list);
    if (listed.exists() || listed.isSymLink()) {
        Result<QList<Pupil>> pupils = ReadPupilsList(list);
        // A damaged list with pupils' folders to go by is made again from
        // them; with none, nothing is moved on the strength of it.
        if (pupils || PupilFolderIds(dataFolder).isEmpty())
            return pupils;
    } else if (PupilFolderIds(dataFolder).isEmpty()) {
        // No list and no pupil yet: the first start, or one whose move was
        // cut short. The list is written last, so until then the move is
        // still to finish. The first pupil's name is the new account's.
        if (Status moved = MoveFirstPupilsFiles(dataFolder); !moved)
            return moved.error();
        QList<Pupil> named;
        return RebuildList(dataFolder, firstName, &named);
    }
    return RebuildList(dataFolder, firstName, unnamed);
}

// A write of the list cut short by a kill leaves its new bytes in a
// temporary file beside it ("pupils.txt.Ab12Cd"); the list itself is whole.
void RemoveUnfinishedListWrites(const QString &dataFolder)
{
    static const QRegularExpression unfinished(
        QStringLiteral("^pupils(-copy)?\\.txt\\.[A-Za-z0-9]{6}$"));
    const QDir data(dataFolder);
    for (const QString &name : data.entryList(QDir::Files | QDir::Hidden)) {
        if (unfinished.match(name).hasMatch())
            QFile::remove(data.filePath(name));
    }
}

} // namespace

Result<QList<Pupil>> SettlePupils(const QString &dataFolder, const QString &firstName,
                                  QStringList *notices)
{
    // An empty path is the current folder: a pupil's files would be looked
    // for there, and whatever it holds moved in with them.
    if (dataFolder.isEmpty())
        return DataError::badData({}, {},
                                  QStringLiteral("The program was given no folder for its "
                                                 "pupils, so the pupils cannot be shown."));
    RemoveUnfinishedListWrites(dataFolder);
    QList<Pupil> unnamed;
    Result<QList<Pupil>> pupils = ReadListOrRebuild(dataFolder, firstName, &unnamed);
    if (!pupils || !notices)
        return pupils;
    if (!unnamed.isEmpty())
        *notices << MadeUpNamesNotice(unnamed);
    for (const Pupil &pupil : pupils.value()) {
        if (!QFileInfo(PupilFolder(dataFolder, pupil.id)).isDir())
            *notices << FolderGoneNotice(dataFolder, pupil);
    }
    return pupils;
}

QString FirstPupilName()
{
    // The account's full name is the first part of its GECOS field. That of
    // an account no child is named after ("root" on a school's computers)
    // is no suggestion.
    static const QStringList notNames{"root",    "admin", "administrator", "user",   "guest",
                                      "student", "pupil", "debian",        "ubuntu", "live"};
    if (const passwd *account = getpwuid(getuid()); account && account->pw_gecos) {
        const QString name =
            QString::fromLocal8Bit(account->pw_gecos).section(u',', 0, 0).trimmed();
        if (!name.isEmpty() && name.size() <= kLongestName &&
            !notNames.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return QStringLiteral("Pupil 1");
}

bool NoPupilYet(const QString &dataFolder)
{
    if (QFileInfo::exists(FileInFolder(dataFolder, kPupilsList)) ||
        QFileInfo::exists(PupilsFolder(dataFolder)))
        return false;
    const QStringList entries =
        QDir(dataFolder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::all_of(entries.cbegin(), entries.cend(), StaysInDataFolder);
}

namespace {

// A name as kept: as typed, trimmed, its accents composed the one way.
QString ShownName(const QString &name)
{
    return name.trimmed().normalized(QString::NormalizationForm_C);
}

bool IsJoiner(QChar c)
{
    return c == QChar(0x200C) || c == QChar(0x200D);
}

// What two names that look the same share: no case, no accents of the
// Latin, Greek and Cyrillic letters, no joiners, one space between words.
// Accents of other scripts stay: there they tell letters apart.
QString LookAlikeKey(const QString &name)
{
    QString key;
    for (const QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if ((c.unicode() >= 0x0300 && c.unicode() <= 0x036F) || IsJoiner(c))
            continue;
        key += c;
    }
    return key.toCaseFolded().simplified();
}

} // namespace

std::optional<QString> WhyNameRefused(const QString &name, const QList<Pupil> &pupils,
                                      const QString &except)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Please type the pupil's name.");
    if (trimmed.size() > kLongestName)
        return QStringLiteral("A name can be at most %1 letters long.").arg(kLongestName);
    for (const QChar c : trimmed) {
        // Unseen characters (a zero-width space, a soft hyphen, marks that
        // turn the writing round) would make a name that looks like
        // another's. Joiners stay: some alphabets need them.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph ||
            (c.category() == QChar::Other_Format && !IsJoiner(c)))
            return QStringLiteral("A name cannot hold that character.");
    }
    const QString key = LookAlikeKey(trimmed);
    for (const Pupil &pupil : pupils) {
        if (pupil.id != except && LookAlikeKey(pupil.name) == key)
            return QStringLiteral("There is already a pupil called \"%1\". Please choose "
                                  "another name.")
                .arg(pupil.name);
    }
    return std::nullopt;
}

Result<Pupil> AddPupil(const QString &dataFolder, const QString &name)
{
    const QString list = QDir(dataFolder).filePath(kPupilsList);
    Result<QList<Pupil>> pupils = ReadPupilsList(list);
    if (!pupils)
        return pupils.error();
    if (const std::optional<QString> why = WhyNameRefused(name, pupils.value()))
        return DataError::badData(list, {}, *why);
    // The next number after the pupils', past any folder left there.
    int number = 1;
    for (const Pupil &pupil : pupils.value())
        number = std::max(number, pupil.id.mid(6).toInt() + 1);
    const QDir folders(QDir(dataFolder).filePath(kPupilsFolder));
    while (folders.exists(QStringLiteral("pupil-%1").arg(number)))
        ++number;
    const Pupil pupil{QStringLiteral("pupil-%1").arg(number), ShownName(name)};
    const QString folder = PupilFolder(dataFolder, pupil.id);
    if (!MakePrivateFolder(folder))
        return DataError::badData(folder, {},
                                  QStringLiteral("The folder \"%1\" could not be made.")
                                      .arg(QDir::toNativeSeparators(folder)));
    if (Status written = WriteList(dataFolder, pupils.value() << pupil); !written)
        return written.error();
    return pupil;
}

Status RenamePupil(const QString &dataFolder, const QString &id, const QString &name)
{
    const QString list = QDir(dataFolder).filePath(kPupilsList);
    Result<QList<Pupil>> pupils = ReadPupilsList(list);
    if (!pupils)
        return pupils.error();
    if (const std::optional<QString> why = WhyNameRefused(name, pupils.value(), id))
        return DataError::badData(list, {}, *why);
    QList<Pupil> renamed = pupils.value();
    for (Pupil &pupil : renamed) {
        if (pupil.id == id)
            pupil.name = ShownName(name);
    }
    return WriteList(dataFolder, renamed);
}

Result<QString> RemovePupil(const QString &dataFolder, const QString &id, const QDateTime &when)
{
    const QString list = QDir(dataFolder).filePath(kPupilsList);
    Result<QList<Pupil>> pupils = ReadPupilsList(list);
    if (!pupils)
        return pupils.error();
    QList<Pupil> staying = pupils.value();
    const qsizetype at = std::find_if(staying.cbegin(), staying.cend(),
                                      [&id](const Pupil &pupil) { return pupil.id == id; }) -
                         staying.cbegin();
    if (at == staying.size() || staying.size() < 2)
        return DataError::badData(list, {}, QStringLiteral("The last pupil cannot be removed."));
    const Pupil leaving = staying.takeAt(at);
    Result<QString> kept = ReserveKeptResultsFolder(dataFolder, when);
    if (!kept)
        return kept.error();
    // The name goes with the folder, so that a kept folder is never
    // nameless. The list changes before the folder moves: cut short between
    // the two, the folder stays where it was, and no pupil is listed whose
    // results are gone.
    if (Status noted = WriteFileAtomically(QDir(kept.value()).filePath(QStringLiteral("pupil.txt")),
                                           (leaving.name + u'\n').toUtf8());
        !noted)
        return noted.error();
    if (Status written = WriteList(dataFolder, staying); !written)
        return written.error();
    const QString from = PupilFolder(dataFolder, leaving.id);
    const QString to = QDir(kept.value()).filePath(leaving.id);
    if (QFileInfo::exists(from) && !MoveDurably(from, to)) {
        WriteList(dataFolder, pupils.value()).ok();
        return MoveFailed(from, to);
    }
    return kept.value();
}

void StopSettlingAfter(std::optional<int> renames)
{
    g_stopAfter = renames;
}

} // namespace quillmark
