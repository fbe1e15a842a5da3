#pragma once

// A picture in words, for a pupil who hears the page through a screen reader:
// what the picture shows, made from the same numbers that draw it. The page
// keeps the words out of sight, so a sighted pupil sees only the picture.

#include "bank/bank_model.h"

#include <QString>
#include <QStringList>

namespace quillmark::bank {

// An HTML fragment of paragraphs, and for a graph a table of its rows. It says
// what is drawn, as a tactile picture would show it, and leaves the pupil the
// same work as the picture does: things to count are named one by one, and a
// clock, ruler or scale is told by where its hands, ends or needle are, never
// by the time, length or weight they show.
QString PictureWordsHtml(const Picture &picture);

// The same words as lines to be spoken, a graph's table as one line for its
// title and one for each row: "Apples: picture, picture.".
QStringList PictureWordLines(const Picture &picture);

} // namespace quillmark::bank
