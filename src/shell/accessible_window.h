#pragma once

// The program's own windows as a screen reader knows them: frames, with
// their titles as names.

class QWidget;

namespace quillmark {

void MakeAccessibleFrame(QWidget *window);

} // namespace quillmark
