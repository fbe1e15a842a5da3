#pragma once

// Reads the bank's source files (see docs/question-bank-format.md) and checks
// everything that would make a page wrong or the tables disagree. The first
// fault found stops the reading with a BankError.

#include "bank_model.h"

namespace quillmark::bank {

// The whole bank under a folder: product.txt and one folder per subject.
Bank ReadBank(const QString &folder);

// One topic file.
Topic ReadTopicFile(const QString &path);

// One topic from text, as if read from the named file.
Topic ReadTopicText(const QString &text, const QString &fileName);

// A picture line's arguments ("clock 8:30", "graph Pets; key 2; Cats 4; ...").
Picture ReadPicture(const QString &arguments, const SourceLine &where);

// The value an expected answer such as "{clock}" or "{graph Cats - Dogs}"
// takes from the page's pictures.
QString PictureAnswer(const QList<Picture> &pictures, const QString &reference,
                      const SourceLine &where);

} // namespace quillmark::bank
