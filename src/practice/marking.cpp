#include "practice/marking.h"

#include "data/keyed_record_file.h"
#include "data/product_configuration.h"
#include "practice/answer_checking.h"
#include "results/dates_and_times.h"
#include "results/percentages.h"
#include "results/result_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillmark {

namespace {

QString RecordPrefix(const QString &key)
{
    return QLatin1Char('#') + key + QLatin1Char('#');
}

const QString kTrendPrefix = RecordPrefix(kTrendKey);
// The record of the marking-under-way file naming the paper and its entry;
// the trend's records as they stood follow under their own keys.
const QString kUnderWayKey = QStringLiteral("PPR");

std::optional<MarkingWrite> g_stopAfter;

bool StopsAfter(MarkingWrite write)
{
    return g_stopAfter == write;
}

Status Stopped()
{
    return DataError::badData({}, {}, QStringLiteral("Marking was stopped for a test."));
}

// A record of the trend file as it stands, from its key on: a missing file
// or record starts afresh from the bare key, and anything before the key on
// its line is left out, so the line written back is always the record alone.
QString CurrentRecord(const QString &path, const QString &key)
{
    const QString prefix = RecordPrefix(key);
    Result<QString> line = ReadRecordLine(path, key);
    if (!line || line->isEmpty())
        return prefix;
    const qsizetype at = line->indexOf(prefix, 0, Qt::CaseInsensitive);
    return prefix + line->mid(at + prefix.size());
}

QString CurrentTrendLine(const QString &path)
{
    return CurrentRecord(path, kTrendKey);
}

// A first attempt's marking on its way to disk: the paper, the trend entry
// it adds, and the trend's records before it. A marking cut short by an
// earlier version left no papers record.
struct MarkingUnderWay {
    QString paperKey;
    QString entry;
    QString day; // as stored, "2026-12-14"
    QString trendBefore;
    QString papersBefore;

    QString trendAfter() const { return trendBefore + QLatin1Char('>') + entry; }
    QStringList before() const
    {
        return papersBefore.isEmpty() ? QStringList{trendBefore}
                                      : QStringList{trendBefore, papersBefore};
    }
    QStringList after() const
    {
        return {trendAfter(), papersBefore + QLatin1Char('>') + paperKey + QLatin1Char(' ') + day};
    }
};

Status WriteUnderWay(const QString &path, const MarkingUnderWay &marking)
{
    return WriteRecordLines(
        path, QStringList{BuildRecordLine(kUnderWayKey, {marking.paperKey, marking.entry}, 2)} +
                  marking.before());
}

// Nothing when the file is not as WriteUnderWay leaves it.
std::optional<MarkingUnderWay> ReadUnderWay(const QString &path, int paperCount)
{
    Result<QStringList> paper = ReadShortRecordFields(path, kUnderWayKey, 2);
    Result<QString> trend = ReadRecordLine(path, kTrendKey);
    if (!paper || !trend || !trend->startsWith(kTrendPrefix))
        return std::nullopt;
    const int index = paper->value(0).toInt() - kPaperNumberBase;
    if (index < 1 || index > paperCount)
        return std::nullopt;
    Result<QString> papers = ReadRecordLine(path, kTrendPapersKey);
    return MarkingUnderWay{paper->value(0), paper->value(1), QString(), trend.value(),
                           papers ? papers.value() : QString()};
}

// Whether the file is gone.
bool RemoveUnderWay(const QString &path)
{
    return QFile::remove(path) || !QFileInfo::exists(path);
}

Status SettleMarkingUnderWay(const QString &folder, int subject, const QString &productCode,
                             int paperCount)
{
    const QString path = MarkingUnderWayPath(folder, subject, productCode);
    if (!QFileInfo::exists(path))
        return Success();
    const std::optional<MarkingUnderWay> marking = ReadUnderWay(path, paperCount);
    if (!marking) {
        // Written in one step, it is whole unless changed by hand; what it
        // would have put right cannot be known, and kept it would stand in
        // the way of every marking of the subject.
        RemoveUnderWay(path);
        return DataError::badData(path, kUnderWayKey,
                                  QStringLiteral("The file \"%1\", left by a marking that was cut "
                                                 "short, is damaged, so the progress chart may "
                                                 "show the last score marked twice.")
                                      .arg(QFileInfo(path).fileName()));
    }
    const QString marksPath = ResultFilePath(folder, ResultFileKind::Marks, subject, productCode);
    Result<std::array<QStringList, 6>> marks = ReadMarkLists(marksPath, paperCount);
    if (!marks)
        return marks.error();
    const int p = marking->paperKey.toInt() - 101;
    const QString trendPath = ResultFilePath(folder, ResultFileKind::Trend, subject, productCode);
    // Unmarked, the paper must not keep its entry; but a trend that is not
    // the one this marking wrote (erased since, or the entry never written)
    // is left alone.
    if (!MarkedOnRecord(marks.value()[FirstStates].value(p)) &&
        CurrentTrendLine(trendPath) == marking->trendAfter()) {
        if (Status back = WriteRecordLines(trendPath, marking->before()); !back)
            return back;
    }
    if (!RemoveUnderWay(path))
        return DataError::badData(path, {},
                                  QStringLiteral("The file \"%1\" could not be removed.")
                                      .arg(QDir::toNativeSeparators(path)));
    return Success();
}

// A second attempt builds on a marked first attempt; once the results are
// erased it has nothing to build on, and writing it would bring erased
// answers back.
Status RefuseWhenFirstAttemptErased(const PracticeState &state)
{
    if (state.request.attempt != Attempt::Second)
        return Success();
    Result<std::array<QStringList, 6>> marks =
        ReadMarkLists(state.MarksFilePath(), state.request.paperCount);
    const std::array<QStringList, 6> &lists = marks ? marks.value() : state.markLists;
    if (MarkedOnRecord(lists[FirstStates].value(state.paperIndex - 1)))
        return Success();
    return DataError::badData(state.MarksFilePath(), kFirstStateKey, kFirstAttemptErased);
}

} // namespace

QString MarkingQuestion(const PracticeState &state)
{
    return state.HasUnansweredSlot() ? kMarkUnfinishedQuestion : kMarkFinishedQuestion;
}

Status SaveAnswers(PracticeState &state, qint64 sittingMs)
{
    // A marked attempt's answers are on record; writing them again could
    // only bring back answers erased since the paper was opened.
    if (state.IsMarked())
        return Success();
    if (Status erased = RefuseWhenFirstAttemptErased(state); !erased)
        return erased;
    state.answerFileLines =
        CurrentRecordLines(state.AnswersFilePath(), state, state.answerFileLines);
    Status saved = SaveRecordLine(state.answerFileLines, state.givenAnswers, state.paperIndex,
                                  state.request.paperKey(), state.request.paperCount,
                                  state.totalSlots, state.AnswersFilePath());
    if (!saved || state.request.attempt != Attempt::First)
        return saved;

    // The marks file as it stands, so no other paper's marking is undone; one
    // that cannot be read is not rewritten from what was read at opening.
    Result<std::array<QStringList, 6>> marks =
        ReadMarkLists(state.MarksFilePath(), state.request.paperCount);
    if (!marks)
        return marks.error();
    const int p = state.paperIndex - 1;
    std::array<QStringList, 6> lists = marks.value();
    const QString timeSoFar = TimeTakenText(state.TimeSoFar(sittingMs));
    if (!MarkedOnRecord(lists[FirstStates][p]) && lists[TimesTaken][p] != timeSoFar) {
        lists[TimesTaken][p] = timeSoFar;
        saved = SaveSixRecords(lists, kMarksKeys, state.request.paperCount, state.MarksFilePath());
    }
    if (saved)
        state.markLists = lists;
    return saved;
}

QStringList JudgeSlots(const QStringList &given, const QStringList &expected,
                       const QStringList &types, const QList<bool> &kept)
{
    auto isKept = [&kept](int slot) { return kept.value(slot - 1, false); };
    auto isList = [&types](int slot) { return IsListAnswer(types.value(slot - 1)); };
    QStringList results;
    for (int k = 1; k <= expected.size(); ++k) {
        if (isKept(k))
            results << MarkRight;
        else if (isList(k))
            results << CheckListAnswer(given, expected, k);
        else
            results << CheckAnswer(given.value(k - 1), expected[k - 1], types.value(k - 1));
    }
    for (int k = 1; k <= expected.size(); ++k) {
        if (isKept(k) || !isList(k))
            continue;
        for (int other = 1; other <= expected.size(); ++other) {
            if (isKept(other) && SameListChoice(given, expected, k, other))
                results[k - 1] = MarkWrong;
        }
    }
    return results;
}

int ScoreOf(const QStringList &slotResults, const QList<int> &slotMarks)
{
    int score = 0;
    for (qsizetype k = 0; k < slotResults.size() && k < slotMarks.size(); ++k) {
        if (slotResults[k] == MarkRight)
            score += slotMarks[k];
    }
    return score;
}

Status FinishInterruptedMarking(const QString &folder, const ProductConfiguration &configuration,
                                int subject)
{
    return SettleMarkingUnderWay(folder, subject, configuration.productCode,
                                 configuration.subject(subject).paperCount);
}

void StopMarkingAfter(std::optional<MarkingWrite> write)
{
    g_stopAfter = write;
}

namespace {

// The mark of every slot of this attempt: answers right the first time stay
// right on the second.
QStringList JudgeAttempt(const PracticeState &state)
{
    QList<bool> kept;
    for (int k = 1; k <= state.totalSlots; ++k)
        kept << state.RightOnFirstAttempt(k);
    return JudgeSlots(state.givenAnswers, state.expectedAnswers, state.answerTypes, kept);
}

// The marks file's records with this attempt's score, and for a first attempt
// its time and date, in the paper's place; the paper marked.
std::array<QStringList, 6> MarksWithAttempt(const PracticeState &state, const QString &percentage,
                                            const QString &timeTaken, const QString &date)
{
    const int p = state.paperIndex - 1;
    std::array<QStringList, 6> marks = state.markLists;
    if (state.request.attempt == Attempt::First) {
        marks[FirstScores][p] = percentage;
        marks[TimesTaken][p] = timeTaken;
        marks[MarkedDates][p] = date;
        marks[FirstStates][p] = QStringLiteral("1");
    } else {
        marks[SecondScores][p] = percentage;
        marks[SecondStates][p] = QStringLiteral("1");
    }
    return marks;
}

// Writes the marks file, which makes the paper marked, and for a first
// attempt the trend entry before it. Should the marks file not be written,
// the entry is taken out again and the paper can be marked once more with
// nothing missing and nothing twice; should the program stop in between, the
// marking-under-way file lets the next start or marking do the same.
Status WriteMarksAndTrend(const PracticeState &state, const std::array<QStringList, 6> &marks,
                          const QString &percentage, const QString &day)
{
    const PracticeRequest &request = state.request;
    const bool first = request.attempt == Attempt::First;
    const QString trendPath = state.TrendFilePath();
    const QString underWayPath =
        MarkingUnderWayPath(request.folder, request.subject, request.productCode);
    const MarkingUnderWay marking{request.paperKey(), percentage, day, CurrentTrendLine(trendPath),
                                  CurrentRecord(trendPath, kTrendPapersKey)};
    if (first) {
        if (Status written = WriteUnderWay(underWayPath, marking); !written)
            return written;
        if (StopsAfter(MarkingWrite::UnderWay))
            return Stopped();
        if (Status written = WriteRecordLines(trendPath, marking.after()); !written) {
            RemoveUnderWay(underWayPath);
            return written;
        }
        if (StopsAfter(MarkingWrite::Trend))
            return Stopped();
    }
    if (Status written =
            SaveSixRecords(marks, kMarksKeys, request.paperCount, state.MarksFilePath());
        !written) {
        // Left in place when the entry cannot be taken out, for the next
        // marking or start to take it out.
        if (first && WriteRecordLines(trendPath, marking.before()))
            RemoveUnderWay(underWayPath);
        return written;
    }
    if (StopsAfter(MarkingWrite::Marks))
        return Stopped();
    // Should it stay, the paper is marked on record, and that is all the
    // next start needs to see.
    if (first)
        RemoveUnderWay(underWayPath);
    return Success();
}

} // namespace

Status MarkPaper(PracticeState &state, qint64 sittingMs, const QDate &today)
{
    if (state.IsMarked())
        return Success();
    if (state.totalMarks <= 0)
        return DataError::badData({}, state.request.paperKey(),
                                  QStringLiteral("Paper %1 has no marks to score, so it cannot be "
                                                 "marked.")
                                      .arg(state.request.paperKey()));

    if (Status erased = RefuseWhenFirstAttemptErased(state); !erased)
        return erased;
    const bool first = state.request.attempt == Attempt::First;
    const PracticeRequest &request = state.request;
    if (first) {
        if (Status settled = SettleMarkingUnderWay(request.folder, request.subject,
                                                   request.productCode, request.paperCount);
            !settled)
            return settled;
    }

    const QStringList results = JudgeAttempt(state);
    const int score = ScoreOf(results, state.slotMarks);
    const QString percentage = StoredPercentageText(PercentageOf(score, state.totalMarks));

    // Rewrite this paper's records into the files as they stand now, not as
    // they stood when the paper was opened.
    state.resultFileLines =
        CurrentRecordLines(state.ResultsFilePath(), state, state.resultFileLines);
    if (Result<std::array<QStringList, 6>> current =
            ReadMarkLists(state.MarksFilePath(), state.request.paperCount))
        state.markLists = current.value();

    if (Status written =
            SaveRecordLine(state.resultFileLines, results, state.paperIndex, request.paperKey(),
                           request.paperCount, state.totalSlots, state.ResultsFilePath());
        !written)
        return written;
    if (StopsAfter(MarkingWrite::Results))
        return Stopped();

    const QString timeTaken = TimeTakenText(state.TimeSoFar(sittingMs));
    const QString date = StoredDateText(today);
    const std::array<QStringList, 6> marks = MarksWithAttempt(state, percentage, timeTaken, date);
    if (Status written = WriteMarksAndTrend(state, marks, percentage, date); !written)
        return written;

    state.markLists = marks;
    state.slotResults = results;
    state.pointsScored = QString::number(score);
    state.percentageText = percentage;
    state.marked = true;
    if (first) {
        state.firstAttemptTime = timeTaken;
        state.firstAttemptDate = date;
    }
    return Success();
}

} // namespace quillmark
