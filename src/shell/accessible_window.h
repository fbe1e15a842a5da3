#pragma once

// The program's own windows as a screen reader knows them: frames, with
// their titles as names, and what is said on arriving somewhere new.

#include <QAccessible>
#include <QString>

class QWidget;

namespace quillmark {

void MakeAccessibleFrame(QWidget *window);

// A widget holding a list's items or a row of tabs, known to a screen reader
// as a list (QAccessible::List) or a tab list (QAccessible::PageTabList) of
// the children on show, so that each says where it stands: "3 of 6".
void MakeAccessibleList(QWidget *container, QAccessible::Role role);

// A widget holding a part of a window, known by its name to a screen reader,
// which says it as the focus comes into it: "Topical Results form".
void MakeAccessibleGroup(QWidget *container, const QString &name);

// Gives `widget` the focus with `words` said before its own name, "Question
// 2 of 20. Amara has 8 stickers. ... Answer box a", until the focus leaves
// it. A screen reader says an object when the focus comes to it, and nothing
// when the focus stays where it was, as it does when a page turns under the
// box that has it: the widget is then made new to the screen reader.
void AnnounceArrival(QWidget *widget, const QString &words);

} // namespace quillmark
