#pragma once

// Writes the whole window graphics catalogue into a folder, ready for rcc.

#include <QString>

namespace quillmark::assets {

// Empties `folder` and writes every catalogue picture as <number>.<ext>
// (BMP, ICO or GIF after its file name), with a resource collection file
// "graphics.qrc" that files picture n as ":/custom/n". Throws
// std::runtime_error when something cannot be written.
void WriteGraphics(const QString &folder);

} // namespace quillmark::assets
