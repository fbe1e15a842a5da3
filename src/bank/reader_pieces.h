#pragma once

// The pieces the bank's readers share: the source format's reader and the
// GIFT converter. Each throws a BankError at the first fault, which the
// reader's own functions (bank_reader.h, gift_import.h) return as a
// BankFault.

#include "bank/bank_model.h"

namespace quillmark::bank {

// The text of a source file, read whole. A file larger than `maxBytes` is
// refused before it is read, with the reason given.
QString ReadSourceText(const QString &path, qint64 maxBytes, const QString &whyTooLarge);

// Refuses text that cannot be a field of the program's data files (a name
// or an expected answer): a separator or key mark, a line break or other
// control character, something invisible, or a character the 8-bit files
// cannot store. `what` starts the message: "An expected answer".
void CheckField(const QString &text, const QString &what, const SourceLine &where);

// A whole number of the sources; a fault naming `what` otherwise.
int ReadWholeNumber(const QString &text, const QString &what, const SourceLine &where);

// A picture line's arguments ("clock 8:30", "graph Pets; key 2; Cats 4; ...").
Picture ReadPicture(const QString &arguments, const SourceLine &where);

// The value an expected answer such as "{clock}" or "{graph Cats - Dogs}"
// takes from the page's pictures.
QString PictureAnswer(const QList<Picture> &pictures, const QString &reference,
                      const SourceLine &where);

} // namespace quillmark::bank
