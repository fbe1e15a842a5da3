#pragma once

// Picture buttons (labels showing a button's picture) for the keyboard and
// screen readers: a button takes the focus with Tab, shows a focus frame over
// its picture while it has it, and Enter or Space runs it as a click does. A
// screen reader knows it as a button with the given name, which it can press.

#include <QAccessible>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace quillmark {

void MakeKeyboardButton(QLabel *button, const QString &accessibleName,
                        const std::function<void()> &activate);

// The same for a button that also does its job on a left click, released
// over the button or over a caption laid on it. A screen reader may be told
// it is something else that is pressed: a link, a tab, an item of a list.
void MakeClickableButton(QLabel *button, const QString &accessibleName,
                         const std::function<void()> &activate,
                         QAccessible::Role role = QAccessible::Button);

// A label that shows a figure, reached with Tab (and the arrows, as the
// buttons are) so that a screen reader says it: it shows the same frame
// while it has the focus, and does nothing on Enter or Space.
void MakeKeyboardReadable(QLabel *label);

// The orange frame a focused button shows over its picture, hidden, for a
// widget that shows where the focus is on another's behalf; the pointer
// passes through it.
QWidget *MakeFocusRing(QWidget *parent);

// Marks a tab or an item of a list as the one chosen, for a screen reader.
void SetButtonSelected(QLabel *button, bool selected);

} // namespace quillmark
