#pragma once

// Saving the answers of an attempt and marking it: every slot judged by the
// rule of its type, the score and percentage worked out, and the results
// recorded in the subject's result files.

#include "data/data_error.h"
#include "data/product_configuration.h"
#include "practice/practice_state.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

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

// Writes givenAnswers as the paper's record of this attempt's answers file
// and, for a first attempt, the time of its sittings so far (sittingMs being
// this sitting's) into the paper's time field of the marks file, rewritten as
// it stands on disk. A marked attempt writes nothing.
Status SaveAnswers(PracticeState &state, qint64 sittingMs);

// The mark of every slot: "G" and "M" slots by CheckListAnswer, all others by
// CheckAnswer. Slots marked in `kept` hold answers that were right on the
// first attempt and are locked: they stay right, and a new answer in their
// answer group that repeats a kept choice is the one judged wrong.
QStringList JudgeSlots(const QStringList &given, const QStringList &expected,
                       const QStringList &types, const QList<bool> &kept = {});

// The marks of the slots judged right, added up.
int ScoreOf(const QStringList &slotResults, const QList<int> &slotMarks);

// Marks the attempt and records it: this attempt's results record, for a
// first attempt one more trend entry, then the marks file (first attempt:
// score, time taken, date and state; second attempt: score and state).
// sittingMs is the time since the window finished loading; the time taken is
// that of all the attempt's sittings. Already marked papers are left as they
// are. When a write fails the error comes back and the paper stays unmarked,
// with no trend entry for it, so it can be marked again.
//
// The trend entry and the marks file are two files: while a first attempt's
// marking writes them, MarkingUnderWayPath holds the paper and the trend as
// it stood, so a marking cut short between the two (the program killed, the
// computer off) can be finished or undone, never leaving the paper unmarked
// with its score in the trend.
Status MarkPaper(PracticeState &state, qint64 sittingMs, const QDate &today);

// Settles a marking of the subject that was cut short: when its paper is
// marked on record the trend is right as it is; when not, the trend gets back
// the line it had before. Run before the subject's results are read, and by
// every marking first. Nothing to do is success; an error says what could
// not be set right (the marks file unreadable, the trend not writable), and
// the trend is left as it is.
Status FinishInterruptedMarking(const QString &folder, const ProductConfiguration &configuration,
                                int subject);

// The writes of a first attempt's marking, in the order they are made.
enum class MarkingWrite { Results, UnderWay, Trend, Marks };

// For tests of a marking cut short: MarkPaper stops right after the given
// write, leaving the files as a crash at that point would; nullopt lets it
// run to the end.
void StopMarkingAfter(std::optional<MarkingWrite> write);

} // namespace quillmark
