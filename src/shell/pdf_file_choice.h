#pragma once

// Asking the pupil where to save something as a PDF file.

#include <QString>

class QWidget;

namespace quillmark {

// The path the pupil chooses in the program's own file dialog, offered as
// `fileName` in the documents folder; empty when they cancel.
QString ChoosePdfFile(QWidget *window, const QString &title, const QString &fileName);

} // namespace quillmark
