#pragma once

// A teacher's quiz: questions a teacher or parent adds at run time. Each is
// kept as a bank folder, in the source format the built-in bank is written
// in (subject.txt and its topic files), in "banks/<name>" of the data
// folder; the one shown takes the third subject's place beside the built-in
// subjects. Its pages and tables are built by the same code as the
// built-in banks, into the cache folder under the fingerprint of its
// sources, so that a later start only finds them there.
//
// A quiz is text from a stranger: its sources are bounded in size, its text
// is escaped into the pages, and its pictures are only those its directives
// draw.

#include "bank/bank_model.h"
#include "data/data_error.h"
#include "data/product_configuration.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmark {

QString TeacherQuizzesFolder(const QString &dataFolder);

// The source files of a quiz: subject.txt and the topic files, named as the
// reader reads them (topic1.txt, topic2.txt, ... with no gap, one past the
// most a subject may have at the most). Any other file is no part of it.
QStringList TeacherQuizSourceFiles(const QString &folder);

// The folder in the user's cache where built quizzes are kept.
QString TeacherQuizCacheFolder();

// The quizzes kept, by name, in the order they are offered.
QStringList TeacherQuizNames(const QString &dataFolder);

// The quiz shown as the third subject: the one chosen last, else the first;
// empty when there is none.
QString ShownTeacherQuiz(const QString &dataFolder);
Status ShowTeacherQuiz(const QString &dataFolder, const QString &name);

struct TeacherSubject {
    QString name; // the bank's folder name
    QString heading;
    QStringList topicNames;
    int paperCount = 0;
    // Changes whenever a paper's pages, answers or marks change, and only then.
    QString papersStamp;
    // One for each paper, in order: changes when the paper's answer boxes,
    // their types, expected answers or marks change, and only then.
    QStringList paperStamps;
    QHash<int, QString> files; // resource number: the built file in the cache
};

// The quiz in `quizFolder`, built or found in `cacheFolder`. A fault in its
// sources is a BadData error whose message names the file and line.
Result<TeacherSubject> OpenTeacherQuiz(const QString &quizFolder, const QString &cacheFolder);

// Puts the subject in the configuration's third place, its pages and tables
// served from its built files. False, and nothing changed, when the built-in bank
// has a third subject.
bool TakeTeacherSubject(ProductConfiguration &configuration, const TeacherSubject &subject);

// Every problem of a quiz folder's sources, "file:line: reason": the first
// fault of each file. Empty when the quiz is sound.
QStringList BankFolderProblems(const QString &folder);

struct AddedQuiz {
    QString name;
    QString heading;
    QStringList warnings; // questions of a GIFT file left out, "file:line: ..."
    QStringList changes;  // answers of a GIFT file made plain, "file:line: ..."
    QStringList faults;   // questions of a GIFT file that could not be read, "file:line: ..."
    // When it replaced a quiz of the same name: the papers whose answers
    // changed, which start afresh for every pupil ("Times Tables, paper 2").
    QStringList papersAfresh;
};

// A stamp of each paper of a quiz, in order, from what a pupil's results
// of it depend on: its answer boxes, with their types, expected answers and
// marks. The words on the pages are not in it.
QStringList PaperStamps(const bank::Subject &subject);

// The name offered for the subject a quiz from `source` becomes: the name
// the quiz of that name has already, so that adding it again keeps it; else
// a GIFT file's course ("Default for Class 3" names "Class 3"), a folder's
// own heading, or the file's name.
QString SuggestedSubjectName(const QString &dataFolder, const QString &source);

// Why `name` cannot name a subject (on its tab, its report card and the
// data files), in a sentence for the teacher; nullopt when it can.
std::optional<QString> WhySubjectNameRefused(const QString &name);

// The most letters a subject's name may have: as many as its tab shows.
inline constexpr int kMaxSubjectNameLength = 24;

// The name a quiz from `source` (a folder or a ".gift" file) is kept under.
QString QuizNameFor(const QString &source);

// Whether quiz `name` can become the subject in the teacher's place `place`
// of the configuration: not when the product has three subjects of its own,
// and needlessly when it is that subject already.
enum class QuizShowing { NoPlace, ShownAlready, CanBeShown };
QuizShowing WhetherQuizCanBeShown(const Subject &place, const QString &name);

// Whether quiz `name`, just added, becomes the subject at once: the first
// quiz does, and new questions for the subject shown; others wait to be chosen.
bool AddedQuizIsShownAtOnce(const Subject &place, const QString &name);

// Checks a quiz folder or a GIFT file and keeps it as quiz QuizNameFor(source),
// the subject it becomes named `heading` (empty: the name the quiz gives).
// A quiz of that name is replaced only when `replace` says so, the old one
// moving to a kept-results folder first. A quiz with faults is not kept: the
// error's message lists every problem.
Result<AddedQuiz> AddTeacherQuiz(const QString &dataFolder, const QString &source,
                                 const QString &heading, bool replace,
                                 const QDateTime &when = QDateTime::currentDateTime());

// Takes the quiz away: its folder moves into a new kept-results folder,
// which is the answer. The pupils' results of it are to follow it there
// (KeepEveryPupilsResultsOfQuiz).
Result<QString> RemoveTeacherQuiz(const QString &dataFolder, const QString &name,
                                  const QDateTime &when = QDateTime::currentDateTime());

} // namespace quillmark
