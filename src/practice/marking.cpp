#include "practice/marking.h"

#include "data/keyed_record_file.h"
#include "practice/answer_checking.h"
#include "results/percentages.h"
#include "results/result_files.h"

namespace quillmark {

namespace {

const QString kTrendPrefix = QLatin1Char('#') + kTrendKey + QLatin1Char('#');

// The trend record as it stands, from its key on: a missing file or record
// starts afresh from the bare key, and anything before the key on its line is
// left out, so the line written back is always the record alone.
QString CurrentTrendLine(const QString &path)
{
    Result<QString> line = ReadRecordLine(path, kTrendKey);
    if (!line || line->isEmpty())
        return kTrendPrefix;
    const qsizetype key = line->indexOf(kTrendPrefix, 0, Qt::CaseInsensitive);
    return kTrendPrefix + line->mid(key + kTrendPrefix.size());
}

// The trend record with one more entry. A trend entry left behind by an
// earlier try of this marking (whose marks file could not be written, nor the
// entry taken back) is replaced, not repeated.
QString TrendWithEntry(const PracticeState &state, const QString &current,
                       const QString &percentage)
{
    const QString base = !state.TrendLeftBehind.isEmpty() && current == state.TrendLeftBehind
                             ? state.TrendBeforeMarking
                             : current;
    return base + QLatin1Char('>') + percentage;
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
    const std::array<QStringList, 6> &lists = marks ? marks.value() : state.MarkLists;
    if (MarkedOnRecord(lists[FST].value(state.PaperIndex - 1)))
        return Success();
    return DataError::badData(state.MarksFilePath(), kFirstStateKey, kFirstAttemptErased);
}

} // namespace

QString MarkingQuestion(const PracticeState &state)
{
    return state.HasUnansweredSlot() ? kMarkUnfinishedQuestion : kMarkFinishedQuestion;
}

Status SaveAnswers(PracticeState &state)
{
    // A marked attempt's answers are on record; writing them again could
    // only bring back answers erased since the paper was opened.
    if (state.IsMarked())
        return Success();
    if (Status erased = RefuseWhenFirstAttemptErased(state); !erased)
        return erased;
    state.AnswerFileLines =
        CurrentRecordLines(state.AnswersFilePath(), state, state.AnswerFileLines);
    return SaveRecordLine(state.AnswerFileLines, state.GivenAnswers, state.PaperIndex,
                          state.request.paperKey(), state.request.paperCount, state.TotalSlots,
                          state.AnswersFilePath());
}

QStringList JudgeSlots(const QStringList &given, const QStringList &expected,
                       const QStringList &types, const QList<bool> &kept)
{
    auto isKept = [&kept](int slot) { return kept.value(slot - 1, false); };
    auto isList = [&types](int slot) {
        return types.value(slot - 1) == QLatin1String("G") ||
               types.value(slot - 1) == QLatin1String("M");
    };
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

QString ElapsedText(qint64 elapsedMs)
{
    const qint64 seconds = elapsedMs / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg((seconds / 3600) % 24)
        .arg((seconds / 60) % 60)
        .arg(seconds % 60);
}

Status MarkPaper(PracticeState &state, qint64 elapsedMs, const QDate &today, const QLocale &locale)
{
    if (state.IsMarked())
        return Success();
    if (state.TotalMarks <= 0)
        return DataError::badData({}, state.request.paperKey(),
                                  QStringLiteral("Paper %1 has no marks to score, so it cannot be "
                                                 "marked.")
                                      .arg(state.request.paperKey()));

    if (Status erased = RefuseWhenFirstAttemptErased(state); !erased)
        return erased;

    QList<bool> kept;
    for (int k = 1; k <= state.TotalSlots; ++k)
        kept << state.RightOnFirstAttempt(k);
    const QStringList results =
        JudgeSlots(state.GivenAnswers, state.ExpectedAnswers, state.AnswerTypes, kept);
    const int score = ScoreOf(results, state.SlotMarks);
    const QString percentage = StoredPercentageText(PercentageOf(score, state.TotalMarks));

    // Rewrite this paper's records into the files as they stand now, not as
    // they stood when the paper was opened.
    state.ResultFileLines =
        CurrentRecordLines(state.ResultsFilePath(), state, state.ResultFileLines);
    if (Result<std::array<QStringList, 6>> current =
            ReadMarkLists(state.MarksFilePath(), state.request.paperCount))
        state.MarkLists = current.value();

    Status written =
        SaveRecordLine(state.ResultFileLines, results, state.PaperIndex, state.request.paperKey(),
                       state.request.paperCount, state.TotalSlots, state.ResultsFilePath());
    if (!written)
        return written;

    const bool first = state.request.attempt == Attempt::First;
    const int p = state.PaperIndex - 1;
    std::array<QStringList, 6> marks = state.MarkLists;
    const QString timeTaken = ElapsedText(elapsedMs);
    // The locale's short date, unless the 8-bit files cannot hold its letters.
    QString date = locale.toString(today, QLocale::ShortFormat);
    if (!FitsLatin1(date))
        date = today.toString(QStringLiteral("dd/MM/yyyy"));
    if (first) {
        marks[FSE][p] = percentage;
        marks[LTM][p] = timeTaken;
        marks[CDD][p] = date;
        marks[FST][p] = QStringLiteral("1");
    } else {
        marks[SSE][p] = percentage;
        marks[SST][p] = QStringLiteral("1");
    }

    // The trend entry goes in before the marks file, whose writing makes the
    // paper marked: should that fail, the entry is taken out again and the
    // paper can be marked once more with nothing missing and nothing twice.
    const QString trendPath = state.TrendFilePath();
    const QString withEntry = TrendWithEntry(state, CurrentTrendLine(trendPath), percentage);
    if (first) {
        written = WriteRecordLines(trendPath, {withEntry});
        if (!written)
            return written;
    }
    written = SaveSixRecords(marks, kMarksKeys, state.request.paperCount, state.MarksFilePath());
    if (!written) {
        if (first) {
            const QString without = withEntry.left(withEntry.lastIndexOf(QLatin1Char('>')));
            const bool takenBack = WriteRecordLines(trendPath, {without}).ok();
            state.TrendBeforeMarking = takenBack ? QString() : without;
            state.TrendLeftBehind = takenBack ? QString() : withEntry;
        }
        return written;
    }

    state.TrendLeftBehind.clear();
    state.MarkLists = marks;
    state.SlotResults = results;
    state.Scoring = QString::number(score);
    state.PScoring = percentage;
    state.Status = true;
    if (first) {
        state.LTime = timeTaken;
        state.ETime = date;
    }
    return Success();
}

} // namespace quillmark
