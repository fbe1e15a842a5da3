#pragma once

// The program's own windows as a screen reader knows them: frames, with
// their titles as names, and what is said on arriving somewhere new.

#include <QString>

class QWidget;

namespace quillmark {

void MakeAccessibleFrame(QWidget *window);

// Gives `widget` the focus with `words` said before its own name, "Question
// 2 of 20. Amara has 8 stickers. ... Answer box a", until the focus leaves
// it. A screen reader says an object when the focus comes to it, and nothing
// when the focus stays where it was, as it does when a page turns under the
// box that has it: the widget is then made new to the screen reader.
void AnnounceArrival(QWidget *widget, const QString &words);

} // namespace quillmark
