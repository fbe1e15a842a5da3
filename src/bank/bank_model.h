#pragma once

// The question bank as the builder reads it from its source files.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "data/data_error.h"

#include <stdexcept>

namespace quillmark::bank {

// Where a source line is, for messages.
struct SourceLine {
    QString file;
    int line = 0;
};

// A fault in the sources, as the bank's functions report it: the file, line
// and reason; for a GIFT file, also everything told about it (every fault
// and warning by its line, in the file's order).
struct BankFault {
    SourceLine where;
    QString reason;
    QStringList told;
    QString text() const; // "file:line: reason"
    // What to show the teacher: everything told, or else the fault itself.
    QStringList everythingTold() const;
};

template <typename T> using BankResult = Result<T, BankFault>;
using BankStatus = BankResult<std::monostate>;

// Inside the readers, a fault found deep in a page unwinds to the function
// the caller called with this exception, which turns it into a BankFault
// (see Caught below): it never reaches a caller of the bank's functions.
class BankError : public std::runtime_error
{
public:
    BankError(const SourceLine &where, const QString &reason);
    SourceLine where;
    QString reason;
    BankFault fault() const;
};

// The value `read` returns, or the fault it threw.
template <typename Read> auto Caught(Read read) -> BankResult<decltype(read())>
{
    try {
        return read();
    } catch (const BankError &error) {
        return error.fault();
    }
}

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
