#pragma once

// The Graphics folder: every window picture written out from the program's
// built-in resources at every start, and found again by file name.

#include "data/data_error.h"

#include <QList>
#include <QString>

namespace quillmark {

// The folder "Graphics" inside the working folder.
QString GraphicsFolder(const QString &workingFolder);

// Writes every picture of the catalogue, in ascending resource order, into
// the Graphics folder (made when missing). A picture that cannot be written
// is skipped and reported; the others are still written.
QList<DataError> WriteGraphics(const QString &workingFolder);

// The path of a picture of the Graphics folder, its name matched without
// regard to letter case ("Pencil.ico" finds "pencil.ico"); the plain path
// when no file matches.
QString GraphicPath(const QString &workingFolder, const QString &fileName);

} // namespace quillmark
