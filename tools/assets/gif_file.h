#pragma once

// Writes GIF files through giflib (Qt reads GIF but cannot write it).

#include <QColor>
#include <QImage>
#include <QString>

namespace quillmark::assets {

// Writes one still picture. Pixels at least half transparent become the
// GIF's transparent colour; the others are laid over `matte` (which shows in
// their soft edges) and reduced to at most 255 colours. Throws
// std::runtime_error when the file cannot be written.
void WriteGif(const QImage &image, const QString &path, const QColor &matte);

} // namespace quillmark::assets
