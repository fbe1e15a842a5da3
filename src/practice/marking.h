#pragma once

// Saving the answers of an attempt and marking it: every slot judged by the
// rule of its type, the score and percentage worked out, and the results
// recorded in the subject's result files.

#include "data/data_error.h"
#include "practice/practice_state.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace quillmark {

inline const QString kMarkingTitle = QStringLiteral("Marking");
inline const QString kMarkUnfinishedQuestion =
    QStringLiteral("You have not answered all the questions.  Do you still want to mark your "
                   "practice?");
inline const QString kMarkFinishedQuestion =
    QStringLiteral("Do you want to mark your practice now?");
inline const QString kFirstAttemptErased =
    QStringLiteral("All results were erased while this paper was open, so its second try can "
                   "no longer be saved or marked. Please close it; the paper can be done afresh.");

// What the pupil is asked before marking.
QString MarkingQuestion(const PracticeState &state);

// Writes GivenAnswers as the paper's record of this attempt's answers file;
// a marked attempt writes nothing.
Status SaveAnswers(PracticeState &state);

// The mark of every slot: "G" and "M" slots by CheckListAnswer, all others by
// CheckAnswer. Slots marked in `kept` hold answers that were right on the
// first attempt and are locked: they stay right, and a new answer in their
// answer group that repeats a kept choice is the one judged wrong.
QStringList JudgeSlots(const QStringList &given, const QStringList &expected,
                       const QStringList &types, const QList<bool> &kept = {});

// The marks of the slots judged right, added up.
int ScoreOf(const QStringList &slotResults, const QList<int> &slotMarks);

// "H:M:S" without leading zeros, the hours wrapping at 24: "0:5:3", "1:2:3".
QString ElapsedText(qint64 elapsedMs);

// Marks the attempt and records it: this attempt's results record, for a
// first attempt one more trend entry, then the marks file (first attempt:
// score, time taken, date and state; second attempt: score and state).
// elapsedMs is the time since the window finished loading. Already marked
// papers are left as they are. When a write fails the error comes back and
// the paper stays unmarked, with no trend entry for it, so it can be marked
// again.
Status MarkPaper(PracticeState &state, qint64 elapsedMs, const QDate &today,
                 const QLocale &locale = QLocale());

} // namespace quillmark
