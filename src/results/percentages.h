#pragma once

// Percentages as the program computes, stores and shows them: rounded to one
// decimal place with halves going to the even neighbour, written in the
// shortest form ("100", "87.5", "6.2"). Files always hold a decimal point;
// the screen and the report card use the locale's decimal separator.

#include <QLocale>
#include <QString>

#include <optional>

namespace quillmark {

// score / total × 100 (divided first), rounded to one decimal place, half to
// even. total must not be 0.
double PercentageOf(double score, double total);

// The value rounded to tenths, half to even, as a count of tenths.
long long TenthsHalfEven(double value);

// "87.5", "100", "0": the form written to the result files.
QString StoredPercentageText(double value);

// The same in the locale's form ("87,5" with a comma locale), without "%".
QString ShownPercentageText(double value, const QLocale &locale = QLocale());

// A percentage as a screen reader says it, in whole numbers: "83 percent"
// for 82.6. Only 100 is said as 100 and only 0 as 0.
QString SpokenPercentage(double value);

// A percentage read back from a result file: with a decimal point, or with
// the locale's separator. Empty or unreadable text gives nothing.
std::optional<double> ReadPercentage(const QString &text, const QLocale &locale = QLocale());

} // namespace quillmark
