#pragma once

// What the program makes sure of before its home window is built: the
// window pictures on disk, nothing left over from a run that was killed, the
// product's configuration with at least one subject, and result files that
// can be read for every subject that is opened.

#include "data/product_configuration.h"

#include <optional>

namespace quillmark {

class PupilDialog;

// The configuration, once everything is in place; nothing after telling the
// pupil why the program cannot start. Each subject is mended on its own: one
// whose results cannot be read is offered a fresh start, its old files kept
// aside, and one that cannot be mended or whose fresh start is declined is
// left out of the configuration for this run. With the data folder, the
// teacher's bank chosen to be shown takes the third subject's place.
std::optional<ProductConfiguration> PrepareStart(const QString &folder, const PupilDialog &dialog,
                                                 const QString &dataFolder = {});

} // namespace quillmark
