#pragma once

// Asking where to save or find a file: a PDF, a class's results, a quiz.

#include <QString>

class QWidget;

namespace quillmark {

// Where a file dialog starts: the documents folder where the account has
// one, else home; never the folder the program happened to be started in.
QString DocumentsFolder();

// The path the pupil chooses in the program's own file dialog, offered as
// `fileName` in the documents folder; empty when they cancel.
QString ChoosePdfFile(QWidget *window, const QString &title, const QString &fileName);

} // namespace quillmark
