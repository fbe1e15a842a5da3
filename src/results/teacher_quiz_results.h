#pragma once

// A pupil's results of the teacher's quiz shown as the third subject, which
// may change between starts: results of a quiz not shown now wait aside for
// it, results of papers that changed are kept aside, and a quiz removed takes
// every pupil's results of it along.

#include "data/data_error.h"
#include "data/product_configuration.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace quillmark {

// What following the quiz did to a pupil's results: the papers (by
// position from 1) that changed and start afresh, and the kept-results
// folder that holds the results as they were; both empty when nothing was
// set aside.
struct QuizFollowing {
    QString keptIn;
    QList<int> papersAfresh;
};

// Before a pupil's results of the third subject are read. Results written
// for another quiz wait in the pupil's folder, in "questions-not-shown",
// until that quiz is shown again, and this quiz's come back from there.
// A paper whose answers or marks changed since its results were written
// starts afresh, the others keep theirs; the files as they were are copied
// to a kept-results folder first. Results that cannot be told apart by paper
// (kept by an older version, or with no note of their quiz) are all kept
// aside, and the subject starts afresh.
Result<QuizFollowing> FollowTeacherQuiz(const QString &folder,
                                        const ProductConfiguration &configuration,
                                        const QDateTime &when = QDateTime::currentDateTime());

// Whether the pupil's results of the third subject were written for the
// quiz shown now, paper for paper: read only, before the pupil's next start
// has followed a change.
bool ResultsFollowShownQuiz(const QString &folder, const ProductConfiguration &configuration);

// Erasing a pupil's results: those of quizzes not shown now (see
// FollowTeacherQuiz) move into the kept-results folder `kept` too.
Status KeepResultsNotShown(const QString &folder, const QString &kept);

// Every pupil's results of quiz `quizName`, shown or waiting, move into the
// kept-results folder `kept` (of a quiz removed), in a folder per pupil. A
// file that cannot move stays, and is kept aside at that pupil's next start.
void KeepEveryPupilsResultsOfQuiz(const QString &dataFolder, const QString &quizName,
                                  const QString &productCode, const QString &kept);

} // namespace quillmark
