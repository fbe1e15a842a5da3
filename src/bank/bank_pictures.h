#pragma once

// Pictures for question pages, drawn as SVG from the numbers in the sources,
// so that what a picture shows and the expected answer come from one place.

#include "bank/bank_model.h"

#include <QByteArray>

namespace quillmark::bank {

QByteArray PictureSvg(const Picture &picture);

// How pictures are laid out, shared by the drawing and by the words that a
// screen reader speaks for it (bank_picture_words.h), so the two always agree.

// Objects, coins and the things in a group stand in rows of this many.
constexpr int kInARow = 5;

// The last centimetre numbered on the ruler.
int RulerLength(const Picture &ruler);

// The dial of the scales: its highest number, the step from one mark to the
// next, and the step from one numbered mark to the next.
struct ScalesDial {
    int top = 0;
    int markStep = 0;
    int numberStep = 0;
};
ScalesDial DialOf(const Picture &scales);

// How many half symbols a row of a picture graph is drawn with.
int GraphHalves(const Picture &graph, qsizetype row);

// Whether a picture graph has a half symbol, and so a second line in its key.
bool GraphHasHalf(const Picture &graph);

// What a symbol of the key stands for, as the key says it: "stands for 2
// children", "stands for 1 child" (the unit is written in the plural).
QString StandsFor(int amount, const QString &pluralUnit);

} // namespace quillmark::bank
