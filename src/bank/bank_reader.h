#pragma once

// Reads the bank's source files (see docs/question-bank-format.md) and checks
// everything that would make a page wrong or the tables disagree. The first
// fault found stops the reading with a BankError.

#include "bank/bank_model.h"

namespace quillmark::bank {

// The whole bank under a folder: product.txt and one folder per subject.
Bank ReadBank(const QString &folder);

// The most a source file may hold (every topic of the product's bank holds
// less than a tenth of it).
inline constexpr qint64 kMaxSourceFileBytes = 256 * 1024;

// The text of a source file, read whole. A file larger than `maxBytes` is
// refused before it is read, with the reason given.
QString ReadSourceText(const QString &path, qint64 maxBytes, const QString &whyTooLarge);

// The lines of a source file's text, with LF or CR LF line ends.
QStringList SourceLines(const QString &text);

// One subject's folder on its own: subject.txt and its topic files, as a
// teacher's bank is kept.
Subject ReadSubjectFolder(const QString &folder);

// The most options a page shows ("option" lines): as many as fit beside a
// question on the smallest screen.
inline constexpr int kMaxOptions = 6;

// Throws when the text cannot be a field of the program's data files (a
// name or an expected answer): a separator or key mark, a line break or
// other control character, something invisible, or a character the 8-bit
// files cannot store. `what` starts the message: "An expected answer".
void CheckField(const QString &text, const QString &what, const SourceLine &where);

// One topic file.
Topic ReadTopicFile(const QString &path);

// One topic from text, as if read from the named file.
Topic ReadTopicText(const QString &text, const QString &fileName);

// A whole number of the sources; a BankError naming `what` otherwise.
int ReadWholeNumber(const QString &text, const QString &what, const SourceLine &where);

// A picture line's arguments ("clock 8:30", "graph Pets; key 2; Cats 4; ...").
Picture ReadPicture(const QString &arguments, const SourceLine &where);

// The value an expected answer such as "{clock}" or "{graph Cats - Dogs}"
// takes from the page's pictures.
QString PictureAnswer(const QList<Picture> &pictures, const QString &reference,
                      const SourceLine &where);

} // namespace quillmark::bank
