#pragma once

// "Who is practising today?": the start's question when several pupils share
// the program, one large button for each of them.

#include "results/pupils.h"

#include <optional>

class QWidget;

namespace quillmark {

// The pupil chosen, or nullopt when the window was closed without a choice.
std::optional<Pupil> ChoosePupil(const QList<Pupil> &pupils, QWidget *over = nullptr);

} // namespace quillmark
