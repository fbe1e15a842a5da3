#pragma once

// The result store as a whole: making sure it exists, erasing it, and reading
// the current subject's summary for the home window.

#include "data/data_error.h"
#include "data/product_configuration.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quillmark {

// The folder where a reset keeps the files it replaces, beside them:
// "previous-results/2026-12-12 17.05" (with " (2)", " (3)", ... when that
// folder is there already).
QString KeptResultsFolder(const QString &folder, const QDateTime &when);

struct ResetOutcome {
    QList<DataError> failures; // empty when every file was replaced
    QString keptIn;            // where the replaced files are kept; empty when none
};

// Replaces the result files of the given subjects by their templates: every
// one of them, or, when any cannot be replaced, none (the store is left as it
// was). With keepOld, the files replaced are moved to KeptResultsFolder
// first, so a parent can put them back.
ResetOutcome ResetSubjects(const QString &folder, const ProductConfiguration &configuration,
                           const QList<int> &subjects, bool keepOld,
                           const QDateTime &when = QDateTime::currentDateTime());

// Erasing all results: every result file of every existing subject from its
// template, all or none. The files erased are kept in KeptResultsFolder, so
// that an erase made by mistake can be undone by hand.
ResetOutcome ResetResultStore(const QString &folder, const ProductConfiguration &configuration,
                              const QDateTime &when = QDateTime::currentDateTime());

struct StoreCheck {
    bool wasReset = false;
    QList<DataError> failures; // of the reset, when one ran
    QString keptIn;            // where the files it replaced are kept
};

// The start-up completeness check: when any result file of an existing
// subject is missing, the whole store is reset, once, keeping the files it
// replaces.
StoreCheck EnsureResultStore(const QString &folder, const ProductConfiguration &configuration);

// Whether a subject's result files read as the program writes them: the
// marks file with its six records of one field per paper, the four answer and
// mark files with a record for every paper, and the trend record. The first
// damage found comes back.
std::optional<DataError> CheckSubjectStore(const QString &folder,
                                           const ProductConfiguration &configuration, int subject);

// Every paper's record line of a per-paper result file (answers or marks
// per slot). A file lacking a record is refused: rewriting it from what was
// read would drop the records after the gap.
Result<QStringList> ReadAllPaperRecords(const QString &path, int paperCount);

// The six records of a marks file (FSE, SSE, LTM, CDD, FST, SST), read in
// one pass; each must hold one field per paper of the subject, so a record of
// any other length is refused as damage.
Result<std::array<QStringList, 6>> ReadMarkLists(const QString &path, int paperCount);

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

// Reads the summary of a subject. For a subject number 1 to 3 its topic and
// paper data come from the configuration; for any other number they are kept
// from `previous`. The marks file is the subject's, with the product code.
Result<SubjectSummary> ReadSubjectSummary(const QString &folder,
                                          const ProductConfiguration &configuration, int subject,
                                          const QString &productCode,
                                          const SubjectSummary &previous);

} // namespace quillmark
