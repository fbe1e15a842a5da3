#pragma once

// What "Read to me" says of a question page, for a pupil who is still
// learning to read: the page's spoken lines (see spoken_page.h) in words a
// speech engine reads as a teacher would. A sum's signs are said as words,
// a fraction as "3 sevenths", a time of day as "8 30", a gap as "blank".

#include "bank/spoken_page.h"

#include <QString>

namespace quillmark {

// The page read aloud for the pupil working in answer box `box` of
// `boxCount`: every line in order (the question's words, its pictures in
// words, its choices) but the parts other boxes answer.
QString ReadAloudText(const SpokenPage &page, int box, int boxCount);

// Only what box `box` asks: its part, or on a page of one box the page.
QString PartReadAloud(const SpokenPage &page, int box, int boxCount);

// One line in words for speaking. `timesOfDay`: the page is about the time,
// so "8.30" is a time ("8 30"), not a number ("8 point 3 0").
QString WordsForSpeaking(const QString &line, bool timesOfDay);

} // namespace quillmark
