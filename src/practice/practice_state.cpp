/*
 * Builds the state of one practice sitting from a request and answers questions about its slots
 * and questions. LoadPracticeState checks the paper number, then takes the paper's content, then
 * reads this paper's record line from each attempt file and the mark lists, and on a second
 * attempt fills in slots that were right the first time. Slots are numbered 1 to totalSlots across
 * the whole paper in question order, and question q owns slotCounts[q-1] slots in a row, so
 * SlotOffset and QuestionOfSlot convert between the two. The content must be taken before any file
 * is read, because each record is checked against totalSlots.
 */
#include "practice/practice_state.h"

#include "data/answer_types.h"
#include "data/content_tables.h"
#include "data/keyed_record_file.h"
#include "data/product_configuration.h"
#include "data/working_folder.h"
#include "practice/answer_checking.h"
#include "practice/answer_text.h"
#include "results/dates_and_times.h"
#include "results/result_files.h"

#include <QFileInfo>

#include <algorithm>

namespace quillmark {

namespace {

QString FileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

struct PaperRecord {
    QStringList lines;  // every paper's record line, for rewriting the file
    QStringList fields; // this paper's fields, one per slot
};

// The paper's record of a per-paper result file, which must have exactly one
// field per answer slot of the paper.
Result<PaperRecord> ReadPaperRecord(const QString &path, const PracticeState &state)
{
    Result<QStringList> lines = ReadAllPaperRecords(path, state.request.paperCount);
    if (!lines)
        return lines.error();
    // paperIndex is 1-based, so paper 3 is at index 2; LoadPracticeState has already refused an
    // index outside 1 to paperCount.
    const QString &line = lines.value()[state.paperIndex - 1];
    const QString key = state.request.paperKey();
    // The field count is checked before splitting, and both counts go into the message: for
    // example, a record of 11 fields for a paper of 12 slots.
    if (CountFields(line) != state.totalSlots)
        return DataError::badData(path, key,
                                  QStringLiteral("The record of paper %1 in the result file \"%2\" "
                                                 "has %3 answer slots, but the paper has %4.")
                                      .arg(key, FileName(path))
                                      .arg(CountFields(line))
                                      .arg(state.totalSlots));
    Result<QStringList> fields = SplitSlotFields(line, state.totalSlots);
    if (!fields)
        return fields.error();
    // Every paper's lines are kept beside this paper's fields, so the whole file can be written
    // back with only this paper's line changed.
    return PaperRecord{lines.value(), fields->mid(0, state.totalSlots)};
}

} // namespace

// Reads the file as it stands now. If that read fails, it falls back to the lines read when the
// paper was loaded.
QStringList CurrentRecordLines(const QString &path, const PracticeState &state,
                               const QStringList &readAtLoading)
{
    Result<QStringList> lines = ReadAllPaperRecords(path, state.request.paperCount);
    return lines ? lines.value() : readAtLoading;
}

namespace {

std::optional<DataError> CheckRequest(const PracticeRequest &request, int paperIndex)
{
    // Also refuses a request whose paperCount is above kMaxPapers, even when the index lies inside
    // it.
    if (paperIndex < 1 || paperIndex > request.paperCount || request.paperCount > kMaxPapers)
        return DataError::badData({}, request.paperKey(),
                                  QStringLiteral("Paper %1 is not one of the %2 papers of subject "
                                                 "%3.")
                                      .arg(request.paperKey())
                                      .arg(request.paperCount)
                                      .arg(request.subject));
    return std::nullopt;
}

void TakeContent(PracticeState &state, const PaperContent &content)
{
    state.questionIds = content.questionIds;
    state.slotCounts = content.slotsPerPage;
    state.expectedAnswers = content.expectedAnswers;
    state.answerTypes = content.answerTypes;
    state.slotMarks = content.marks;
    // totalSlots is set here, and ReadPaperRecord checks every record against it, so this must
    // come before ReadAttemptFiles.
    state.totalSlots = content.slotCount();
    state.totalMarks = content.totalMarks();
}

// A second attempt starts with every slot that was right the first time
// filled in with that answer and ticked.
void CarryOverRightAnswers(PracticeState &state)
{
    // givenAnswers, slotResults and firstGivenAnswers each hold totalSlots fields by now.
    // ReadPaperRecord refused any record of another length.
    for (int k = 1; k <= state.totalSlots; ++k) {
        if (state.RightOnFirstAttempt(k)) {
            state.givenAnswers[k - 1] = state.firstGivenAnswers[k - 1];
            state.slotResults[k - 1] = MarkRight;
        }
    }
}

Status ReadAttemptFiles(PracticeState &state)
{
    // The first failing read returns its error at once, and the reads after it are skipped.
    const bool second = state.request.attempt == Attempt::Second;
    const int subject = state.request.subject;
    const QString &code = state.request.productCode;
    const QString &folder = state.request.folder;

    if (second) {
        Result<PaperRecord> firstResults = ReadPaperRecord(
            ResultFilePath(folder, ResultFileKind::FirstResults, subject, code), state);
        if (!firstResults)
            return firstResults.error();
        state.firstSlotResults = firstResults->fields;
    }
    Result<PaperRecord> answers = ReadPaperRecord(state.AnswersFilePath(), state);
    if (!answers)
        return answers.error();
    state.answerFileLines = answers->lines;
    state.givenAnswers = answers->fields;

    Result<PaperRecord> results = ReadPaperRecord(state.ResultsFilePath(), state);
    if (!results)
        return results.error();
    state.resultFileLines = results->lines;
    state.slotResults = results->fields;

    if (second) {
        Result<PaperRecord> firstAnswers = ReadPaperRecord(
            ResultFilePath(folder, ResultFileKind::FirstAnswers, subject, code), state);
        if (!firstAnswers)
            return firstAnswers.error();
        state.firstGivenAnswers = firstAnswers->fields;
    }

    // Six lists, one entry per paper, indexed further down by FirstStates, FirstScores, TimesTaken
    // and the rest.
    Result<std::array<QStringList, 6>> marks =
        ReadMarkLists(state.MarksFilePath(), state.request.paperCount);
    if (!marks)
        return marks.error();
    state.markLists = marks.value();
    return Success();
}

} // namespace

int PracticeState::PaperInTopic() const
{
    return paperIndex - request.topicFirstPaper + 1;
}

QString PracticeState::Caption(const QString &topicName) const
{
    return topicName + QStringLiteral(" - Paper ") + QString::number(PaperInTopic());
}

// Adds up the slot counts of the questions before this one. With slotCounts {2,3,1}, SlotOffset(3)
// is 5, so question 3's first slot is slot 6. For a question past the last, it gives the paper's
// whole slot count.
int PracticeState::SlotOffset(int question) const
{
    int offset = 0;
    for (int q = 1; q < question && q <= slotCounts.size(); ++q)
        offset += slotCounts[q - 1];
    return offset;
}

// Keeps a running total until it reaches the slot. With {2,3,1}, slot 4 gives totals 2 and then 5,
// so the answer is question 2. A slot past the last gives 0.
int PracticeState::QuestionOfSlot(int slot) const
{
    int last = 0;
    for (int q = 1; q <= slotCounts.size(); ++q) {
        last += slotCounts[q - 1];
        if (last >= slot)
            return q;
    }
    return 0;
}

bool PracticeState::QuestionNeedsFractionHint(int question) const
{
    const int offset = SlotOffset(question);
    for (int n = 1; n <= slotCounts.value(question - 1); ++n) {
        const AnswerType *type = FindAnswerType(answerTypes[offset + n - 1]);
        if (type && type->fractionHint)
            return true;
    }
    return false;
}

QStringList PracticeState::RebuildRemainingList() const
{
    return RebuildRemainingList(givenAnswers);
}

// Answers of only spaces count as blank. Slots come in question order, so each question is listed
// once: with {2,3,1} and slots 1, 2 and 6 blank, the list is "1", "3".
QStringList PracticeState::RebuildRemainingList(const QStringList &answers) const
{
    QStringList remaining;
    for (int k = 1; k <= totalSlots; ++k) {
        if (!TrimSpaces(answers.value(k - 1)).isEmpty())
            continue;
        const QString question = QString::number(QuestionOfSlot(k));
        if (remaining.isEmpty() || remaining.last() != question)
            remaining << question;
    }
    return remaining;
}

int PracticeState::AnsweredCount() const
{
    return AnsweredCount(givenAnswers);
}

// Counts every non-empty field, including one of only spaces.
int PracticeState::AnsweredCount(const QStringList &answers)
{
    return int(std::count_if(answers.cbegin(), answers.cend(),
                             [](const QString &answer) { return !answer.isEmpty(); }));
}

// Returns the first question after `after` that has a blank slot not kept from the first attempt,
// or 0 when there is none.
int PracticeState::NextQuestionToAnswer(int after) const
{
    for (int k = 1; k <= totalSlots; ++k) {
        const int question = QuestionOfSlot(k);
        if (question > after && TrimSpaces(givenAnswers.value(k - 1)).isEmpty() &&
            !RightOnFirstAttempt(k))
            return question;
    }
    return 0;
}

// A marked paper opens at question 1. So does a paper with nothing left to answer, since
// NextQuestionToAnswer then returns 0.
int PracticeState::QuestionToOpenAt() const
{
    if (IsMarked())
        return 1;
    return std::max(1, NextQuestionToAnswer(0));
}

bool PracticeState::HasUnansweredSlot() const
{
    for (int k = 1; k <= totalSlots; ++k) {
        if (givenAnswers[k - 1].isEmpty() && !RightOnFirstAttempt(k))
            return true;
    }
    return false;
}

void PracticeState::StorePageAnswers(int question, const QStringList &boxTexts)
{
    givenAnswers = AnswersWithPage(question, boxTexts);
}

// Works on a copy and changes only this question's slots. Each box's text is cut to kLongestAnswer
// and then made field-safe, and a missing box text stores an empty answer.
QStringList PracticeState::AnswersWithPage(int question, const QStringList &boxTexts) const
{
    QStringList answers = givenAnswers;
    const int offset = SlotOffset(question);
    for (int n = 1; n <= slotCounts.value(question - 1); ++n)
        answers[offset + n - 1] = MakeFieldSafe(boxTexts.value(n - 1).left(kLongestAnswer));
    return answers;
}

bool PracticeState::RightOnFirstAttempt(int slot) const
{
    // Only a second attempt can keep a slot. A slot outside firstSlotResults reads as an empty
    // string, so it is not kept.
    return request.attempt == Attempt::Second && firstSlotResults.value(slot - 1) == MarkRight;
}

QString PracticeState::ModelAnswer(int slot) const
{
    const QString &type = answerTypes[slot - 1];
    const QString &expected = expectedAnswers[slot - 1];
    if (type == QLatin1String("G"))
        return ListModelAnswer(givenAnswers, expectedAnswers, slot);
    // For ";cat;kitten", start is 1 and end is 4, which gives "cat". With no second ";" the rest
    // is taken. With no ";" at all, start is 0 and end is -1, so the whole string comes back.
    if (type == QLatin1String("M")) {
        // The first alternative of ";a;b": from after the first ";" to the next.
        const qsizetype start = expected.indexOf(u';') + 1;
        const qsizetype end = expected.indexOf(u';', start);
        return expected.mid(start, end < 0 ? -1 : end - start);
    }
    return expected;
}

QString PracticeState::AnswersFilePath() const
{
    // Each attempt has its own answers file and its own results file, while the marks and trend
    // files are shared.
    const ResultFileKind kind = request.attempt == Attempt::First ? ResultFileKind::FirstAnswers
                                                                  : ResultFileKind::SecondAnswers;
    return ResultFilePath(request.folder, kind, request.subject, request.productCode);
}

QString PracticeState::ResultsFilePath() const
{
    const ResultFileKind kind = request.attempt == Attempt::First ? ResultFileKind::FirstResults
                                                                  : ResultFileKind::SecondResults;
    return ResultFilePath(request.folder, kind, request.subject, request.productCode);
}

QString PracticeState::MarksFilePath() const
{
    return ResultFilePath(request.folder, ResultFileKind::Marks, request.subject,
                          request.productCode);
}

QString PracticeState::TrendFilePath() const
{
    return ResultFilePath(request.folder, ResultFileKind::Trend, request.subject,
                          request.productCode);
}

QString ArrivalWords(const PracticeState &state, int question, const QString &pageWords,
                     bool opening)
{
    QStringList words;
    const bool second = state.request.attempt == Attempt::Second;
    // The second-try sentence is spoken only on opening an unmarked second attempt, not on each
    // page turn.
    if (opening && second && !state.IsMarked())
        words << QStringLiteral("Second try: mend the answers that were wrong.");
    words << QStringLiteral("Question %1 of %2.").arg(question).arg(state.QuestionCount());
    if (!pageWords.isEmpty())
        words << pageWords;
    const int firstSlot = state.SlotOffset(question) + 1;
    const int slotCount = state.slotCounts.value(question - 1);
    // The page counts as all kept only if it has at least one slot and every one of them was right
    // the first time.
    bool allKept = second && !state.IsMarked() && slotCount > 0;
    for (int slot = firstSlot; allKept && slot < firstSlot + slotCount; ++slot)
        allKept = state.RightOnFirstAttempt(slot);
    if (allKept)
        words << QStringLiteral("Every answer on this page was right the first time.");
    return words.join(u' ');
}

QString QuestionPagePath(const QString &folder, const QString &questionId)
{
    return FileInFolder(folder, QStringLiteral("temppaper%1.mht").arg(questionId));
}

Result<PracticeState> LoadPracticeState(const PracticeRequest &request)
{
    PracticeState state;
    state.request = request;
    // paperIndex is the 1-based position of the paper among its subject's papers, and it indexes
    // the record lines and the mark lists.
    state.paperIndex = request.paperId - kPaperNumberBase;
    if (auto refused = CheckRequest(request, state.paperIndex))
        return *refused;

    Result<PaperContent> content =
        ReadPaperContent(request.subject, request.paperKey(), request.servedFiles);
    if (!content)
        return content.error();
    // A paper with no marks is refused before any result file is read.
    if (content->totalMarks() == 0)
        return DataError::badData({}, request.paperKey(),
                                  QStringLiteral("Paper %1 of subject %2 has no marks to score, so "
                                                 "it cannot be marked.")
                                      .arg(request.paperKey())
                                      .arg(request.subject));
    TakeContent(state, content.value());

    if (Status read = ReadAttemptFiles(state); !read)
        return read.error();
    // This runs after the second answers are read, so it overwrites the stored answer of each kept
    // slot.
    if (request.attempt == Attempt::Second)
        CarryOverRightAnswers(state);

    // p is 0-based, for indexing each of the six mark lists.
    const int p = state.paperIndex - 1;
    if (request.attempt == Attempt::First) {
        state.marked = MarkedOnRecord(state.markLists[FirstStates][p]);
        state.percentageText = state.markLists[FirstScores][p];
        // Until the paper is marked its time field holds the time of the
        // sittings so far, which this one goes on from.
        if (state.marked) {
            state.firstAttemptTime = state.markLists[TimesTaken][p];
            state.firstAttemptDate = state.markLists[MarkedDates][p];
        } else {
            // An empty or unreadable time counts as 0, so the clock starts from nothing.
            state.timeBeforeSitting = ReadTimeTaken(state.markLists[TimesTaken][p]).value_or(0);
        }
    } else {
        state.marked = MarkedOnRecord(state.markLists[SecondStates][p]);
        state.percentageText = state.markLists[SecondScores][p];
    }
    return state;
}

} // namespace quillmark
