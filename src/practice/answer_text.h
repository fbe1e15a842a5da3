#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace quillmark {

// The text with the spaces (U+0020) around it removed; other characters stay.
QString TrimSpaces(const QString &text);

// A number typed by the pupil: a decimal number in the given locale, or with
// a decimal point as the question pages write them, spaces around it
// ignored. Nothing else is a number.
std::optional<double> ReadTypedNumber(const QString &text, const QLocale &locale = QLocale());

// A number written in the answer key or a result file: decimal with a point
// (as the program writes them), else in the user's locale, else an English
// number word such as "Eighteen" or "Thirty-nine".
std::optional<double> ReadStoredNumber(const QString &text, const QLocale &locale = QLocale());

// An English number word or phrase from "zero" to "nine hundred and
// ninety-nine thousand ...": "Eighteen", "thirty-nine", "one hundred and five".
std::optional<int> ReadNumberWords(const QString &text);

} // namespace quillmark
