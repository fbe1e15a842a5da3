#pragma once

// Asks the teacher what to call the subject a quiz becomes: the name on its
// tab and on the report card. The name offered is selected, so that typing
// replaces it and Enter keeps it.

#include <QString>

#include <optional>

class QWidget;

namespace quillmark {

// The name typed, checked; nullopt when the teacher cancels.
std::optional<QString> AskSubjectName(QWidget *over, const QString &offered);

} // namespace quillmark
