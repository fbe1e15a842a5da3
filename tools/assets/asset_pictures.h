#pragma once

// Draws any picture of the window graphics catalogue by its file name.

#include "shell/graphics_catalogue.h"

#include <QImage>

namespace quillmark::assets {

// The picture for a catalogue entry, exactly the entry's size. Pictures
// that may show what is behind them (icons, the information sign, the
// dialog's cut corners) have transparent pixels; all others are opaque.
// Throws std::invalid_argument for a name it does not know how to draw.
QImage DrawAsset(const GraphicAsset &asset);

} // namespace quillmark::assets
