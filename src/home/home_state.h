#pragma once

// The home window's shared state: what the panel commands, the message
// dialog and the practice windows it opens read and write. Numbers are
// numbers here; they become text only where a file is written.

#include "practice/practice_state.h"

#include <QString>

#include <optional>

namespace quillmark {

struct HomeState {
    int LChose = 1;                   // current subject, 1 to 3
    QString lblCOD;                   // the product code
    int TopicCount = 1;               // first paper of the chosen topic
    int TtPapersCon = 0;              // paper count of the subject
    int PaperNum = 0;                 // paper last opened, 101 to 150; 0 before any
    Attempt TakeNum = Attempt::First; // attempt last opened
    bool RefreshLog = false;          // true while RefreshContents runs
    int txtTabPos = 1;                // tab: 1 to 3 subjects, 4 help
    int txtToolBarPos = 0;            // toolbar button last pressed
    int txtReportPos = 1;             // report page on show
    // The heading of the paper list.
    QString SubH1 = QStringLiteral("Select a Paper");
    // The last answer of the message dialog: true for its first button.
    std::optional<bool> PopUpResponse;
};

} // namespace quillmark
