#pragma once

// Turns a quiz written in GIFT, the plain-text quiz format of the big
// learning platforms, into a bank folder in the program's own source format
// (docs/question-bank-format.md): subject.txt and one topic file per category.
//
// What a practice paper cannot mark by itself (matching, essays,
// descriptions, number ranges, partial credit) is left out with a warning
// naming its line; so is a question with a fault in its syntax. Only a file
// with too little left to make a subject is refused.

#include "bank/bank_model.h"

#include <QString>
#include <QStringList>

namespace quillmark::bank {

// The most a GIFT file may hold: more than four hundred questions a topic
// for ten topics would not fit in less.
inline constexpr qint64 kMaxGiftFileBytes = 1024 * 1024;

struct GiftConversion {
    QString heading;
    QStringList topicFiles; // the text of topic1.txt, topic2.txt, ...
    QStringList warnings;   // "FILE:LINE: ...; left out", in the file's order
    QStringList faults;     // questions that cannot be read, "FILE:LINE: ...; left out"
    QStringList changes;    // "FILE:LINE: ..." where an answer was made plain

    QString subjectFile() const;
};

// The quiz in `text`, read as if from the file named `fileName` (for
// messages), becomes the subject `heading`. A question with a fault in its
// syntax is left out, named by its line in `faults`, and the others are
// converted. A file that as a whole cannot be a subject (too few questions
// left, a broken category) returns why, and its `told` lists every fault
// and warning by its line, in the file's order, that reason last.
BankResult<GiftConversion> ConvertGift(const QString &text, const QString &fileName,
                                       const QString &heading);

// The course a quiz exported from a learning platform comes from, as its
// first category names it ("$CATEGORY: $course$/top/Default for Class 3/..."
// names "Class 3"); empty when it names none.
QString GiftCourseName(const QString &text);

// The same for a file; an empty heading takes the file's name without its
// extension.
BankResult<GiftConversion> ConvertGiftFile(const QString &path, const QString &heading = {});

// Writes the bank folder: made when missing, its earlier files replaced when
// it holds a bank already; any other folder with something in it is refused.
BankStatus WriteBankFolder(const GiftConversion &conversion, const QString &folder);

} // namespace quillmark::bank
