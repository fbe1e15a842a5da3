#include "data/file_io.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillmark {

Result<QByteArray> ReadWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return DataError::fileUnreadable(path, QStringLiteral("it does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        return DataError::fileUnreadable(path, file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return DataError::fileUnreadable(path, file.errorString());
    return bytes;
}

Status WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return DataError::fileNotWritten(path, file.errorString());
    // QSaveFile buffers; a flush that fails inside commit() (full disk) is not
    // caught there and the cut temporary file would replace the target. So the
    // buffer is flushed, and checked, before committing.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return DataError::fileNotWritten(path, reason);
    }
    if (!file.commit())
        return DataError::fileNotWritten(path, file.errorString());
    return Success();
}

Status WriteWorkingFile(const QString &path, const QByteArray &bytes)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return DataError::fileNotWritten(path, file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush())
        return DataError::fileNotWritten(path, file.errorString());
    file.close();
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return DataError::fileNotWritten(path, QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return Success();
}

} // namespace quillmark
