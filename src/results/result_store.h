#pragma once

// The result store as a whole: making sure it exists, erasing it, and reading
// the current subject's summary for the home window.

#include "data/data_error.h"
#include "data/product_configuration.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmark {

// Rewrites every result file of every existing subject from its template,
// subjects in order 1, 2, 3. Every file is attempted; the failures are
// returned (empty when all went well), and a file that failed keeps its old
// content or stays missing.
QList<DataError> ResetResultStore(const QString &folder, const ProductConfiguration &configuration);

struct StoreCheck {
    bool wasReset = false;
    QList<DataError> failures; // of the reset, when one ran
};

// The start-up completeness check: when any result file of an existing
// subject is missing, the whole store is reset, once.
StoreCheck EnsureResultStore(const QString &folder, const ProductConfiguration &configuration);

// What the home window shows of the current subject.
struct SubjectSummary {
    int topicCount = 0;
    int paperCount = 0;
    QStringList topicNames = QStringList(kMaxTopics);
    QString marksPath;
    // Entry i belongs to the paper at position i + 1; entries past the paper
    // count are empty.
    QStringList firstScores = QStringList(kMaxPapers);  // "FSE"
    QStringList secondScores = QStringList(kMaxPapers); // "SSE"
    QStringList timesTaken = QStringList(kMaxPapers);   // "LTM"
    QStringList dates = QStringList(kMaxPapers);        // "CDD"
};

// Reads the summary of the subject whose number is the text subjectField.
// For a subject number 1 to 3 its topic and paper data come from the
// configuration; for any other text they are kept from `previous`. The marks
// file is "marks" + subjectField + codeField + ".txt" in the folder.
Result<SubjectSummary> ReadSubjectSummary(const QString &folder,
                                          const ProductConfiguration &configuration,
                                          const QString &subjectField, const QString &codeField,
                                          const SubjectSummary &previous);

} // namespace quillmark
