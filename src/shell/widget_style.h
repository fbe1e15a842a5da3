#pragma once

// The type and plain backgrounds the program's windows share.

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace quillmark {

// The desktop's own interface font in the given size: always installed, and
// found without searching the font database for a face that is not there.
QFont InterfaceFont(qreal points, bool bold = false);

// The type of the question pages as this computer draws them, in pixels: for
// what a pupil reads and writes beside them, so that an answer looks as its
// question does.
QFont ReadingFont(int pixels, bool bold = false);

// The program's own colours: dark text on light grounds, whatever the
// desktop's theme. The windows are drawn from light pictures, on which a dark
// theme's white text could not be read.
QPalette ProgramPalette();
// Gives a window (and so all it holds) the program's colours.
void UseProgramPalette(QWidget *window);

// Fills the widget's background with the colour, through its palette (a style
// sheet would reach its tooltip too).
void FillBackground(QWidget *widget, const QColor &colour);

} // namespace quillmark
