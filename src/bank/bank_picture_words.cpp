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

QString ObjectsWords(const Picture &p)
{
    const int rows = (p.amount + kInARow - 1) / kInARow;
    if (rows == 1)
        return Paragraph(QStringLiteral("%1 in a row: %2.")
                             .arg(Capitalised(Plural(p.thing)), NamedOneByOne(p.thing, p.amount)));
    QString html = Paragraph(QStringLiteral("%1 in rows.").arg(Capitalised(Plural(p.thing))));
    for (int row = 0; row < rows; ++row) {
        const int inRow = std::min(kInARow, p.amount - row * kInARow);
        html += Paragraph(
            QStringLiteral("Row %1: %2.").arg(row + 1).arg(NamedOneByOne(p.thing, inRow)));
    }
    return html;
}

QString GroupsWords(const Picture &p)
{
    QString html = Paragraph(
        QStringLiteral("%1 in groups. Each group is in a ring.").arg(Capitalised(Plural(p.thing))));
    for (int group = 0; group < p.groups; ++group)
        html += Paragraph(
            QStringLiteral("Group %1: %2.").arg(group + 1).arg(NamedOneByOne(p.thing, p.each)));
    return html;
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

QString CoinsWords(const Picture &p)
{
    QStringList names;
    for (int pence : p.coinsInPence)
        names << CoinName(pence);
    const bool notes = std::any_of(p.coinsInPence.cbegin(), p.coinsInPence.cend(), IsNote);
    return Paragraph(
        QStringLiteral("%1: %2.").arg(notes ? "Coins and notes" : "Coins", names.join(", ")));
}

// ---- things to read off a scale ------------------------------------------------

// The hands are told by the numbers they point at or between, as a tactile
// clock lets the pupil feel them; the time itself is the pupil's to tell.
QString ClockWords(const Picture &p)
{
    const int nextHour = p.hours % 12 + 1;
    const QString shortHand =
        p.minutes == 0
            ? QStringLiteral("The short hand points at %1.").arg(p.hours)
            : QStringLiteral("The short hand points between %1 and %2.").arg(p.hours).arg(nextHour);
    const int minuteNumber = p.minutes == 0 ? 12 : p.minutes / 5;
    return Paragraph(QStringLiteral("A clock face with the numbers 1 to 12 and a small mark for "
                                    "each minute.")) +
           Paragraph(shortHand) +
           Paragraph(QStringLiteral("The long hand points at %1.").arg(minuteNumber));
}

// The object always starts at 0, as it is drawn; where it ends is for the
// pupil to read as a length.
QString RulerWords(const Picture &p)
{
    return Paragraph(QStringLiteral("A ruler marked in centimetres. It is numbered from 0 to %1, "
                                    "with a shorter mark halfway between each two numbers.")
                         .arg(RulerLength(p))) +
           Paragraph(QStringLiteral("A %1 lies along the ruler. One end of the %1 is at 0 and the "
                                    "other end is at %2.")
                         .arg(p.unit)
                         .arg(p.amount));
}

// The needle is told by the numbered mark it points at, or by the numbers
// either side of the small mark it points at; what a small mark is worth is
// the pupil's to work out.
QString ScalesWords(const Picture &p)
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
    return Paragraph(QStringLiteral("Kitchen scales with a round dial, marked in %1.").arg(unit)) +
           Paragraph(numbers + u'.') + Paragraph(needle);
}

// ---- graphs ----------------------------------------------------------------------

QString TableRow(const QString &label, const QString &cell)
{
    return QStringLiteral("<tr><th scope=\"row\">%1</th><td>%2</td></tr>")
        .arg(label.toHtmlEscaped(), cell.toHtmlEscaped());
}

QString Table(const QString &title, const QString &rows)
{
    return QStringLiteral("<table><caption>%1</caption>%2</table>")
        .arg(title.toHtmlEscaped(), rows);
}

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

QString PictureGraphWords(const Picture &p)
{
    QString rows;
    for (qsizetype i = 0; i < p.rows.size(); ++i)
        rows += TableRow(p.rows[i].first, SymbolsOfRow(GraphHalves(p, i)));
    QString html = Paragraph(QStringLiteral("A picture graph.")) + Table(p.title, rows) +
                   Paragraph(QStringLiteral("Key: one picture %1.").arg(StandsFor(p.key, p.unit)));
    if (GraphHasHalf(p))
        html += Paragraph(QStringLiteral("Half a picture %1.").arg(StandsFor(p.key / 2, p.unit)));
    return html;
}

// A column of a block graph stands against the numbered scale beside it, so
// the graph itself shows how many squares it has.
QString BlockGraphWords(const Picture &p)
{
    QString rows;
    for (const auto &[label, squares] : p.rows) {
        const QString cell = squares == 0   ? QStringLiteral("no squares")
                             : squares == 1 ? QStringLiteral("1 square")
                                            : QStringLiteral("%1 squares").arg(squares);
        rows += TableRow(label, cell);
    }
    return Paragraph(QStringLiteral("A block graph.")) + Table(p.title, rows);
}

} // namespace

QString PictureWordsHtml(const Picture &picture)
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

} // namespace quillmark::bank
