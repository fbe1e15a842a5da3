#pragma once

// The window pictures of the Graphics folder, loaded once each and kept.

#include <QHash>
#include <QPixmap>
#include <QString>

namespace quillmark {

class GraphicPixmaps
{
public:
    explicit GraphicPixmaps(const QString &workingFolder) : m_workingFolder(workingFolder) {}

    // The picture of that file name (letter case ignored), read once; a null
    // pixmap when the file cannot be read.
    QPixmap pixmap(const QString &fileName);

    const QString &workingFolder() const { return m_workingFolder; }

private:
    QString m_workingFolder;
    QHash<QString, QPixmap> m_cache;
};

} // namespace quillmark
