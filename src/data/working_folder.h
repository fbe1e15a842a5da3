#pragma once

#include "data/data_error.h"

#include <QDateTime>
#include <QString>

namespace quillmark {

// The program's own folder for working files and the pupil's results: the
// per-user data folder, created when missing. Every other function takes the
// folder it works in as an argument, so nothing else depends on where it is.
Result<QString> WorkingFolder();

// The folder of the data folder that keeps the teachers' quizzes,
// shared by every pupil.
inline const QString kTeacherQuizzesFolderName = QStringLiteral("banks");

// Path of a file inside the given folder.
// Where files replaced or taken away are kept, in folders of their own:
// "previous-results" in the folder given.
QString KeptResultsFolders(const QString &folder);

// Makes a new folder for keeping result files that are replaced, inside
// "previous-results" beside them: "previous-results/2026-12-12 17.05", or
// " (2)", " (3)", ... after it. A name that exists is never used again, so no
// two resets, not even of two programs at once, share a folder.
Result<QString> ReserveKeptResultsFolder(const QString &folder, const QDateTime &when);

QString FileInFolder(const QString &folder, const QString &fileName);

// Removes what an earlier run left behind when it ended without closing its
// windows or in the middle of a write: question pages, the configuration and
// content tables that earlier versions wrote out to read, and files half
// written (never a result file itself).
void RemoveLeftoverWorkingFiles(const QString &folder);

} // namespace quillmark
