#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace quillmark {

// The longest answer a box keeps. No answer of these papers comes near it
// (the longest, a sentence put in order, is under a hundred letters), and
// with it a whole subject's answers stay well within what the result files
// are read back with.
inline constexpr int kLongestAnswer = 200;

// The text with the spaces (U+0020) around it removed; other characters stay.
QString TrimSpaces(const QString &text);

// A number typed by the pupil, spaces around it ignored. A point is always
// the decimal point, as the question pages write numbers; where the locale
// writes decimals with a comma, a comma is one too; failing both, the
// locale's own reading (with its thousands separators). Nothing else is a
// number.
std::optional<double> ReadTypedNumber(const QString &text, const QLocale &locale = QLocale());

// A number written in the answer key or a result file: decimal with a point
// (as the program writes them), else in the user's locale, else an English
// number word such as "Eighteen" or "Thirty-nine".
std::optional<double> ReadStoredNumber(const QString &text, const QLocale &locale = QLocale());

// What an answer box keeps of what the pupil types or pastes: curly quotes
// and dashes become plain ones, line breaks and tabs become spaces, and ">"
// (which separates the fields of the result files), other control characters
// and characters the 8-bit result files cannot hold are refused. So what is
// judged is exactly what is stored.
QString CleanTypedAnswer(const QString &typed);

// A stored mark as a screen reader says it: "right", "wrong", or nothing.
QString MarkInWords(const QString &mark);

// The right answer of a numbered choice with the choice's words, as shown
// ("2 – friend") and as said ("choice 2, friend"); the number alone where
// the words are not known.
QString ChoiceShown(const QString &number, const QString &words);
QString ChoiceSaid(const QString &number, const QString &words);

// What a screen reader says of a marked answer box: "Answer box a: 17,
// wrong, right answer 15". An empty answer is said as
// "no answer"; the right answer is said only where it is given.
QString MarkedBoxName(const QString &boxName, const QString &given, const QString &mark,
                      const QString &rightAnswer);

// An English number word or phrase from "zero" to "nine hundred and
// ninety-nine thousand ...": "Eighteen", "thirty-nine", "one hundred and five".
std::optional<int> ReadNumberWords(const QString &text);

} // namespace quillmark
