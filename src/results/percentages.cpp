#include "results/percentages.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace quillmark {

namespace {

QString TenthsText(long long tenths, const QString &decimalPoint)
{
    const bool negative = tenths < 0;
    const long long magnitude = negative ? -tenths : tenths;
    QString text = QString::number(magnitude / 10);
    if (magnitude % 10 != 0)
        text += decimalPoint + QString::number(magnitude % 10);
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace

long long TenthsHalfEven(double value)
{
    // nearbyint rounds halves to even in the default rounding mode; make sure
    // that mode is the one in force.
    const int savedMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double tenths = std::nearbyint(value * 10.0);
    std::fesetround(savedMode);
    return static_cast<long long>(tenths);
}

double PercentageOf(double score, double total)
{
    return double(TenthsHalfEven(score / total * 100.0)) / 10.0;
}

QString StoredPercentageText(double value)
{
    return TenthsText(TenthsHalfEven(value), QStringLiteral("."));
}

QString ShownPercentageText(double value, const QLocale &locale)
{
    return TenthsText(TenthsHalfEven(value), locale.decimalPoint());
}

QString SpokenPercentage(double value)
{
    // A paper just short of full marks is not heard as full marks, nor one
    // just above nothing as nothing.
    long long whole = std::llround(value);
    if (value < 100)
        whole = std::min(whole, 99LL);
    if (value > 0)
        whole = std::max(whole, 1LL);
    return QStringLiteral("%1 percent").arg(whole);
}

std::optional<double> ReadPercentage(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = locale.toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace quillmark
