#pragma once

// A pupil's results of the teacher's bank shown as the third subject, which
// may change between starts: results of a bank not shown now wait aside for
// it, results of papers that changed are kept aside, and a bank removed takes
// every pupil's results of it along.

#include "data/data_error.h"
#include "data/product_configuration.h"

#include <QDateTime>
#include <QString>

namespace quillmark {

// Before a pupil's results of the third subject are read. Results written
// for another bank wait in the pupil's folder, in "questions-not-shown",
// until that bank is shown again, and this bank's come back from there.
// Results written for other papers than the subject's (the bank changed
// since) move into a new kept-results folder, named in the answer, and the
// subject starts afresh; the answer is empty when nothing was kept aside.
Result<QString> FollowTeacherBank(const QString &folder, const ProductConfiguration &configuration,
                                  const QDateTime &when = QDateTime::currentDateTime());

// Erasing a pupil's results: those of banks not shown now (see
// FollowTeacherBank) move into the kept-results folder `kept` too.
Status KeepResultsNotShown(const QString &folder, const QString &kept);

// Every pupil's results of bank `bankName`, shown or waiting, move into the
// kept-results folder `kept` (of a bank removed), in a folder per pupil. A
// file that cannot move stays, and is kept aside at that pupil's next start.
void KeepEveryPupilsResultsOfBank(const QString &dataFolder, const QString &bankName,
                                  const QString &productCode, const QString &kept);

} // namespace quillmark
