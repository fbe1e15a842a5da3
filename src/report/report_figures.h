#pragma once

// The figures of the report panel for the current subject: averages, papers
// completed, strongest and weakest topic, a row per topic and the trend of
// the latest first attempts. Computed afresh every time the report opens.

#include "data/data_error.h"
#include "data/product_configuration.h"
#include "results/result_store.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <array>
#include <optional>

namespace quillmark {

inline constexpr int kTrendLength = 20;
inline const QString kMockExamination = QStringLiteral("Mock Examination");

struct TopicRow {
    QString name;
    QString firstText;        // average of first attempts with "%", or empty
    QString secondText;       // average of second attempts with "%", or empty
    double firstFraction = 0; // bar length as a share of the full bar
    double secondFraction = 0;
    bool visible = false; // rows past the subject's topics are hidden
};

struct ReportFigures {
    QString OScore1;                    // "First Attempt Average Score"
    QString OScore2;                    // "Second Attempt Average Score"
    std::optional<double> firstAverage; // the same as numbers, when there are any
    std::optional<double> secondAverage;
    QString PCNum; // "Number of Papers Completed", "7 / 25"
    QString WT;    // "Weakest Topic": the name, or "-"
    QString ST;    // "Strongest Topic": the name, or "-"
    std::array<TopicRow, kMaxTopics> rows;
    QList<double> TrendValues; // the latest first-attempt scores, oldest first
    QList<QDate> TrendDays;    // the day each was marked, where the file says
};

// The captions of the report's summary, and the figures beside them, in the
// order shown: first and second attempt averages, papers completed, weakest
// and strongest topic.
const std::array<QString, 5> &SummaryCaptions();
std::array<QString, 5> SummaryValues(const ReportFigures &figures);

// The same as a screen reader says them, caption and figure together, the
// percentages in whole numbers: "1st Attempt Average Score: 77 percent".
std::array<QString, 5> SummaryInWords(const ReportFigures &figures);

// A topic's row as a screen reader says it: "Grammar: 1st attempts 75
// percent, 2nd attempts not tried yet".
QString TopicRowInWords(const TopicRow &row);

// The report from the subject summary and the trend file's "TRD" line.
ReportFigures ComputeReport(const SubjectSummary &summary, const QString &trendLine,
                            const QLocale &locale = QLocale());

// The last 20 values of a trend record line, oldest first.
QList<double> TrendValuesOf(const QString &trendLine);

// The last 20 values of the trend file's scores record, and the day each was
// marked from its papers record (an invalid date where it does not say).
struct Trend {
    QList<double> values;
    QList<QDate> days;
};
Trend TrendOf(const QString &trendLine, const QString &papersLine);

// The trend chart in words, as the report card prints it under the chart:
// "The last 3 first-attempt scores, oldest first: 85%, 70%, 100%."
QString TrendInWords(const QList<double> &values, const QLocale &locale = QLocale());
// The same as a screen reader says it: "... 85 percent, 70 percent, 100 percent."
QString SpokenTrend(const QList<double> &values);

// Reads the trend file of the summary's subject and computes the report.
Result<ReportFigures> LoadReport(const QString &folder, const SubjectSummary &summary, int subject,
                                 const QString &productCode, const QLocale &locale = QLocale());

} // namespace quillmark
