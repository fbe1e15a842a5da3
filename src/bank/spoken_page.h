#pragma once

// What a screen reader says of a question page. The builder makes it from
// the same sources as the page and carries it in the page's archive, so a
// pupil who listens hears what a pupil who looks reads: the lines in reading
// order, each picture in words, a gap or a blank said as one, amounts with
// their units in words. Each line knows the answer boxes it asks for, so a
// box can say just its own part of the question.

#include "bank/bank_model.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillmark {

struct SpokenLine {
    QString text;
    QList<int> boxes; // the answer boxes (1 for (a), ...) the line asks for
    QString choice{}; // a numbered choice's words as the page shows them
};

struct SpokenPage {
    QList<SpokenLine> lines;

    bool isEmpty() const { return lines.isEmpty(); }
    // Every line, in reading order, one to a line of text.
    QString text() const;
    // Every line, run on as one passage.
    QString passage() const;
    // What answer box `box` of a page of `boxCount` asks: the lines that ask
    // for it, or on a page of one box the whole page.
    QString partOf(int box, int boxCount) const;
    // The words of numbered choice `number` as the page shows them; empty
    // where the page has no such choice, or was built without them.
    QString choice(int number) const;
};

// The spoken page carried by a page's archive (a header of its own, which
// the page viewer passes over); empty when the archive carries none.
SpokenPage ReadSpokenPage(const QByteArray &archive);

namespace bank {

SpokenPage SpokenPageOf(const Page &page);

// The archive header that carries the spoken page, folded into lines of at
// most 78 characters, with its CR LF.
QByteArray SpokenPageHeader(const SpokenPage &page);

} // namespace bank

} // namespace quillmark
