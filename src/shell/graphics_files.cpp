#include "shell/graphics_files.h"

#include "data/file_io.h"
#include "data/resources.h"
#include "data/working_folder.h"
#include "shell/graphics_catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmark {

QString GraphicsFolder(const QString &workingFolder)
{
    return FileInFolder(workingFolder, QStringLiteral("Graphics"));
}

namespace {

// The pictures are drawn by the program and can be written again at any
// start: a picture already on disk as it should be is left alone, and a new
// one is not forced to disk, so a normal start writes and syncs nothing.
Status WriteGraphicFile(int number, const QString &path)
{
    QFile resource(QStringLiteral(":/custom/%1").arg(number));
    if (!resource.open(QIODevice::ReadOnly))
        return DataError::resourceMissing(number, path, kExtractUnknownNumber);
    const QByteArray bytes = resource.readAll();
    QFile existing(path);
    if (existing.size() == bytes.size() && existing.open(QIODevice::ReadOnly) &&
        existing.readAll() == bytes)
        return Success();
    return WriteWorkingFile(path, bytes);
}

} // namespace

QList<DataError> WriteGraphics(const QString &workingFolder)
{
    const QString folder = GraphicsFolder(workingFolder);
    if (!MakePrivateFolder(folder))
        return {DataError::fileNotWritten(folder, QStringLiteral("the folder cannot be made"))};
    QList<DataError> failures;
    for (const GraphicAsset &asset : kGraphicAssets) {
        const QString path = FileInFolder(
            folder, QString::fromLatin1(asset.fileName.data(), qsizetype(asset.fileName.size())));
        if (Status written = WriteGraphicFile(asset.number, path); !written)
            failures << written.error();
    }
    return failures;
}

QString GraphicPath(const QString &workingFolder, const QString &fileName)
{
    const QDir folder(GraphicsFolder(workingFolder));
    const QString exact = folder.filePath(fileName);
    if (QFileInfo::exists(exact))
        return exact;
    for (const QString &entry : folder.entryList(QDir::Files)) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return exact;
}

} // namespace quillmark
