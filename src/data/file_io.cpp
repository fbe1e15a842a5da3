#include "data/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillmark {

namespace {

// The system's error number in plain words, for the ones a pupil's computer
// meets.
QString ErrnoReason(int error, const QString &systemReason)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file would be larger than this computer allows");
    case EROFS:
        return QStringLiteral("the disk does not allow changes");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission was refused");
    default:
        return error != 0 && systemReason.contains(QLatin1String("Unknown error"))
                   ? QString::fromLocal8Bit(std::strerror(error))
                   : systemReason;
    }
}

// Why a file could not be written, in words that say what to do about it;
// the system's own words only when nothing plainer is known.
QString WhyNotWritten(const QString &path, const QString &systemReason, qint64 size, int error)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists())
        return QStringLiteral("the folder \"%1\" does not exist").arg(folderName);
    const QStorageInfo disk(folder.absoluteFilePath());
    if (disk.isValid() && disk.bytesAvailable() < size + 64 * 1024)
        return QStringLiteral("the disk is full");
    if (file.isDir())
        return QStringLiteral("a folder of that name is in the way");
    if (!folder.isWritable())
        return QStringLiteral("the folder \"%1\" does not allow changes").arg(folderName);
    if (file.exists() && !file.isWritable())
        return QStringLiteral("the file is read-only");
    return ErrnoReason(error, systemReason);
}

DataError NotWritten(const QString &path, const QString &systemReason, qint64 size, int error = 0)
{
    return DataError::fileNotWritten(path, WhyNotWritten(path, systemReason, size, error));
}

} // namespace

Result<QByteArray> ReadWholeFile(const QString &path, qint64 maxBytes)
{
    // Looked at before it is opened: a pipe would hang the program, a device
    // such as /dev/zero would fill its memory, and neither is one of its files.
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return DataError::fileUnreadable(path, QStringLiteral("it does not exist"));
    if (!S_ISREG(status.st_mode))
        return DataError::badData(
            path, {},
            QStringLiteral("The file \"%1\" is damaged: %2 stands in its place.")
                .arg(QDir::toNativeSeparators(path),
                     S_ISDIR(status.st_mode) ? QStringLiteral("a folder")
                                             : QStringLiteral("something that is not a file")));
    if (maxBytes >= 0 && status.st_size > maxBytes)
        return DataError::badData(
            path, {},
            QStringLiteral("The file \"%1\" is damaged: at %2 MB it is far larger than the "
                           "program's files ever are.")
                .arg(QDir::toNativeSeparators(path))
                .arg(double(status.st_size) / (1024 * 1024), 0, 'f', 1));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return DataError::fileUnreadable(path, file.errorString());
    // Read no more than was allowed, should the file have grown meanwhile.
    QByteArray bytes = maxBytes >= 0 ? file.read(maxBytes + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return DataError::fileUnreadable(path, file.errorString());
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        return DataError::badData(path, {},
                                  QStringLiteral("The file \"%1\" is damaged: it is far larger "
                                                 "than the program's files ever are.")
                                      .arg(QDir::toNativeSeparators(path)));
    return bytes;
}

namespace {

// The rename that puts a new file in place is itself kept only once its
// folder is on disk: after a power cut the last marking is then either all
// there or not at all.
void SyncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

bool MoveDurably(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    SyncFolderOf(to);
    if (QFileInfo(from).absolutePath() != QFileInfo(to).absolutePath())
        SyncFolderOf(from);
    return true;
}

bool MakePrivateFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (folder.isDir())
        return true;
    const QString above = folder.absolutePath();
    if (above != folder.absoluteFilePath() && !MakePrivateFolder(above))
        return false;
    // Made, not looked for first: of two programs making it at once, both succeed.
    return ::mkdir(QFile::encodeName(folder.absoluteFilePath()).constData(), 0700) == 0 ||
           (errno == EEXIST && QFileInfo(path).isDir());
}

Status WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return NotWritten(path, file.errorString(), bytes.size(), errno);
    // A child's results are for the child's own account alone.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // QSaveFile buffers; a flush that fails inside commit() (full disk) is not
    // caught there and the cut temporary file would replace the target. So the
    // buffer is flushed, and checked, before committing.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const int error = errno;
        const QString reason = file.errorString();
        file.cancelWriting();
        return NotWritten(path, reason, bytes.size(), error);
    }
    if (!file.commit())
        return NotWritten(path, file.errorString(), bytes.size(), errno);
    SyncFolderOf(path);
    return Success();
}

Status WriteWorkingFile(const QString &path, const QByteArray &bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!file.open())
        return NotWritten(path, file.errorString(), bytes.size(), errno);
    if (file.write(bytes) != bytes.size() || !file.flush())
        return NotWritten(path, file.errorString(), bytes.size(), errno);
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        return NotWritten(path, QString::fromLocal8Bit(std::strerror(error)), bytes.size(), error);
    }
    file.setAutoRemove(false);
    return Success();
}

} // namespace quillmark
