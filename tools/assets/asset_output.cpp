/*
 * Renders every catalogue picture and every program icon size into one folder, then writes the
 * resource collection that files them. WriteGraphics empties and remakes the folder, draws each
 * catalogue entry with DrawAsset and saves it through WritePicture, adding a file line to the qrc
 * text it builds in memory. The icons follow under a second prefix, then the scalable icon, and
 * graphics.qrc is written last. Any failure throws std::runtime_error, and files already written
 * stay on disk.
 */
#include "asset_output.h"

#include "asset_pictures.h"
#include "asset_style.h"
#include "gif_file.h"
#include "picture_kinds.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <stdexcept>

namespace quillmark::assets {

namespace {

// The lower-cased text after the last dot: "Bar.BMP" gives "bmp". A name with no dot gives the
// whole name, lower-cased.
QString Extension(const GraphicAsset &asset)
{
    const QString name =
        QString::fromLatin1(asset.fileName.data(), qsizetype(asset.fileName.size()));
    return name.section(QLatin1Char('.'), -1).toLower();
}

void WritePicture(const QImage &picture, const QString &path, const QString &extension)
{
    // GIF goes through the project's own writer, with the paper colour handed to it, and not
    // through QImageWriter.
    if (extension == QLatin1String("gif")) {
        WriteGif(picture, path, colour::kPaper);
        return;
    }
    // BMP keeps no alpha: Qt writes 32-bit pictures as 24-bit BMP files.
    const QImage image = extension == QLatin1String("bmp")
                             ? picture.convertToFormat(QImage::Format_RGB32)
                             : picture.convertToFormat(QImage::Format_ARGB32);
    // The format is taken from the extension, so each file's encoding matches its name.
    QImageWriter writer(path, extension.toLatin1());
    if (!writer.write(image))
        throw std::runtime_error(path.toStdString() + ": " + writer.errorString().toStdString());
}

} // namespace

void WriteGraphics(const QString &folder)
{
    QDir dir(folder);
    // Emptying the folder first means a picture dropped from the catalogue leaves no stale file
    // behind.
    if (dir.exists() && !dir.removeRecursively())
        throw std::runtime_error(folder.toStdString() + ": the output folder cannot be emptied");
    if (!QDir().mkpath(folder))
        throw std::runtime_error(folder.toStdString() + ": the output folder cannot be made");

    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/custom\">\n";
    for (const GraphicAsset &asset : kGraphicAssets) {
        // An entry numbered 12 with file name "bar.bmp" is saved as "12.bmp" and filed under alias
        // "12", which makes it ":/custom/12".
        const QString name = QStringLiteral("%1.%2").arg(asset.number).arg(Extension(asset));
        WritePicture(DrawAsset(asset), dir.filePath(name), Extension(asset));
        qrc += "    <file alias=\"" + QByteArray::number(asset.number) + "\">" + name.toLatin1() +
               "</file>\n";
    }
    qrc += "  </qresource>\n";
    // The program's icon in the sizes desktops ask for: the windows' icon, and
    // installed for the desktop's menus.
    if (!dir.mkpath(QStringLiteral("icons")))
        throw std::runtime_error(folder.toStdString() + ": the icons folder cannot be made");
    qrc += "  <qresource prefix=\"/icons\">\n";
    // For size 48 the file is "icons/quillmark-48.png" with alias "quillmark-48.png", which makes
    // it ":/icons/quillmark-48.png".
    for (int size : kProgramIconSizes) {
        const QString name = QStringLiteral("icons/quillmark-%1.png").arg(size);
        WritePicture(ProgramIcon(QSize(size, size)), dir.filePath(name), QStringLiteral("png"));
        qrc += "    <file alias=\"quillmark-" + QByteArray::number(size) + ".png\">" +
               name.toLatin1() + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    // The same icon as a drawing that scales, for the desktop's menus only:
    // the program itself shows the drawn sizes.
    QFile svgFile(dir.filePath(QStringLiteral("icons/quillmark.svg")));
    const QByteArray svg = ProgramIconSvg();
    // A short write counts as a failure, just as a failed open does.
    if (!svgFile.open(QIODevice::WriteOnly) || svgFile.write(svg) != svg.size())
        throw std::runtime_error(svgFile.fileName().toStdString() + ": cannot be written");
    QFile qrcFile(dir.filePath(QStringLiteral("graphics.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc) != qrc.size())
        throw std::runtime_error(qrcFile.fileName().toStdString() + ": cannot be written");
}

} // namespace quillmark::assets
