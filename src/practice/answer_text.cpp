/*
 * Turns a pupil's typing and stored key or result text into numbers, cleaned answer text and
 * screen-reader phrases. ReadStoredNumber tries four readings in turn and stops at the first that
 * succeeds: the C locale, ReadTypedNumber's three readings, then ReadNumberWords. CleanTypedAnswer
 * filters characters one by one. MarkInWords and ChoiceSaid build the parts that MarkedBoxName
 * joins into one spoken line.
 */
#include "practice/answer_text.h"

#include "data/keyed_record_file.h"
#include "practice/answer_checking.h"

#include <QHash>
#include <QRegularExpression>

namespace quillmark {

namespace {

// Built once, on the first call. ReadNumberWords adds these values together, so "thirty-nine"
// gives 30 + 9 = 39.
const QHash<QString, int> &SmallNumberWords()
{
    static const QHash<QString, int> words = {
        {"zero", 0},     {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},
        {"five", 5},     {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},
        {"ten", 10},     {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14},
        {"fifteen", 15}, {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19},
        {"twenty", 20},  {"thirty", 30},  {"forty", 40},     {"fifty", 50},    {"sixty", 60},
        {"seventy", 70}, {"eighty", 80},  {"ninety", 90},
    };
    return words;
}

} // namespace

QString TrimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only U+0020 is stripped: a tab or line break at either end stays.
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

std::optional<double> ReadTypedNumber(const QString &text, const QLocale &locale)
{
    const QString trimmed = TrimSpaces(text);
    // The pages write amounts and times with a point ("2.50", "8.30"), so a
    // point is a decimal point in every locale: "2.500" is two and a half,
    // never two thousand five hundred.
    QLocale pages = QLocale::c();
    // Rejecting group separators makes "1,000" fail here, so it reaches the locale's own reading
    // below instead.
    pages.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = pages.toDouble(trimmed, &ok);
    // Where the locale writes decimals with a comma, "2,5" is two and a half
    // as well.
    if (!ok && locale.decimalPoint() != QLatin1String(".")) {
        QString pointed = trimmed;
        // In a comma-decimal locale "2,5" becomes "2.5", read as 2.5; "1,000" there likewise
        // becomes "1.000", which is 1.
        pointed.replace(locale.decimalPoint(), QLatin1String("."));
        value = pages.toDouble(pointed, &ok);
    }
    // Anything else as the locale reads it ("1,000" where a comma groups
    // thousands).
    if (!ok)
        value = locale.toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> ReadStoredNumber(const QString &text, const QLocale &locale)
{
    const QString trimmed = TrimSpaces(text);
    bool ok = false;
    // Unlike ReadTypedNumber's first reading, this one does not reject group separators, so a
    // well-placed "1,000" already reads as 1000 here.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (ok)
        return value;
    if (auto typed = ReadTypedNumber(trimmed, locale))
        return typed;
    if (auto words = ReadNumberWords(trimmed))
        return double(*words);
    return std::nullopt;
}

QString CleanTypedAnswer(const QString &typed)
{
    QString text = typed;
    text.remove(QLatin1Char('>'));
    text = MakeFieldSafe(text); // plain quotes and dashes, line breaks as spaces
    QString kept;
    kept.reserve(text.size());
    // Keeps only U+0020–U+007E and U+00A0–U+00FF, with a tab turned into a space. For example "é"
    // (U+00E9) stays, while "€" (U+20AC) and a newline left after MakeFieldSafe are dropped.
    for (const QChar c : std::as_const(text)) {
        const char16_t code = c.unicode();
        if (c == u'\t')
            kept += u' ';
        else if (code >= 0x20 && code != 0x7F && (code < 0x80 || code >= 0xA0) && code <= 0xFF)
            kept += c;
    }
    return kept;
}

QString MarkInWords(const QString &mark)
{
    if (mark == MarkRight)
        return QStringLiteral("right");
    if (mark == MarkWrong)
        return QStringLiteral("wrong");
    return QString();
}

QString ChoiceShown(const QString &number, const QString &words)
{
    // "2" with "friend" gives "2 – friend", with an en dash between them.
    return words.isEmpty() ? number : QStringLiteral("%1 \u2013 %2").arg(number, words);
}

QString ChoiceSaid(const QString &number, const QString &words)
{
    return words.isEmpty() ? number : QStringLiteral("choice %1, %2").arg(number, words);
}

QString MarkedBoxName(const QString &boxName, const QString &given, const QString &mark,
                      const QString &rightAnswer)
{
    // Only the emptiness test uses the trimmed answer; a non-empty answer is spoken with its
    // spaces as typed.
    QStringList parts{TrimSpaces(given).isEmpty() ? QStringLiteral("no answer") : given};
    if (const QString said = MarkInWords(mark); !said.isEmpty())
        parts << said;
    if (!rightAnswer.isEmpty())
        parts << QStringLiteral("right answer %1").arg(rightAnswer);
    return QStringLiteral("%1: %2").arg(boxName, parts.join(QStringLiteral(", ")));
}

std::optional<int> ReadNumberWords(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s-]+"));
    const QStringList tokens = text.toLower().split(separators, Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return std::nullopt;
    int total = 0;
    int current = 0;
    bool sawNumber = false;
    for (const QString &token : tokens) {
        // "and" counts only after a number word, so a phrase that begins with "and" is refused.
        if (token == QLatin1String("and") && sawNumber)
            continue;
        // Only a units value from 1 to 9 can be multiplied by a hundred. "one hundred and five"
        // gives 1 × 100, then + 5 = 105; "twenty hundred" is refused.
        if (token == QLatin1String("hundred") && sawNumber && current > 0 && current < 10) {
            current *= 100;
        } else if (token == QLatin1String("thousand") && sawNumber && current > 0) {
            total += current * 1000;
            current = 0;
        } else if (SmallNumberWords().contains(token)) {
            current += SmallNumberWords().value(token);
            sawNumber = true;
        } else {
            return std::nullopt;
        }
    }
    return sawNumber ? std::optional<int>(total + current) : std::nullopt;
}

} // namespace quillmark
