// Times marking an 80-slot paper, with its three file writes (results
// record, marks file, trend), in a subject of 50 papers; and computing the
// report of a subject whose 50 papers are all marked, with and without
// reading its files.

#include "bench_support.h"
#include "data/keyed_record_file.h"
#include "practice/marking.h"
#include "report/report_figures.h"
#include "results/result_files.h"
#include "results/result_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <numeric>

using namespace quillmark;

namespace {

constexpr int kPapers = 50;
constexpr int kSlots = 80;
const QString kCode = QStringLiteral("BN");

// Any failed set-up step ends the process with status 1, so a benchmark never goes on to time work
// on files it could not write or read.
void Check(bool ok, const char *what)
{
    if (!ok) {
        QTextStream(stderr) << "benchmark set-up failed: " << what << "\n";
        std::exit(1);
    }
}

// A record line keyed 100 + paper, then one '>' per field with each field left empty; for paper 1
// and 80 fields that is "#101#" followed by 80 '>'.
QString EmptyRecords(int paper, int fields)
{
    return QLatin1Char('#') + QString::number(100 + paper) + QLatin1Char('#') +
           QString(fields, u'>');
}

// Result files of a subject of 50 papers of 80 slots each, nothing marked.
void WriteStore(const QString &folder)
{
    QStringList perPaper;
    for (int p = 1; p <= kPapers; ++p)
        perPaper << EmptyRecords(p, kSlots);
    // The answers and results files of the first attempt get the same 50 empty lines.
    for (ResultFileKind kind : {ResultFileKind::FirstAnswers, ResultFileKind::FirstResults})
        Check(WriteRecordLines(ResultFilePath(folder, kind, 1, kCode), perPaper).ok(), "answers");
    // Six mark lists of 50 entries each: lists 4 and 5 hold "0" for every paper, and the rest hold
    // empty strings.
    std::array<QStringList, 6> marks;
    for (std::size_t i = 0; i < marks.size(); ++i)
        marks[i] = QStringList(kPapers, i >= 4 ? QStringLiteral("0") : QString());
    Check(SaveSixRecords(marks, kMarksKeys, kPapers,
                         ResultFilePath(folder, ResultFileKind::Marks, 1, kCode))
              .ok(),
          "marks");
}

// An 80-slot paper of four pages: numbers, words, mixed numbers and groups.
PracticeState EightySlotPaper(const QString &folder)
{
    PracticeState state;
    state.request = {folder, 1, kCode, 101, 1, kPapers, Attempt::First, {}};
    state.paperIndex = 1;
    state.questionIds = {"15001", "15002", "15003", "15004"};
    state.slotCounts = {20, 20, 20, 20};
    // Slots cycle through four answer types by k % 4: k = 1 words, 2 mixed number, 3 group, 4
    // number.
    for (int k = 1; k <= kSlots; ++k) {
        switch (k % 4) {
        case 0:
            state.expectedAnswers << QString::number(k * 7);
            state.answerTypes << "N";
            // The given number is right unless k is a multiple of 3: k = 8 gives 56 as expected,
            // but k = 12 gives 12 against 84.
            state.givenAnswers << QString::number(k % 3 ? k * 7 : k);
            break;
        case 1:
            state.expectedAnswers << "Seventeen";
            state.answerTypes << "T";
            state.givenAnswers << "seventeen ";
            break;
        case 2:
            state.expectedAnswers << "2 1/2";
            state.answerTypes << "F";
            state.givenAnswers << " 2 1 / 2";
            break;
        default:
            state.expectedAnswers << ";cat;dog;fish";
            state.answerTypes << "M";
            state.givenAnswers << "Dog";
            break;
        }
        // Marks per slot run 2, 3, 1 over each three slots. The 80 slots make 26 full rounds of 6
        // plus 2 + 3 for k = 79 and 80, so totalMarks is 161.
        state.slotMarks << 1 + k % 3;
    }
    state.totalSlots = kSlots;
    state.totalMarks = std::accumulate(state.slotMarks.cbegin(), state.slotMarks.cend(), 0);
    state.slotResults = QStringList(kSlots);
    state.marked = false;

    // The paper's lines are read from the files WriteStore made, so marking has the lines it
    // writes back into.
    Result<QStringList> answers = ReadPaperLines(state.AnswersFilePath(), kPapers);
    Result<QStringList> results = ReadPaperLines(state.ResultsFilePath(), kPapers);
    Check(answers.ok() && results.ok(), "paper lines");
    state.answerFileLines = answers.value();
    state.resultFileLines = results.value();
    for (std::size_t i = 0; i < state.markLists.size(); ++i) {
        Result<QStringList> list =
            ReadPaperRecordFields(state.MarksFilePath(), kMarksKeys[i], kPapers);
        Check(list.ok(), "marks lists");
        state.markLists[i] = list.value();
    }
    return state;
}

SubjectSummary FiftyMarkedPapers()
{
    SubjectSummary summary;
    summary.topicCount = 10;
    summary.paperCount = kPapers;
    for (int t = 0; t < 10; ++t)
        summary.topicNames[t] = QStringLiteral("Topic %1").arg(t + 1);
    for (int i = 0; i < kPapers; ++i) {
        // First scores run from 40.5 to 100.5: i = 0 gives "40.5" and i = 9 gives 63 % 61 = 2, so
        // "42.5".
        summary.firstScores[i] = QString::number(40 + (i * 7) % 61) + QStringLiteral(".5");
        // Only odd papers have a second score: i = 1 gives "51".
        summary.secondScores[i] = i % 2 ? QString::number(50 + i) : QString();
    }
    return summary;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    WriteStore(dir.path());
    const QString trendPath = ResultFilePath(dir.path(), ResultFileKind::Trend, 1, kCode);
    const PracticeState paper = EightySlotPaper(dir.path());

    PracticeState state;
    // The first lambda runs before each timed run and is not counted. It restores the unmarked
    // paper and cuts the trend file back to its bare key, so every marking starts from the same
    // state.
    bench::Report(
        "mark an 80-slot paper with its file writes", 200,
        [&] {
            state = paper;
            Check(WriteRecordLines(trendPath, {QStringLiteral("#TRD#")}).ok(), "trend");
        },
        [&] { Check(MarkPaper(state, 754000, QDate(2025, 12, 30)).ok(), "marking"); });

    const SubjectSummary summary = FiftyMarkedPapers();
    QStringList trend{QStringLiteral("#TRD#")};
    // The trend record is the key followed by each paper's first score, each after a '>'.
    for (int i = 0; i < kPapers; ++i)
        trend[0] += QLatin1Char('>') + summary.firstScores[i];
    Check(WriteRecordLines(trendPath, trend).ok(), "trend");
    std::array<QStringList, 6> marks;
    // mid takes only the first kPapers entries of each score list.
    marks[0] = summary.firstScores.mid(0, kPapers);
    marks[1] = summary.secondScores.mid(0, kPapers);
    marks[2] = marks[3] = QStringList(kPapers, QStringLiteral("0:12:5"));
    marks[4] = marks[5] = QStringList(kPapers, QStringLiteral("1"));
    const QString marksPath = ResultFilePath(dir.path(), ResultFileKind::Marks, 1, kCode);
    Check(SaveSixRecords(marks, kMarksKeys, kPapers, marksPath).ok(), "marks");
    ProductConfiguration configuration;
    configuration.subject(1) = {
        QStringLiteral("Subject"), 10, kPapers, summary.topicNames, {}, {}, {}};

    // Only the computing of figures is timed, from the summary and trend line already in memory.
    // OScore1 being "-" counts as a failed report.
    bench::Report(
        "report of 50 marked papers, figures only", 2000, [] {},
        [&] { Check(ComputeReport(summary, trend[0]).OScore1 != "-", "report"); });
    // Here each run also reads the subject summary and the report's files from the folder.
    bench::Report(
        "report of 50 marked papers, reading its files", 2000, [] {},
        [&] {
            Result<SubjectSummary> read =
                ReadSubjectSummary(dir.path(), configuration, 1, kCode, {});
            Check(read.ok(), "summary");
            Check(LoadReport(dir.path(), read.value(), 1, kCode).ok(), "report");
        });
    return 0;
}
