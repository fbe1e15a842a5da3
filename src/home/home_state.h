#pragma once

// The home window's shared state: named text fields that the practice
// windows, the message dialog and the panel commands read and write. Fields
// that hold numbers hold decimal text.

#include <QString>

namespace quillmark {

struct HomeState {
    QString LChose = QStringLiteral("1");                // current subject, 1 to 3
    QString lblCOD;                                      // the product code
    QString TopicCount = QStringLiteral("1");            // first paper of the chosen topic
    QString TtPapersCon = QStringLiteral("TtPapersCon"); // paper count of the subject
    QString PaperNum = QStringLiteral("PaperNum");       // key of the paper being opened
    QString TakeNum = QStringLiteral("TakeNum");         // attempt being opened, "1" or "2"
    QString SubH1 = QStringLiteral("Select a Paper");    // heading of the paper list
    QString RefreshLog = QStringLiteral("off");          // "on" while RefreshContents runs
    QString PopUpResponse = QStringLiteral("Text1");     // last answer of the message dialog
    QString txtTabPos = QStringLiteral("1");             // tab: 1 to 3 subjects, 4 help
    QString txtToolBarPos = QStringLiteral("0");         // toolbar button last pressed
    QString txtReportPos = QStringLiteral("1");          // report page on show
};

} // namespace quillmark
