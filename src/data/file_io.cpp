#include "data/file_io.h"

#include <QFile>
#include <QSaveFile>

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

} // namespace quillmark
