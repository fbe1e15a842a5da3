#pragma once

// The product configuration: which subjects exist, their headings, topic and
// paper counts and topic names. Read from built-in resource 30000 at every
// start; nothing of it is compiled into the logic.

#include "data/data_error.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace quillmark {

inline constexpr int kMaxSubjects = 3;
inline constexpr int kMaxTopics = 10;
inline constexpr int kMaxPapers = 50;
inline constexpr int kPapersPerTopic = 5;
// Paper i of a subject (1-based) is known in the files by the number 100 + i.
inline constexpr int kPaperNumberBase = 100;
// The subject place a teacher's quiz takes.
inline constexpr int kTeacherSubject = 3;

struct Subject {
    QString heading; // empty: the subject does not exist
    int topicCount = 0;
    int paperCount = 0;
    QStringList topicNames = QStringList(kMaxTopics); // entries past topicCount empty
    // A teacher's quiz in this place: its name, the stamp of its papers that
    // the pupil's results are written for, and a stamp of each paper (what
    // it asks to be answered and how it is marked), in the papers' order.
    // Empty for a built-in subject.
    QString quizName;
    QString papersStamp;
    QStringList paperStamps;

    bool exists() const { return !heading.isEmpty(); }
};

struct ProductConfiguration {
    QString productName;
    QString productCode;
    QString webAddress; // the maker's page, "host/path", or empty when the product names none
    // The files a teacher's quiz in the third place serves its pages and
    // tables from, by resource number; empty when there is none.
    QHash<int, QString> servedFiles;
    std::array<Subject, kMaxSubjects> subjects;

    // Subject s, 1-based.
    const Subject &subject(int s) const { return subjects.at(std::size_t(s - 1)); }
    Subject &subject(int s) { return subjects.at(std::size_t(s - 1)); }

    // The numbers of the existing subjects, ascending.
    QList<int> existingSubjects() const;
};

// Reads a configuration file on disk, whole and once. Subject records are
// read only for subjects whose heading is not empty. Counts out of range or
// too few topic names are reported.
Result<ProductConfiguration> ReadProductConfiguration(const QString &path);

// The built-in configuration, resource 30000, parsed where it lies in the
// program, by the same rules: loading it writes nothing, so it cannot fail
// for a full disk or a folder that allows no changes.
Result<ProductConfiguration> LoadProductConfiguration();

// Index of topic t's first paper (topics and papers 1-based): 5(t - 1) + 1.
int TopicFirstPaper(int topic);
// The topic whose first paper is at `paperIndex`; nullopt for any other paper.
std::optional<int> TopicStartingAt(int paperIndex);

// The key of the paper at index i within its subject: 100 + i as text.
QString PaperId(int paperIndex);

// The paper at index i as the pupil knows it: "Times Tables, paper 2".
QString PaperName(const Subject &subject, int paperIndex);

} // namespace quillmark
