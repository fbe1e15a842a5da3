#pragma once

// Asks for a name in a dialog of its own: the subject a teacher's quiz
// becomes, or the pupil's at the first start. The name offered is selected,
// so that typing replaces it and Enter keeps it; a name that cannot be used
// is said beside the box, which keeps it.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quillmark {

struct NameQuestion {
    QString objectName; // of the dialog, for tests
    QString title;
    QString question;
    QString boxName;    // what a screen reader calls the box
    QString acceptText; // the button that takes the name
    int maxLength = 40;
    // Why a name cannot be used, in a sentence; nullopt when it can.
    std::function<std::optional<QString>(const QString &)> whyRefused;
    bool canCancel = true;
};

// The name typed, checked and simplified; nullopt when the dialog is
// cancelled or closed.
std::optional<QString> AskName(QWidget *over, const NameQuestion &question, const QString &offered);

// The name of the subject a quiz becomes: on its tab and on the report card.
std::optional<QString> AskSubjectName(QWidget *over, const QString &offered);

} // namespace quillmark
