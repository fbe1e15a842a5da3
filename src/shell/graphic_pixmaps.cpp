#include "shell/graphic_pixmaps.h"

#include "shell/graphics_files.h"

namespace quillmark {

QPixmap GraphicPixmaps::pixmap(const QString &fileName)
{
    const QString key = fileName.toLower();
    auto found = m_cache.constFind(key);
    if (found != m_cache.constEnd())
        return *found;
    // A missing picture is remembered as missing too, so that a button
    // crossed again and again does not search the folder for it each time.
    const QPixmap loaded(GraphicPath(m_workingFolder, fileName));
    m_cache.insert(key, loaded);
    return loaded;
}

} // namespace quillmark
