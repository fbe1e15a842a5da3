#pragma once

// A teacher's own questions, taken at run time. Each bank is a folder in the
// source format (subject.txt and its topic files) kept in "banks/<name>" of
// the data folder; the one shown takes the third subject's place beside the
// built-in subjects. Its pages and tables are built by the same code as the
// built-in banks, into the cache folder under the fingerprint of its
// sources, so that a later start only finds them there.
//
// A bank is text from a stranger: its sources are bounded in size, its text
// is escaped into the pages, and its pictures are only those its directives
// draw.

#include "data/data_error.h"
#include "data/product_configuration.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quillmark {

QString TeacherBanksFolder(const QString &dataFolder);

// The source files of a bank: subject.txt and the topic files, named as the
// reader reads them (topic1.txt, topic2.txt, ... with no gap, one past the
// most a subject may have at the most). Any other file is no part of it.
QStringList TeacherBankSourceFiles(const QString &folder);

// The folder in the user's cache where built banks are kept.
QString TeacherBankCacheFolder();

// The banks kept, by name, in the order they are offered.
QStringList TeacherBankNames(const QString &dataFolder);

// The bank shown as the third subject: the one chosen last, else the first;
// empty when there is none.
QString ShownTeacherBank(const QString &dataFolder);
Status ShowTeacherBank(const QString &dataFolder, const QString &name);

struct TeacherSubject {
    QString name; // the bank's folder name
    QString heading;
    QStringList topicNames;
    int paperCount = 0;
    // Changes whenever a paper's pages, answers or marks change, and only then.
    QString papersStamp;
    QHash<int, QString> files; // resource number: the built file in the cache
};

// The bank in `bankFolder`, built or found in `cacheFolder`. A fault in its
// sources is a BadData error whose message names the file and line.
Result<TeacherSubject> OpenTeacherBank(const QString &bankFolder, const QString &cacheFolder);

// Puts the subject in the configuration's third place, its pages and tables
// served from its built files. False, and nothing changed, when the built-in bank
// has a third subject.
bool TakeTeacherSubject(ProductConfiguration &configuration, const TeacherSubject &subject);

// Every problem of a bank folder's sources, "file:line: reason": the first
// fault of each file. Empty when the bank is sound.
QStringList BankFolderProblems(const QString &folder);

struct AddedBank {
    QString name;
    QString heading;
    QStringList warnings; // questions of a GIFT file left out, "file:line: ..."
    QStringList changes;  // answers of a GIFT file made plain, "file:line: ..."
};

// The name a bank from `source` (a folder or a ".gift" file) is kept under.
QString BankNameFor(const QString &source);

// Whether bank `name` can become the subject in the teacher's place `place`
// of the configuration: not when the product has three subjects of its own,
// and needlessly when it is that subject already.
enum class BankShowing { NoPlace, ShownAlready, CanBeShown };
BankShowing WhetherBankCanBeShown(const Subject &place, const QString &name);

// Whether bank `name`, just added, becomes the subject at once: the first
// bank does, and new questions for the subject shown; others wait to be chosen.
bool AddedBankIsShownAtOnce(const Subject &place, const QString &name);

// Checks a bank folder or a GIFT file and keeps it as bank BankNameFor(source).
// A bank of that name is replaced only when `replace` says so, the old one
// moving to a kept-results folder first. A bank with faults is not kept: the
// error's message lists every problem.
Result<AddedBank> AddTeacherBank(const QString &dataFolder, const QString &source, bool replace,
                                 const QDateTime &when = QDateTime::currentDateTime());

// Takes the bank away: its folder moves into a new kept-results folder,
// which is the answer. The pupils' results of it are to follow it there
// (KeepEveryPupilsResultsOfBank).
Result<QString> RemoveTeacherBank(const QString &dataFolder, const QString &name,
                                  const QDateTime &when = QDateTime::currentDateTime());

} // namespace quillmark
