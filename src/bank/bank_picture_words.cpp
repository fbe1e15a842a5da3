#include "bank/bank_picture_words.h"

#include "bank/bank_pictures.h"

#include <QStringList>

#include <algorithm>

namespace quillmark::bank {

namespace {

QString Paragraph(const QString &text)
{
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

// A picture's words: paragraphs, and for a graph a table of its rows between
// them.
struct Words {
    QStringList before;
    QString tableTitle;
    QList<QPair<QString, QString>> rows; // label, what the row shows
    QStringList after;
};

Words Paragraphs(const QStringList &paragraphs)
{
    Words words;
    words.before = paragraphs;
    return words;
}

Words Graph(const QString &kind, const QString &title)
{
    Words words = Paragraphs({kind});
    words.tableTitle = title;
    return words;
}

QString Capitalised(const QString &text)
{
    return text.left(1).toUpper() + text.mid(1);
}

QString Plural(const QString &thing)
{
    return thing == "fish" ? thing : thing + u's';
}

// The item named once for every time it is drawn, so that the pupil counts
// by listening what a sighted pupil counts by looking.
QString NamedOneByOne(const QString &item, int times)
{
    return QStringList(times, item).join(QStringLiteral(", "));
}

// ---- things to count ---------------------------------------------------------

Words ObjectsWords(const Picture &p)
{
    const int rows = (p.amount + kInARow - 1) / kInARow;
    if (rows == 1)
        return Paragraphs(
            {QStringLiteral("%1 in a row: %2.")
                 .arg(Capitalised(Plural(p.thing)), NamedOneByOne(p.thing, p.amount))});
    Words words = Paragraphs({QStringLiteral("%1 in rows.").arg(Capitalised(Plural(p.thing)))});
    for (int row = 0; row < rows; ++row) {
        const int inRow = std::min(kInARow, p.amount - row * kInARow);
        words.before
            << QStringLiteral("Row %1: %2.").arg(row + 1).arg(NamedOneByOne(p.thing, inRow));
    }
    return words;
}

Words GroupsWords(const Picture &p)
{
    Words words = Paragraphs({QStringLiteral("%1 in groups. Each group is in a ring.")
                                  .arg(Capitalised(Plural(p.thing)))});
    for (int group = 0; group < p.groups; ++group)
        words.before
            << QStringLiteral("Group %1: %2.").arg(group + 1).arg(NamedOneByOne(p.thing, p.each));
    return words;
}

bool IsNote(int pence)
{
    return pence >= 500;
}

// "20p coin", "£1 coin", "£5 note": as the coin or note is labelled.
QString CoinName(int pence)
{
    if (pence < 100)
        return QStringLiteral("%1p coin").arg(pence);
    return QStringLiteral("£%1 %2").arg(pence / 100).arg(IsNote(pence) ? "note" : "coin");
}

Words CoinsWords(const Picture &p)
{
    QStringList names;
    for (int pence : p.coinsInPence)
        names << CoinName(pence);
    const bool notes = std::any_of(p.coinsInPence.cbegin(), p.coinsInPence.cend(), IsNote);
    return Paragraphs(
        {QStringLiteral("%1: %2.").arg(notes ? "Coins and notes" : "Coins", names.join(", "))});
}

// ---- things to read off a scale ------------------------------------------------

// The hands are told by the numbers they point at or between, as a tactile
// clock lets the pupil feel them; the time itself is the pupil's to tell.
Words ClockWords(const Picture &p)
{
    const int nextHour = p.hours % 12 + 1;
    const QString shortHand =
        p.minutes == 0
            ? QStringLiteral("The short hand points at %1.").arg(p.hours)
            : QStringLiteral("The short hand points between %1 and %2.").arg(p.hours).arg(nextHour);
    const int minuteNumber = p.minutes == 0 ? 12 : p.minutes / 5;
    return Paragraphs(
        {QStringLiteral("A clock face with the numbers 1 to 12 and a small mark for each minute."),
         shortHand, QStringLiteral("The long hand points at %1.").arg(minuteNumber)});
}

// The object always starts at 0, as it is drawn; where it ends is for the
// pupil to read as a length.
Words RulerWords(const Picture &p)
{
    return Paragraphs({QStringLiteral("A ruler marked in centimetres. It is numbered from 0 to %1, "
                                      "with a shorter mark halfway between each two numbers.")
                           .arg(RulerLength(p)),
                       QStringLiteral("A %1 lies along the ruler. One end of the %1 is at 0 and "
                                      "the other end is at %2.")
                           .arg(p.unit)
                           .arg(p.amount)});
}

// The needle is told by the numbered mark it points at, or by the numbers
// either side of the small mark it points at; what a small mark is worth is
// the pupil's to work out.
Words ScalesWords(const Picture &p)
{
    const ScalesDial dial = DialOf(p);
    const QString unit = p.unit == "g" ? QStringLiteral("grams") : QStringLiteral("kilograms");
    QString numbers = QStringLiteral("The dial is numbered %1, %2, %3 and so on up to %4")
                          .arg(0)
                          .arg(dial.numberStep)
                          .arg(2 * dial.numberStep)
                          .arg(dial.top);
    if (dial.markStep < dial.numberStep)
        numbers += QStringLiteral(", with a small mark halfway between each two numbers");
    const int below = p.amount / dial.numberStep * dial.numberStep;
    const QString needle =
        p.amount == below ? QStringLiteral("The needle points at %1.").arg(p.amount)
                          : QStringLiteral("The needle points at a small mark between %1 and %2.")
                                .arg(below)
                                .arg(below + dial.numberStep);
    return Paragraphs({QStringLiteral("Kitchen scales with a round dial, marked in %1.").arg(unit),
                       numbers + u'.', needle});
}

// ---- graphs ----------------------------------------------------------------------

// The symbols of a row one by one, as they are counted on the graph: the
// pupil still counts them and uses the key to find what the row stands for.
QString SymbolsOfRow(int halves)
{
    const int whole = halves / 2;
    const bool half = halves % 2 == 1;
    if (whole == 0)
        return half ? QStringLiteral("half a picture") : QStringLiteral("no pictures");
    const QString pictures = NamedOneByOne(QStringLiteral("picture"), whole);
    return half ? pictures + QStringLiteral(" and half a picture") : pictures;
}

Words PictureGraphWords(const Picture &p)
{
    Words words = Graph(QStringLiteral("A picture graph."), p.title);
    for (qsizetype i = 0; i < p.rows.size(); ++i)
        words.rows << qMakePair(p.rows[i].first, SymbolsOfRow(GraphHalves(p, i)));
    words.after << QStringLiteral("Key: one picture %1.").arg(StandsFor(p.key, p.unit));
    if (GraphHasHalf(p))
        words.after << QStringLiteral("Half a picture %1.").arg(StandsFor(p.key / 2, p.unit));
    return words;
}

// The squares of a column one by one, as a sighted pupil counts them or reads
// them off the scale: how many there are is the pupil's to find.
Words BlockGraphWords(const Picture &p)
{
    Words words = Graph(QStringLiteral("A block graph."), p.title);
    for (const auto &[label, squares] : p.rows)
        words.rows << qMakePair(label, squares == 0
                                           ? QStringLiteral("no squares")
                                           : NamedOneByOne(QStringLiteral("square"), squares));
    return words;
}

Words WordsOf(const Picture &picture)
{
    if (picture.kind == "clock")
        return ClockWords(picture);
    if (picture.kind == "ruler")
        return RulerWords(picture);
    if (picture.kind == "scales")
        return ScalesWords(picture);
    if (picture.kind == "coins")
        return CoinsWords(picture);
    if (picture.kind == "objects")
        return ObjectsWords(picture);
    if (picture.kind == "groups")
        return GroupsWords(picture);
    if (picture.kind == "graph")
        return PictureGraphWords(picture);
    return BlockGraphWords(picture);
}

} // namespace

QString PictureWordsHtml(const Picture &picture)
{
    const Words words = WordsOf(picture);
    QString html;
    for (const QString &paragraph : words.before)
        html += Paragraph(paragraph);
    if (!words.rows.isEmpty()) {
        QString rows;
        for (const auto &[label, cell] : words.rows)
            rows += QStringLiteral("<tr><th scope=\"row\">%1</th><td>%2</td></tr>")
                        .arg(label.toHtmlEscaped(), cell.toHtmlEscaped());
        html += QStringLiteral("<table><caption>%1</caption>%2</table>")
                    .arg(words.tableTitle.toHtmlEscaped(), rows);
    }
    for (const QString &paragraph : words.after)
        html += Paragraph(paragraph);
    return html;
}

QStringList PictureWordLines(const Picture &picture)
{
    const Words words = WordsOf(picture);
    QStringList lines = words.before;
    if (!words.rows.isEmpty()) {
        lines << QStringLiteral("A table called %1.").arg(words.tableTitle);
        for (const auto &[label, cell] : words.rows)
            lines << QStringLiteral("%1: %2.").arg(label, cell);
    }
    return lines + words.after;
}

} // namespace quillmark::bank
