#pragma once

// The type and plain backgrounds the program's windows share.

#include <QColor>
#include <QFont>

class QWidget;

namespace quillmark {

// "Arial" in the given size, or the nearest sans-serif face installed.
QFont ArialFont(qreal points, bool bold = false);

// Fills the widget's background with the colour, through its palette (a style
// sheet would reach its tooltip too).
void FillBackground(QWidget *widget, const QColor &colour);

} // namespace quillmark
