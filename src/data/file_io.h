#pragma once

#include "data/data_error.h"

#include <QByteArray>
#include <QString>

namespace quillmark {

// Reads a whole file into memory. A file larger than maxBytes is refused
// before it is read, as damaged.
Result<QByteArray> ReadWholeFile(const QString &path, qint64 maxBytes = -1);

// The one way the program writes a file: the new bytes go to a temporary file
// beside the target, which then replaces the target in one step. A failed or
// interrupted write (full disk, folder not writable, crash) leaves the old file
// whole and is reported.
Status WriteFileAtomically(const QString &path, const QByteArray &bytes);

// A working file, which the program can write again whenever it needs it (a
// question page, a content table being read): replaced in one step like any
// other file, but not forced to disk, which would only make the pupil wait.
Status WriteWorkingFile(const QString &path, const QByteArray &bytes);

// Moves a file or folder to another name in the same file system, in one
// step, and then puts both folders on disk, so that after a power cut it is
// in one place or the other, never lost. False when it could not be moved.
bool MoveDurably(const QString &from, const QString &to);

// Makes a folder and any folder above it that is missing, each for the
// user's own account alone (0700), as a child's results are. True when the
// folder exists afterwards.
bool MakePrivateFolder(const QString &path);

} // namespace quillmark
