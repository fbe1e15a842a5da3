#pragma once

// What the program makes sure of before its home window is built: the
// window pictures on disk, nothing left over from a run that was killed, the
// product's configuration with at least one subject, and result files that
// can be read for every subject.

#include "data/product_configuration.h"

#include <optional>

namespace quillmark {

class PupilDialog;

// The configuration, once everything is in place; nothing after telling the
// pupil why the program cannot start. A subject whose results are damaged is
// offered a fresh start, its damaged files kept aside.
std::optional<ProductConfiguration> PrepareStart(const QString &folder, const PupilDialog &dialog);

} // namespace quillmark
