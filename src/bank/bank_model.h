#pragma once

// The question bank as the builder reads it from its source files.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace quillmark::bank {

// Where a source line is, for messages.
struct SourceLine {
    QString file;
    int line = 0;
};

// A fault in the sources: the build stops with the file, line and reason.
class BankError : public std::runtime_error
{
public:
    BankError(const SourceLine &where, const QString &reason);
    SourceLine where;
    QString reason;
    QString text() const; // "file:line: reason"
};

struct Picture {
    QString kind;                    // clock, ruler, scales, coins, objects, groups, graph, blocks
    int hours = 0, minutes = 0;      // clock
    int amount = 0;                  // ruler length, scales reading, object count
    QString unit;                    // scales: "g" or "kg"; ruler: the object
    QList<int> coinsInPence;         // coins
    int groups = 0, each = 0;        // groups
    QString thing;                   // objects, groups
    QString title;                   // graph, blocks
    int key = 1;                     // graph
    QList<QPair<QString, int>> rows; // graph, blocks
    SourceLine where;
};

struct Element {
    enum class Kind { Text, Note, Ask, Option, Words, Jumble, Picture };
    Kind kind = Kind::Text;
    QString text;      // as written (inline markup not yet applied)
    QStringList items; // words, jumble
    int pictureIndex = -1;
    SourceLine where;
};

struct Answer {
    QString type;
    int marks = 1;
    QString expected; // after pictures have been read: the text of the key
    SourceLine where;
};

struct Page {
    QList<Element> elements;
    QList<Picture> pictures;
    QList<Answer> answers;
    int questionId = 0;
    SourceLine where;
};

struct Paper {
    QList<Page> pages;
    SourceLine where;
    int slotCount() const;
    int totalMarks() const;
};

struct Topic {
    QString name;
    QList<Paper> papers;
    SourceLine where;
};

struct Subject {
    int number = 0;
    QString heading;
    int firstPage = 0;
    QList<Topic> topics;
    SourceLine where;
    int paperCount() const;
    QList<const Paper *> papers() const;
};

struct Bank {
    QString productName;
    QString webAddress; // the maker's page, or empty
    QString productCode;
    QList<Subject> subjects; // in subject number order
};

} // namespace quillmark::bank
