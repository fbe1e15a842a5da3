/*
 * Formats source faults as "file:line: reason" and counts what papers and subjects hold by walking
 * their pages, answers and topics. A thrown BankError keeps the same place and reason as the
 * BankFault it turns into, so thrown and returned faults read alike.
 */
#include "bank/bank_model.h"

#include <QDir>

namespace quillmark::bank {

BankError::BankError(const SourceLine &where, const QString &reason)
    : std::runtime_error(QStringLiteral("%1:%2: %3")
                             .arg(QDir::toNativeSeparators(where.file))
                             .arg(where.line)
                             .arg(reason)
                             .toStdString()),
      where(where), reason(reason)
{
}

BankFault BankError::fault() const
{
    // The thrown error carries nothing told, so the fault's told list is empty and everythingTold
    // falls back to this one line.
    return {where, reason, {}};
}

QString BankFault::text() const
{
    return QStringLiteral("%1:%2: %3")
        .arg(QDir::toNativeSeparators(where.file))
        .arg(where.line)
        .arg(reason);
}

int Paper::slotCount() const
{
    int slotTotal = 0;
    for (const Page &page : pages)
        slotTotal += int(page.answers.size());
    return slotTotal;
}

int Paper::totalMarks() const
{
    int marks = 0;
    for (const Page &page : pages) {
        for (const Answer &answer : page.answers)
            marks += answer.marks;
    }
    return marks;
}

int Subject::paperCount() const
{
    int count = 0;
    for (const Topic &topic : topics)
        count += int(topic.papers.size());
    return count;
}

QList<const Paper *> Subject::papers() const
{
    // The pointers point into the subject's own topics and papers, so they hold only while the
    // subject lives and its lists are not changed.
    QList<const Paper *> all;
    for (const Topic &topic : topics) {
        for (const Paper &paper : topic.papers)
            all << &paper;
    }
    return all;
}

QStringList BankFault::everythingTold() const
{
    return told.isEmpty() ? QStringList{text()} : told;
}

} // namespace quillmark::bank
