#pragma once

// Picture buttons (labels showing a button's picture) for the keyboard and
// screen readers: a button takes the focus with Tab, shows a focus frame over
// its picture while it has it, and Enter or Space runs it as a click does. A
// screen reader knows it as a button with the given name, which it can press.

#include <QString>

#include <functional>

class QLabel;

namespace quillmark {

void MakeKeyboardButton(QLabel *button, const QString &accessibleName,
                        const std::function<void()> &activate);

// The same for a button that also does its job on a left click, released
// over the button or over a caption laid on it.
void MakeClickableButton(QLabel *button, const QString &accessibleName,
                         const std::function<void()> &activate);

} // namespace quillmark
