#pragma once

// What the builder makes of a bank: every numbered resource the program
// carries, and the figures of the `stats` command.

#include "bank/bank_model.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace quillmark::bank {

// Part of every built teacher's bank's fingerprint: raised whenever the
// pages or tables the builder writes change, so that banks built before are
// built again. A test holds the builder's output for each edition.
inline constexpr const char *kBuilderEdition = "quillmark-pages-4";

struct Resource {
    QByteArray bytes;
    QString extension; // "txt" or "mht"
};

// Configuration 30000, the four content tables and six result-file templates
// of every subject, and one question page per page number.
QMap<int, Resource> BankResources(const Bank &bank);

// The same for one subject, without the configuration: what the program
// builds of a teacher's bank when it takes it.
QMap<int, Resource> SubjectResources(const Subject &subject);

// Writes the resources into an emptied folder as <number>.<extension>, with a
// resource collection file "bank.qrc" that files them under ":/custom/".
BankStatus WriteResources(const QMap<int, Resource> &resources, const QString &folder);

// Per subject: papers, pages, answers per paper, answers of each type, and
// one line per paper with its pages, answers and marks.
QString BankStats(const Bank &bank);

} // namespace quillmark::bank
