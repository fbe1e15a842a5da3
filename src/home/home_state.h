#pragma once

// The home window's shared state: what the panel commands, the message
// dialog and the practice windows it opens read and write. Numbers are
// numbers here; they become text only where a file is written.

#include "practice/practice_state.h"

#include <QString>

#include <optional>

namespace quillmark {

struct HomeState {
    int subject = 1;                  // current subject, 1 to 3
    QString productCode;              // part of every result file's name
    int topicFirstPaper = 1;          // first paper of the chosen topic
    int paperCount = 0;               // papers of the subject
    int paperNumber = 0;              // paper last opened, 101 to 150; 0 before any
    Attempt attempt = Attempt::First; // attempt last opened
    bool refreshing = false;          // true while refreshContents runs
    int tab = 1;                      // 1 to 3 subjects, 4 help
    int toolbarButton = 0;            // toolbar button last pressed
    int reportPage = 1;               // report page on show
    // The heading of the paper list.
    QString paperListHeading = QStringLiteral("Select a Paper");
    // The last answer of the message dialog: true for its first button.
    std::optional<bool> dialogAnswer;
};

} // namespace quillmark
