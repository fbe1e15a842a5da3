/*
 * Turns the lines of a page into text for a speech engine: fractions become words, clock times do
 * too on pages about the time, arithmetic signs and gaps are spelled out, and lines are joined
 * with a stop between them. ReadAloudText and PartReadAloud choose which lines are read when a
 * page has several answer boxes. Both go through LinesRead, which decides once per page whether
 * times are read as times and passes the kept lines through Joined to WordsForSpeaking.
 */
#include "bank/speech_words.h"

#include <QRegularExpression>

#include <array>
#include <functional>
#include <utility>

namespace quillmark {

namespace {

// Whether a page is about the time of day, so that its "8.30" is one.
bool AboutTheTime(const SpokenPage &page)
{
    // Any line of the page counts, so one "half past" anywhere makes every "8.30" on that page a
    // time.
    static const QRegularExpression time(
        QStringLiteral("\\b(time|times of day|clock|o'clock|half past|quarter (past|to)|"
                       "minutes? (past|to)|a\\.m\\.|p\\.m\\.)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    for (const SpokenLine &line : page.lines) {
        if (line.text.contains(time))
            return true;
    }
    return false;
}

bool AnotherBoxesPart(const SpokenLine &line, int box)
{
    // Only a "Part ..." line tied to boxes other than `box` counts; a line with no boxes, or one
    // not starting with "Part ", belongs to every box.
    return line.text.startsWith(QLatin1String("Part ")) && !line.boxes.isEmpty() &&
           !line.boxes.contains(box);
}

QString Joined(const QList<SpokenLine> &lines, bool timesOfDay)
{
    QStringList said;
    for (const SpokenLine &line : lines) {
        QString words = WordsForSpeaking(line.text, timesOfDay);
        // A pause between lines: each ends with a stop.
        if (!words.isEmpty() && !QStringLiteral(".!?:").contains(words.back()))
            words += u'.';
        said << words;
    }
    // A line that speaks as nothing stays empty and is dropped here, so the join leaves no double
    // space.
    said.removeAll(QString());
    return said.join(u' ');
}

// "3" of "3/7" stays a number, "7" becomes "sevenths".
QString DenominatorWord(int denominator, bool one)
{
    static const std::array<std::pair<int, const char *>, 13> names{{{2, "half"},
                                                                     {3, "third"},
                                                                     {4, "quarter"},
                                                                     {5, "fifth"},
                                                                     {6, "sixth"},
                                                                     {7, "seventh"},
                                                                     {8, "eighth"},
                                                                     {9, "ninth"},
                                                                     {10, "tenth"},
                                                                     {11, "eleventh"},
                                                                     {12, "twelfth"},
                                                                     {20, "twentieth"},
                                                                     {100, "hundredth"}}};
    for (const auto &[number, name] : names) {
        if (number != denominator)
            continue;
        const QString word = QString::fromLatin1(name);
        if (one)
            return word;
        // The plural adds "s" except for 2: "3/4" gives "quarters", "1/4" gives "quarter" and
        // "3/2" gives "halves". A denominator missing from the table, such as 13, gives an empty
        // word.
        return denominator == 2 ? QStringLiteral("halves") : word + u's';
    }
    return QString();
}

QString FractionsInWords(const QString &text)
{
    QString plain = text;
    static const std::array<std::pair<char16_t, const char *>, 6> vulgar{{{u'\u00bd', "1/2"},
                                                                          {u'\u00bc', "1/4"},
                                                                          {u'\u00be', "3/4"},
                                                                          {u'\u2153', "1/3"},
                                                                          {u'\u2154', "2/3"},
                                                                          {u'\u215b', "1/8"}}};
    static const QRegularExpression glued(
        QStringLiteral("(\\d)([\u00bd\u00bc\u00be\u2153\u2154\u215b])"));
    // A digit glued to a vulgar fraction gets a space first, so "2½" becomes "2 1/2" and is read
    // as a mixed number, not as "21/2".
    plain.replace(glued, QStringLiteral("\\1 \\2"));
    for (const auto &[sign, fraction] : vulgar)
        plain.replace(QChar(sign), QString::fromLatin1(fraction));
    static const QRegularExpression fraction(
        QStringLiteral("(?<![\\d/])(?:(\\d+) )?(\\d+)/(\\d+)(?![\\d/])"));
    QString said;
    qsizetype from = 0;
    for (auto found = fraction.globalMatch(plain); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const int numerator = match.captured(2).toInt();
        const QString denominator = DenominatorWord(match.captured(3).toInt(), numerator == 1);
        // An unknown denominator leaves `from` where it is, so "5/13" is later copied unchanged
        // along with the text around it.
        if (denominator.isEmpty())
            continue;
        said += plain.mid(from, match.capturedStart() - from);
        if (match.hasCaptured(1))
            said += match.captured(1) + QStringLiteral(" and ");
        said += QStringLiteral("%1 %2").arg(numerator).arg(denominator);
        from = match.capturedEnd();
    }
    return said + plain.mid(from);
}

QString TimesInWords(const QString &text)
{
    static const QRegularExpression time(QStringLiteral("\\b([01]?\\d|2[0-3])[.:]([0-5]\\d)\\b"));
    QString said;
    qsizetype from = 0;
    for (auto found = time.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        said += text.mid(from, match.capturedStart() - from);
        const QString hour = QString::number(match.captured(1).toInt());
        const QString minutes = match.captured(2);
        // "8:00" is said as "8 o'clock", "8.05" as "8 oh 5", and "08:30" as "8 30" because the
        // hour goes through toInt. "24:00" and "8:60" do not match at all.
        if (minutes == QLatin1String("00"))
            said += hour + QStringLiteral(" o'clock");
        else if (minutes.startsWith(u'0'))
            said += hour + QStringLiteral(" oh ") + minutes.mid(1);
        else
            said += hour + u' ' + minutes;
        from = match.capturedEnd();
    }
    return said + text.mid(from);
}

} // namespace

QString WordsForSpeaking(const QString &line, bool timesOfDay)
{
    // Fractions are read on every page, but times only when the caller says the page is about the
    // time.
    QString said = FractionsInWords(line);
    if (timesOfDay)
        said = TimesInWords(said);
    // Each sign is padded with spaces, so "3+4" becomes "3 plus 4", and simplified folds the extra
    // spaces at the end. A hyphen is a minus only with spaces around it, so "well-known" keeps its
    // hyphen.
    static const std::array<std::pair<QString, QString>, 8> signs{{
        {QStringLiteral("\u00d7"), QStringLiteral(" times ")},
        {QStringLiteral("\u00f7"), QStringLiteral(" divided by ")},
        {QStringLiteral("\u2212"), QStringLiteral(" minus ")},
        {QStringLiteral(" - "), QStringLiteral(" minus ")},
        {QStringLiteral("+"), QStringLiteral(" plus ")},
        {QStringLiteral("="), QStringLiteral(" equals ")},
        {QStringLiteral("%"), QStringLiteral(" percent")},
        {QStringLiteral("___"), QStringLiteral(" blank ")},
    }};
    for (const auto &[sign, words] : signs)
        said.replace(sign, words);
    // A gap of a passage is said as a blank, with its letter.
    static const QRegularExpression gap(QStringLiteral("\\bgap ([a-t])\\b"));
    // "gap c" becomes "blank c"; a letter after "t" is left as it is.
    said.replace(gap, QStringLiteral("blank \\1"));
    // "equals ?" and a lone "?" in a sum ask for the number.
    static const QRegularExpression asked(QStringLiteral("equals\\s*\\?"));
    // This runs after "=" has become " equals ", so "3 + 4 = ?" ends as "3 plus 4 equals what
    // number?".
    said.replace(asked, QStringLiteral("equals what number?"));
    return said.simplified();
}

namespace {

// The lines of the page that `keep` takes, in words for speaking; on a page
// of one box, every line.
QString LinesRead(const SpokenPage &page, int boxCount,
                  const std::function<bool(const SpokenLine &)> &keep)
{
    // Judged on the whole page before any line is dropped, so a kept "8.30" is a time even when
    // the line naming the time belongs to another box.
    const bool timesOfDay = AboutTheTime(page);
    // With one box or none, `keep` is never called.
    if (boxCount <= 1)
        return Joined(page.lines, timesOfDay);
    QList<SpokenLine> kept;
    for (const SpokenLine &line : page.lines) {
        if (keep(line))
            kept << line;
    }
    return Joined(kept, timesOfDay);
}

} // namespace

QString ReadAloudText(const SpokenPage &page, int box, int boxCount)
{
    // Keeps the shared lines as well as this box's own parts.
    return LinesRead(page, boxCount,
                     [box](const SpokenLine &line) { return !AnotherBoxesPart(line, box); });
}

QString PartReadAloud(const SpokenPage &page, int box, int boxCount)
{
    // Only lines tagged with `box`; unlike ReadAloudText, a line with no boxes is left out.
    return LinesRead(page, boxCount,
                     [box](const SpokenLine &line) { return line.boxes.contains(box); });
}

} // namespace quillmark
