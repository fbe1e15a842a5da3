#pragma once

// The figures of the report panel for the current subject: averages, papers
// completed, strongest and weakest topic, a row per topic and the trend of
// the latest first attempts. Computed afresh every time the report opens.

#include "data/data_error.h"
#include "data/product_configuration.h"
#include "results/result_store.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <array>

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
    QString OScore1; // "First Attempt Average Score"
    QString OScore2; // "Second Attempt Average Score"
    QString PCNum;   // "Number of Papers Completed", "7 / 25"
    QString WT;      // "Weakest Topic": the name, or "-"
    QString ST;      // "Strongest Topic": the name, or "-"
    std::array<TopicRow, kMaxTopics> rows;
    QList<double> TrendValues; // the latest first-attempt scores, oldest first
};

// The captions of the report's summary, and the figures beside them, in the
// order shown: first and second attempt averages, papers completed, weakest
// and strongest topic.
const std::array<QString, 5> &SummaryCaptions();
std::array<QString, 5> SummaryValues(const ReportFigures &figures);

// The report from the subject summary and the trend file's "TRD" line.
ReportFigures ComputeReport(const SubjectSummary &summary, const QString &trendLine,
                            const QLocale &locale = QLocale());

// The last 20 values of a trend record line, oldest first.
QList<double> TrendValuesOf(const QString &trendLine);

// The trend chart in words, for a pupil who cannot see it: "The last 3
// first-attempt scores, oldest first: 85%, 70%, 100%."
QString TrendInWords(const QList<double> &values, const QLocale &locale = QLocale());

// Reads the trend file of the summary's subject and computes the report.
Result<ReportFigures> LoadReport(const QString &folder, const SubjectSummary &summary, int subject,
                                 const QString &productCode, const QLocale &locale = QLocale());

} // namespace quillmark
