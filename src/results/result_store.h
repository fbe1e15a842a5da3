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

struct ResetOutcome {
    QList<DataError> failures; // empty when every file was replaced
    QString keptIn;            // where the replaced files are kept; empty when none
};

// Replaces the result files of the given subjects by their templates: every
// one of them, or, when any cannot be replaced, none (the store is left as it
// was). Whatever stood in their places (a file, or a folder or anything else
// in the way) is moved to a new kept-results folder first, so a parent can
// put it back.
ResetOutcome ResetSubjects(const QString &folder, const ProductConfiguration &configuration,
                           const QList<int> &subjects,
                           const QDateTime &when = QDateTime::currentDateTime());

// Erasing all results: every result file of every existing subject from its
// template, all or none, the erased files kept as a reset keeps them.
ResetOutcome ResetResultStore(const QString &folder, const ProductConfiguration &configuration,
                              const QDateTime &when = QDateTime::currentDateTime());

// A reset that a killed run left half done is finished when every new file
// was in place, and undone otherwise, so the kept folder it names holds all
// that was replaced. Files that an erase of an older version of the program
// left in "erasing-results" are kept like any others.
void RecoverInterruptedReset(const QString &folder,
                             const QDateTime &when = QDateTime::currentDateTime());

// What mending a subject's missing files did.
enum class Mended {
    Nothing,        // every file was there
    TrendRestarted, // only the trend was missing: it starts again, the marks are kept
    StartedAfresh,  // a file that holds results was missing: the subject starts afresh
};

struct SubjectMend {
    Mended done = Mended::Nothing;
    QList<DataError> failures; // what could not be done; the files are as they were
    QString keptIn;            // where the files replaced are kept; empty when none
};

// Puts back the subject's missing result files. Nothing outside the subject
// is touched; a subject with all its files is not touched either.
SubjectMend MendMissingFiles(const QString &folder, const ProductConfiguration &configuration,
                             int subject, const QDateTime &when = QDateTime::currentDateTime());

// When the subject's papers are not those the results were written for: a
// version of the program whose bank has more or fewer papers in the subject
// than the one that wrote them, or papers of a teacher's quiz that changed
// (`changedPapers`, by position from 1). Every other paper's results are kept
// under its key (101, 102, ...); new papers, changed ones and those whose
// number of answer boxes differs start empty; and the files as they were are
// copied to a kept-results folder first, so that nothing is lost.
struct PapersFollowing {
    int storedPapers = 0;     // papers the results were written for; 0 when nothing changed
    QList<int> startedAfresh; // positions of the papers that were there and start empty
    QString keptIn;
    QList<DataError> failures; // the files are as they were
};
PapersFollowing FollowPapers(const QString &folder, const ProductConfiguration &configuration,
                             int subject, const QList<int> &changedPapers = {},
                             const QDateTime &when = QDateTime::currentDateTime());

// Whether a subject's result files read as the program writes them: the
// marks file with its six records of one field per paper, the four answer and
// mark files with a record for every paper of as many fields as the paper has
// answer boxes, and the trend record. The first damage found comes back.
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
    // Papers whose first attempt holds saved answers not marked yet.
    QList<bool> inProgress = QList<bool>(kMaxPapers);
};

// Which of a subject's papers are in progress: entry i, for the paper at
// position i + 1, is true when its first-attempt answers record holds an
// answer while its "FST" is not "1". Saving a paper keeps its answers there
// (and its time so far in "LTM"); marking it ends the progress.
Result<QList<bool>> ReadPapersInProgress(const QString &folder, int subject,
                                         const QString &productCode, int paperCount);

// Reads the summary of a subject. For a subject number 1 to 3 its topic and
// paper data come from the configuration; for any other number they are kept
// from `previous`. The marks file is the subject's, with the product code.
Result<SubjectSummary> ReadSubjectSummary(const QString &folder,
                                          const ProductConfiguration &configuration, int subject,
                                          const QString &productCode,
                                          const SubjectSummary &previous);

} // namespace quillmark
