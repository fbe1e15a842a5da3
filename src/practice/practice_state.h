#pragma once

// The state of one practice window: the paper's content, the pupil's answers
// and marks for this attempt, and the subject's marks records, loaded from
// the content tables and the result files. The windows show it and forward
// the pupil's actions to it; everything that touches a file happens here.

#include "data/data_error.h"
#include "results/result_store.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace quillmark {

enum class Attempt { First = 1, Second = 2 };

// What the home window knows about the paper to open.
struct PracticeRequest {
    QString folder;          // the working folder
    int subject = 0;         // 1 to 3
    QString productCode;     // part of every result-file name
    int paperId = 0;         // 101 .. 150
    int topicFirstPaper = 0; // index of the first paper of the paper's topic
    int paperCount = 0;      // papers of the subject
    Attempt attempt = Attempt::First;
    // The files a teacher's bank serves its pages and tables from.
    QHash<int, QString> servedFiles;

    // The paper's key in the content tables and result files: "101" .. "150".
    QString paperKey() const { return QString::number(paperId); }
};

// Indexes into PracticeState::markLists, in the order of the marks file's
// records (kMarksKeys).
enum MarkList { FirstScores = 0, SecondScores, TimesTaken, MarkedDates, FirstStates, SecondStates };

struct PracticeState {
    PracticeRequest request;

    int paperIndex = 0; // the paper key − 100: position of its record everywhere

    // The paper's content; slot k (1-based) is entry k − 1 of the slot lists.
    QStringList questionIds;
    QList<int> slotCounts; // by question
    QStringList expectedAnswers;
    QStringList answerTypes;
    QList<int> slotMarks;
    int totalSlots = 0;
    int totalMarks = 0;

    // This attempt.
    QStringList givenAnswers;
    QStringList slotResults;
    QStringList answerFileLines;          // records 101 .. of this attempt's answers file
    QStringList resultFileLines;          // the same for this attempt's results file
    std::array<QStringList, 6> markLists; // by MarkList, each by paper

    // The first attempt, as seen from a second attempt.
    QStringList firstGivenAnswers;
    QStringList firstSlotResults;

    int questionOnShow = 1;   // 1-based
    bool marked = false;      // the paper's state record ("FST" or "SST") is "1"
    QString percentageText;   // this attempt's score in percent, as shown; empty until marked
    QString pointsScored;     // points scored, set by marking
    QString firstAttemptTime; // time taken by the first attempt, as stored; set once marked
    QString firstAttemptDate; // date the first attempt was marked, as stored

    // A first attempt's time is that of all its sittings: the time of the
    // earlier ones, stored when they saved, and this one's, counted by the
    // window. A marked or second attempt counts no time.
    qint64 timeBeforeSitting = 0; // ms
    qint64 TimeSoFar(qint64 sittingMs) const { return timeBeforeSitting + sittingMs; }

    int QuestionCount() const { return int(questionIds.size()); }
    bool IsMarked() const { return marked; }

    // The paper's number within its topic, 1 to 5.
    int PaperInTopic() const;
    // "Grammar - Paper 3".
    QString Caption(const QString &topicName) const;

    // Slots before question q (1-based), and the question holding slot k.
    int SlotOffset(int question) const;
    int QuestionOfSlot(int slot) const;
    // Whether question q has a slot of a type that needs the fraction hint.
    bool QuestionNeedsFractionHint(int question) const;

    // The numbers (as text, ascending, each once) of the questions that still
    // have a slot whose answer is empty or only spaces, in givenAnswers or
    // in answers of the paper's slots given otherwise.
    QStringList RebuildRemainingList() const;
    QStringList RebuildRemainingList(const QStringList &answers) const;
    // Slots whose answer is not empty; spaces count as an answer.
    int AnsweredCount() const;
    static int AnsweredCount(const QStringList &answers);
    // Whether marking must warn that not everything is answered. On a second
    // attempt slots right the first time count as answered.
    bool HasUnansweredSlot() const;
    // The first question after `after` with an answer still to give (on a
    // second attempt, one to mend), or 0 when there is none.
    int NextQuestionToAnswer(int after) const;
    // Where the paper opens: at its first question still to answer, so that
    // a paper begun earlier goes on where it stopped; at question 1 when
    // every question has its answer, or the paper is marked.
    int QuestionToOpenAt() const;

    // Copies the texts of question q's boxes into givenAnswers, made safe for
    // the result files (a line break or ">" becomes a space).
    void StorePageAnswers(int question, const QStringList &boxTexts);
    // givenAnswers as StorePageAnswers would leave them, without storing:
    // what the pupil sees counted while typing, before the page is left.
    QStringList AnswersWithPage(int question, const QStringList &boxTexts) const;

    // Whether slot k was right on the first attempt (second attempt only).
    bool RightOnFirstAttempt(int slot) const;
    // The expected answer shown for slot k on a second attempt.
    QString ModelAnswer(int slot) const;

    // Paths of this attempt's result files.
    QString AnswersFilePath() const;
    QString ResultsFilePath() const;
    QString MarksFilePath() const;
    QString TrendFilePath() const;
};

// What a screen reader says on arriving at question q, before the box or
// button the focus comes to: "Question 2 of 20." and the page's words. A
// second attempt says so as it opens, and a page of its answers that were all
// right the first time says that too.
QString ArrivalWords(const PracticeState &state, int question, const QString &pageWords,
                     bool opening);

// The record lines of a per-paper result file as they stand now, for
// rewriting one paper's record without undoing what was written since the
// paper was opened (another paper marked, results erased). Falls back to the
// lines read at loading when the file cannot be read whole.
QStringList CurrentRecordLines(const QString &path, const PracticeState &state,
                               const QStringList &readAtLoading);

// The working file a question's page is written to while it is on show:
// "temppaper" + its question id + ".mht" in the working folder.
QString QuestionPagePath(const QString &folder, const QString &questionId);

// Loads the paper for a first or second attempt. A paper that cannot be
// loaded completely is refused with a message saying what is missing, and
// nothing is written.
Result<PracticeState> LoadPracticeState(const PracticeRequest &request);

} // namespace quillmark
