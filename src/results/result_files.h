#pragma once

// The six result files of a subject: their names, template resources and the
// keys of the marks file.

#include <QString>

#include <array>

namespace quillmark {

enum class ResultFileKind {
    Marks = 1,     // "marks": scores, times, dates and states of every paper
    FirstAnswers,  // "first": answers typed in the first attempt
    SecondAnswers, // "second": answers typed in the second attempt
    FirstResults,  // "fresults": per-answer marks of the first attempt
    SecondResults, // "sresults": per-answer marks of the second attempt
    Trend,         // "trend": first-attempt scores in the order they were marked
};

inline constexpr std::array<ResultFileKind, 6> kAllResultFiles = {
    ResultFileKind::Marks,        ResultFileKind::FirstAnswers,  ResultFileKind::SecondAnswers,
    ResultFileKind::FirstResults, ResultFileKind::SecondResults, ResultFileKind::Trend};

// Base name + subject digit + product code + ".txt", for example "marks2QP.txt".
QString ResultFileName(ResultFileKind kind, int subject, const QString &productCode);
QString ResultFilePath(const QString &folder, ResultFileKind kind, int subject,
                       const QString &productCode);

// The resource holding the file's empty template: 30100 + 10s + k.
int ResultTemplateResource(int subject, ResultFileKind kind);

// The records of the marks file, in the order the file holds them.
inline const QString kFirstScoreKey = QStringLiteral("FSE");
inline const QString kSecondScoreKey = QStringLiteral("SSE");
inline const QString kTimeTakenKey = QStringLiteral("LTM");
inline const QString kDateKey = QStringLiteral("CDD");
inline const QString kFirstStateKey = QStringLiteral("FST");
inline const QString kSecondStateKey = QStringLiteral("SST");
inline const std::array<QString, 6> kMarksKeys = {kFirstScoreKey, kSecondScoreKey, kTimeTakenKey,
                                                  kDateKey,       kFirstStateKey,  kSecondStateKey};

// Whether a paper's state field of the marks file ("FST" or "SST") says it
// is marked: "1", with or without spaces around it.
bool MarkedOnRecord(const QString &stateField);

// The records of the trend file: the first-attempt scores in the order they
// were marked, and beside them which paper each was and on what day
// ("103 2026-12-14"). Files written before the second record was kept have
// the scores alone, and the papers record covers only the newest scores.
inline const QString kTrendKey = QStringLiteral("TRD");
inline const QString kTrendPapersKey = QStringLiteral("TRP");

// The file that stands in the folder while a first attempt's marking writes
// the trend and then the marks file, "marking" + subject digit + product
// code + ".txt". It is not one of the result files: no template, and no
// reset makes or keeps it.
QString MarkingUnderWayPath(const QString &folder, int subject, const QString &productCode);

} // namespace quillmark
