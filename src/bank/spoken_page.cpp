#include "bank/spoken_page.h"

#include "bank/bank_pages.h"
#include "bank/bank_picture_words.h"

#include <QRegularExpression>
#include <QStringList>

namespace quillmark {

namespace {

const QByteArray kHeaderName = "X-Quillmark-Spoken-Words:";

QString Joined(const QList<SpokenLine> &lines, const QString &between)
{
    QStringList texts;
    for (const SpokenLine &line : lines)
        texts << line.text;
    return texts.join(between);
}

// A full stop after a line that has no stop of its own, so that the voice
// pauses between lines run on.
QString Ended(const QString &text)
{
    static const QRegularExpression stopped(QStringLiteral("[.!?:][\"'\u201d\u2019]?$"));
    return text.contains(stopped) ? text : text + u'.';
}

// Lines run on into one passage, each with its stop ("2 + 13 = 15. 13 + 2 = 15.").
QString RunOn(const QList<SpokenLine> &lines)
{
    QStringList texts;
    for (const SpokenLine &line : lines)
        texts << Ended(line.text);
    return texts.join(u' ');
}

} // namespace

QString SpokenPage::text() const
{
    return Joined(lines, QStringLiteral("\n"));
}

QString SpokenPage::passage() const
{
    return RunOn(lines);
}

QString SpokenPage::choice(int number) const
{
    int seen = 0;
    for (const SpokenLine &line : lines) {
        if (!line.choice.isEmpty() && ++seen == number)
            return line.choice;
    }
    return QString();
}

QString SpokenPage::partOf(int box, int boxCount) const
{
    if (boxCount <= 1)
        return passage();
    QList<SpokenLine> own;
    for (const SpokenLine &line : lines) {
        if (line.boxes.contains(box))
            own << line;
    }
    return RunOn(own);
}

SpokenPage ReadSpokenPage(const QByteArray &archive)
{
    // The archive's own headers end at its first empty line; a header goes on
    // over the lines that start with a space.
    qsizetype end = archive.indexOf("\r\n\r\n");
    if (end < 0)
        end = archive.size();
    const QByteArray headers = archive.left(end).replace("\r\n ", "").replace("\r\n\t", "");
    SpokenPage page;
    for (const QByteArray &header : headers.split('\n')) {
        const QByteArray line = header.trimmed();
        if (!line.startsWith(kHeaderName))
            continue;
        const auto decoded = QByteArray::fromBase64Encoding(
            line.mid(kHeaderName.size()).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {};
        for (const QString &spoken : QString::fromUtf8(*decoded).split(u'\n', Qt::SkipEmptyParts)) {
            SpokenLine read;
            read.text = spoken.section(u'\t', 1, 1);
            read.choice = spoken.section(u'\t', 2, 2);
            for (const QString &box : spoken.section(u'\t', 0, 0).split(u',', Qt::SkipEmptyParts))
                read.boxes << box.toInt();
            page.lines << read;
        }
        return page;
    }
    return page;
}

namespace bank {

namespace {

// Amounts as they are said: "£2.50" as "2 pounds 50", "35p" as "35 pence",
// "14 cm" and "blank cm" as "14 centimetres" and "blank centimetres"; a speech
// engine would spell the units out letter by letter.
QString AmountsInWords(const QString &text)
{
    // "£5" is "5 pounds", but "a £5 note" is "a 5 pound note".
    static const QRegularExpression pounds(
        QStringLiteral("£(\\d+)(?:\\.(\\d\\d))?(?=( (?:note|coin)s?\\b)?)"));
    static const QRegularExpression unit(
        QStringLiteral("(?<![\\d.])(\\d+(?:\\.\\d+)?|\\bblank) ?(cm|m|g|kg|ml|l|p)\\b"));
    static const QHash<QString, QPair<QString, QString>> units{
        {"cm", {"centimetre", "centimetres"}},
        {"m", {"metre", "metres"}},
        {"g", {"gram", "grams"}},
        {"kg", {"kilogram", "kilograms"}},
        {"ml", {"millilitre", "millilitres"}},
        {"l", {"litre", "litres"}},
        {"p", {"penny", "pence"}}};
    QString said;
    qsizetype from = 0;
    for (auto found = pounds.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch amount = found.next();
        said += text.mid(from, amount.capturedStart() - from);
        const bool one = amount.captured(1) == QLatin1String("1") || amount.hasCaptured(3);
        said += amount.captured(1) + (one ? QStringLiteral(" pound") : QStringLiteral(" pounds"));
        if (amount.hasCaptured(2) && amount.captured(2) != QLatin1String("00"))
            said += u' ' + amount.captured(2);
        from = amount.capturedEnd();
    }
    said += text.mid(from);

    QString words;
    from = 0;
    for (auto found = unit.globalMatch(said); found.hasNext();) {
        const QRegularExpressionMatch amount = found.next();
        words += said.mid(from, amount.capturedStart() - from);
        const auto &[one, many] = units.value(amount.captured(2));
        words +=
            amount.captured(1) + u' ' + (amount.captured(1) == QLatin1String("1") ? one : many);
        from = amount.capturedEnd();
    }
    return words + said.mid(from);
}

// A letter in brackets, "(a) to (e)", as the letter alone: a screen reader
// would say the brackets too.
QString Said(const QString &markedUp)
{
    static const QRegularExpression letter(QStringLiteral("\\(([a-z])\\)"));
    return AmountsInWords(InlinePlain(markedUp)).replace(letter, QStringLiteral("\\1"));
}

// A passage with gaps, a sentence at a time, each with the boxes of its gaps.
QList<SpokenLine> Sentences(const QString &markedUp)
{
    // A stop ends a sentence where a new one starts with a capital: "...
    // dancing!" she shouted." stays whole.
    static const QRegularExpression between(
        QStringLiteral("(?<=[.!?]|[.!?][\"'\u201d\u2019])\\s+(?=[\"'\u201c\u2018]?[A-Z0-9{])"));
    QList<SpokenLine> lines;
    for (const QString &sentence : markedUp.split(between, Qt::SkipEmptyParts)) {
        SpokenLine line{Said(sentence), {}};
        for (auto found = BlankMarkup().globalMatch(sentence); found.hasNext();)
            line.boxes << found.next().captured(1).at(0).unicode() - u'a' + 1;
        lines << line;
    }
    return lines;
}

} // namespace

SpokenPage SpokenPageOf(const Page &page)
{
    const QRegularExpression &gap = BlankMarkup();
    SpokenPage spoken;
    int asks = 0; // the letters taken so far, by parts and by gaps
    int option = 0;
    for (qsizetype i = 0; i < page.elements.size(); ++i) {
        const Element &element = page.elements[i];
        switch (element.kind) {
        case Element::Kind::Text:
        case Element::Kind::Note:
            if (element.text.contains(gap))
                spoken.lines << Sentences(element.text);
            else
                spoken.lines << SpokenLine{Said(element.text), {}};
            asks += int(element.text.count(gap));
            break;
        case Element::Kind::Ask:
            ++asks;
            spoken.lines << SpokenLine{
                QStringLiteral("Part %1: %2").arg(QChar(u'a' + asks - 1)).arg(Said(element.text)),
                {asks}};
            break;
        case Element::Kind::Option:
            spoken.lines << SpokenLine{
                Ended(QStringLiteral("Choice %1: %2").arg(++option).arg(Said(element.text))),
                {},
                InlinePlain(element.text).simplified()};
            // The page ends its options with what to type.
            if (i + 1 == page.elements.size() || page.elements[i + 1].kind != Element::Kind::Option)
                spoken.lines << SpokenLine{ChoiceInstruction(), {}};
            break;
        case Element::Kind::Words:
        case Element::Kind::Jumble:
            spoken.lines << SpokenLine{
                QStringLiteral("%1: %2.").arg(
                    element.kind == Element::Kind::Words ? "Words in the box" : "Words to use",
                    element.items.join(QStringLiteral(", "))),
                {}};
            break;
        case Element::Kind::Picture:
            for (const QString &line : PictureWordLines(page.pictures[element.pictureIndex]))
                spoken.lines << SpokenLine{AmountsInWords(line), {}};
            break;
        }
    }
    return spoken;
}

QByteArray SpokenPageHeader(const SpokenPage &page)
{
    QString lines;
    for (const SpokenLine &line : page.lines) {
        QStringList boxes;
        for (int box : line.boxes)
            boxes << QString::number(box);
        auto flat = [](QString text) { return text.replace(u'\t', u' ').replace(u'\n', u' '); };
        lines += boxes.join(u',') + u'\t' + flat(line.text);
        if (!line.choice.isEmpty())
            lines += u'\t' + flat(line.choice);
        lines += u'\n';
    }
    const QByteArray encoded = lines.toUtf8().toBase64();
    QByteArray header = kHeaderName;
    if (encoded.isEmpty())
        return header + "\r\n";
    // The first line holds the name and as much as fits; each further line
    // starts with a space, which ends the fold.
    qsizetype at = 0;
    qsizetype room = 78 - header.size() - 1;
    while (at < encoded.size()) {
        header += ' ' + encoded.mid(at, room) + "\r\n";
        at += room;
        room = 76;
    }
    return header;
}

} // namespace bank

} // namespace quillmark
