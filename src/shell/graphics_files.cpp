#include "shell/graphics_files.h"

#include "data/resources.h"
#include "data/working_folder.h"
#include "shell/graphics_catalogue.h"

#include <QDir>
#include <QFileInfo>

namespace quillmark {

QString GraphicsFolder(const QString &workingFolder)
{
    return FileInFolder(workingFolder, QStringLiteral("Graphics"));
}

QList<DataError> WriteGraphics(const QString &workingFolder)
{
    const QString folder = GraphicsFolder(workingFolder);
    if (!QDir().mkpath(folder))
        return {DataError::fileNotWritten(folder, QStringLiteral("the folder cannot be made"))};
    QList<DataError> failures;
    for (const GraphicAsset &asset : kGraphicAssets) {
        const QString path = FileInFolder(
            folder, QString::fromLatin1(asset.fileName.data(), qsizetype(asset.fileName.size())));
        const int code = ExtractResource(asset.number, QStringLiteral("Custom"), path);
        if (code != kExtractOk)
            failures << DataError::resourceMissing(asset.number, path, code);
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
