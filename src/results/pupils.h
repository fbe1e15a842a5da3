#pragma once

// The pupils who share the program on one computer account. Each has a name
// and a folder of their own, "pupils/pupil-N" inside the data folder, which
// holds what one pupil's data folder held before: result files, kept results
// and working files. The list is "pupils.txt" in the data folder, one line per
// pupil, "pupil-N", a tab and the name, in UTF-8. The folder's name is never
// the typed name, so any name a child may have is safe.

#include "data/data_error.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmark {

struct Pupil {
    QString id; // the folder's name, "pupil-1"
    QString name;

    bool operator==(const Pupil &other) const = default;
};

QString PupilFolder(const QString &dataFolder, const QString &id);
// The folder that holds every pupil's folder.
QString PupilsFolder(const QString &dataFolder);

// The pupils, in the order they were added. Before the program kept several
// pupils, one pupil's files lay in the data folder itself: the first call
// moves them, by renames within the data folder, into the folder of a first
// pupil named `firstName`, byte for byte. A move cut short (the program
// killed) is finished by the next call, before anything reads the files, so
// the program only ever finds them in one place or the other.
//
// A lost or damaged list is made again from the pupils' folders, none left
// out. What the family should be told then goes into `notices`, one message
// each: names the list had lost, and pupils listed whose folder is gone.
// An empty data folder is refused, never taken for the current one.
Result<QList<Pupil>> SettlePupils(const QString &dataFolder, const QString &firstName,
                                  QStringList *notices = nullptr);

// The most letters a pupil's name may have.
inline constexpr int kMaxPupilNameLength = 40;

// The first pupil's name on a new computer account: the account's full name,
// unless it is a system's ("root"), else "Pupil 1". Offered to the pupil at
// the first start, and taken when a list is made without asking.
QString FirstPupilName();

// True at the account's very first start, when the first pupil is asked for
// their name: no pupils yet, and no results of one pupil from an older
// version, which become the first pupil's as they always have.
bool NoPupilYet(const QString &dataFolder);

// Why a name cannot be a pupil's (empty, too long, a control character, or
// another pupil's already, in any case), or nullopt when it can. `except` is
// the pupil being renamed.
std::optional<QString> WhyNameRefused(const QString &name, const QList<Pupil> &pupils,
                                      const QString &except = {});

// Adds a pupil with a folder of their own, after the others. The name is
// checked with WhyNameRefused.
Result<Pupil> AddPupil(const QString &dataFolder, const QString &name);

// Gives the pupil another name; their folder and results stay as they are.
Status RenamePupil(const QString &dataFolder, const QString &id, const QString &name);

// Takes the pupil off the list. Their folder is not deleted: it moves, whole,
// into a new kept-results folder of the data folder
// ("previous-results/2026-12-13 07.40/pupil-2"), with a note of their name;
// the answer is that folder. The last pupil cannot be removed.
Result<QString> RemovePupil(const QString &dataFolder, const QString &id,
                            const QDateTime &when = QDateTime::currentDateTime());

// For tests of a move cut short: SettlePupils stops after the given number of
// renames, as a kill would leave it; nullopt lets it run to the end.
void StopSettlingAfter(std::optional<int> renames);

} // namespace quillmark
