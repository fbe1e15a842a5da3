#pragma once

// Pictures for question pages, drawn as SVG from the numbers in the sources,
// so that what a picture shows and the expected answer come from one place.

#include "bank_model.h"

#include <QByteArray>

namespace quillmark::bank {

QByteArray PictureSvg(const Picture &picture);

// A short description for the page's alt text; it never gives the answer away.
QString PictureDescription(const Picture &picture);

} // namespace quillmark::bank
