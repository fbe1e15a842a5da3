#pragma once

// Writes the whole window graphics catalogue into a folder, ready for rcc.

#include <QString>

#include <array>

namespace quillmark::assets {

// The sizes of the program's icon, "icons/quillmark-<size>.png".
inline constexpr std::array<int, 7> kProgramIconSizes = {16, 24, 32, 48, 64, 128, 256};

// Empties `folder` and writes every catalogue picture as <number>.<ext>
// (BMP, ICO or GIF after its file name), with a resource collection file
// "graphics.qrc" that files picture n as ":/custom/n", and the program's
// icon in every size as ":/icons/quillmark-<size>.png"; beside them, and
// not in the collection, the same icon as "icons/quillmark.svg". Throws
// std::runtime_error when something cannot be written.
void WriteGraphics(const QString &folder);

} // namespace quillmark::assets
