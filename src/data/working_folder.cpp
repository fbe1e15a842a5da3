#include "data/working_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmark {

Result<QString> WorkingFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return DataError::badData({}, {},
                                  QStringLiteral("This computer gives the program no folder in "
                                                 "which to keep its files."));
    if (!QDir().mkpath(folder))
        return DataError::fileNotWritten(folder, QStringLiteral("the folder cannot be created"));
    if (!QFileInfo(folder).isWritable())
        return DataError::fileNotWritten(folder, QStringLiteral("the folder is read-only"));
    return folder;
}

QString FileInFolder(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

void RemoveLeftoverWorkingFiles(const QString &folder)
{
    const QDir dir(folder);
    const QStringList leftovers =
        dir.entryList({QStringLiteral("temppaper*.mht"), QStringLiteral("temppaper*.mht.*"),
                       QStringLiteral("temptext*.txt"), QStringLiteral("temptext*.txt.*")},
                      QDir::Files);
    for (const QString &name : leftovers)
        QFile::remove(dir.filePath(name));
}

} // namespace quillmark
