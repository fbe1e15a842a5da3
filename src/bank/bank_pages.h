#pragma once

// Question pages as the pupil sees them: friendly HTML with the page's
// pictures, packed as a single-file web archive (MHT, CR LF line ends).

#include "bank/bank_model.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

namespace quillmark::bank {

// The page's HTML; pictures are referenced as "cid:picture<n>@quillmark".
QString PageHtml(const Page &page);

// The whole archive: one quoted-printable HTML part, or a multipart/related
// archive with the pictures as base64 SVG parts when the page has pictures.
QByteArray PageArchive(const Page &page);

// Inline markup of page text: **bold**, ___ lines and {a} blanks; a
// backslash before {, }, *, _ or \ prints the sign itself.
QString InlineHtml(const QString &text);

// The same text as it is spoken: bold as plain words, a line as "blank", a
// blank as "gap c" followed by its hint ("gap c, was or were,"), and the
// minus signs of the page.
QString InlinePlain(const QString &text);

// "{a}", the blank of answer (a), with the hint in brackets that may follow
// it: "{c} (was / were)". The letter is captured first, the hint third.
const QRegularExpression &BlankMarkup();

// What a page of numbered choices asks, under them: a young pupil may
// otherwise type the word chosen rather than its number.
QString ChoiceInstruction();

// Quoted-printable encoding (RFC 2045) with CR LF line ends.
QByteArray QuotedPrintable(const QByteArray &bytes);

} // namespace quillmark::bank
