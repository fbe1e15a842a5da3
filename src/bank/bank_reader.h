#pragma once

// Reads the bank's source files (see docs/question-bank-format.md) and checks
// everything that would make a page wrong or the tables disagree. The first
// fault found stops the reading and is returned with its file and line.

#include "bank/bank_model.h"

namespace quillmark::bank {

// The whole bank under a folder: product.txt and one folder per subject.
BankResult<Bank> ReadBank(const QString &folder);

// One subject's folder on its own: subject.txt and its topic files, as a
// teacher's bank is kept.
BankResult<Subject> ReadSubjectFolder(const QString &folder);

// One topic file.
BankResult<Topic> ReadTopicFile(const QString &path);

// One topic from text, as if read from the named file.
BankResult<Topic> ReadTopicText(const QString &text, const QString &fileName);

// The most a source file may hold (every topic of the product's bank holds
// less than a tenth of it).
inline constexpr qint64 kMaxSourceFileBytes = 256 * 1024;

// The most options a page shows ("option" lines): as many as fit beside a
// question on the smallest screen.
inline constexpr int kMaxOptions = 6;

// The lines of a source file's text, with LF or CR LF line ends.
QStringList SourceLines(const QString &text);

} // namespace quillmark::bank
