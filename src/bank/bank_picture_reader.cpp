// Reading the "picture" lines of the sources, and the answers read off
// the pictures drawn ("{clock}", "{graph most}").

#include "bank/bank_reader.h"
#include "bank/reader_pieces.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillmark::bank {

namespace {

// The only objects a ruler picture may show; ReadRuler falls back to "pencil" when none is named.
const QStringList kRulerObjects = {"pencil", "crayon", "ribbon", "worm", "key", "straw"};
// The names accepted for the things drawn in "objects" and "groups" pictures, compared exactly as
// typed, so "Apple" or "apples" is refused.
const QStringList kThings = {"apple", "star", "ball", "flower", "heart",
                             "fish",  "cake", "car",  "book",   "sweet"};

// Runs of spaces give no empty arguments, so "8:30" and "  8:30 " both read as one argument.
QStringList Arguments(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

// Value in pence of a coin or note as written in the source; any other text gives 0, which
// ReadCoins takes as "not a coin" because no real coin is worth 0.
int CoinValue(const QString &coin)
{
    static const QHash<QString, int> values = {
        {"1p", 1},   {"2p", 2},   {"5p", 5},   {"10p", 10},   {"20p", 20},  {"50p", 50},
        {"£1", 100}, {"£2", 200}, {"£5", 500}, {"£10", 1000}, {"£20", 2000}};
    return values.value(coin, 0);
}

// Reads the ";"-separated rows from index first onward, each "label number", and returns them in
// source order with the label's own case kept.
QList<QPair<QString, int>> GraphRows(const QStringList &parts, int first, int maxValue,
                                     const SourceLine &where)
{
    QList<QPair<QString, int>> rows;
    QSet<QString> labels;
    for (int i = first; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        // The last space splits label from number, so labels may hold spaces: "Big cats 4" gives
        // label "Big cats" and value 4; a part with no space has no number and is refused.
        const qsizetype space = part.lastIndexOf(u' ');
        if (space <= 0)
            throw BankError(
                where, QStringLiteral("a graph row needs a label and a number: \"%1\"").arg(part));
        const QString label = part.left(space).trimmed();
        const int value = ReadWholeNumber(part.mid(space + 1), "a graph value", where);
        if (value < 0 || value > maxValue)
            throw BankError(where, QStringLiteral("the graph value of %1 must be from 0 to %2")
                                       .arg(label)
                                       .arg(maxValue));
        // Labels are compared in lower case, so "Cats" and "cats" count as the same row;
        // GraphValue relies on this to find at most one match.
        if (labels.contains(label.toLower()))
            throw BankError(where, QStringLiteral("the graph has two rows called %1").arg(label));
        labels.insert(label.toLower());
        rows << qMakePair(label, value);
    }
    // The row count is checked only after every row has been read, so a bad row is reported before
    // a wrong count.
    if (rows.size() < 2 || rows.size() > 6)
        throw BankError(where, QStringLiteral("a graph has 2 to 6 rows, not %1").arg(rows.size()));
    return rows;
}

// Accepts exactly one argument "H:MM"; args.value(0) gives an empty string when there is none, so
// the match simply fails.
void ReadClock(Picture &picture, const QStringList &args, const SourceLine &where)
{
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = time.match(args.value(0));
    if (args.size() != 1 || !match.hasMatch())
        throw BankError(where, QStringLiteral("a clock needs a time such as 8:30"));
    picture.hours = match.captured(1).toInt();
    picture.minutes = match.captured(2).toInt();
    // Minutes must be a multiple of five: "8:30" is kept as hours 8 and minutes 30, while "12:07"
    // (7 % 5 = 2) and "0:15" are refused.
    if (picture.hours < 1 || picture.hours > 12 || picture.minutes > 55 || picture.minutes % 5)
        throw BankError(where, QStringLiteral("a clock shows hours 1 to 12 and minutes 0 to 55 "
                                              "in fives"));
}

// One or two arguments: a length in centimetres and an optional object name, kept in picture.unit.
void ReadRuler(Picture &picture, const QStringList &args, const SourceLine &where)
{
    if (args.isEmpty() || args.size() > 2)
        throw BankError(where, QStringLiteral("a ruler needs a length and may name an object"));
    picture.amount = ReadWholeNumber(args[0], "the ruler's length", where);
    picture.unit = args.value(1, QStringLiteral("pencil"));
    if (picture.amount < 1 || picture.amount > 20)
        throw BankError(where, QStringLiteral("a ruler measures 1 to 20 cm"));
    if (!kRulerObjects.contains(picture.unit))
        throw BankError(where,
                        QStringLiteral("a ruler can show: %1").arg(kRulerObjects.join(", ")));
}

// Grams run 0 to 1000 in steps of 50 and kilograms 0 to 10 in steps of 1: "350 g" passes, while
// "375 g" fails because 375 % 50 = 25.
void ReadScales(Picture &picture, const QStringList &args, const SourceLine &where)
{
    if (args.size() != 2 || (args[1] != "g" && args[1] != "kg"))
        throw BankError(where, QStringLiteral("scales need a weight in g or kg, such as 350 g"));
    picture.amount = ReadWholeNumber(args[0], "the weight", where);
    picture.unit = args[1];
    const bool grams = picture.unit == "g";
    const int max = grams ? 1000 : 10;
    const int step = grams ? 50 : 1;
    if (picture.amount < 0 || picture.amount > max || picture.amount % step)
        throw BankError(where, QStringLiteral("the scales show 0 to %1 %2 in steps of %3")
                                   .arg(max)
                                   .arg(picture.unit)
                                   .arg(step));
}

// Stores each coin's value in pence in the order written; repeats are allowed, so "£1 20p 20p"
// gives 100, 20, 20.
void ReadCoins(Picture &picture, const QStringList &args, const SourceLine &where)
{
    if (args.isEmpty() || args.size() > 12)
        throw BankError(where, QStringLiteral("coins: one to twelve coins and notes"));
    for (const QString &coin : args) {
        const int value = CoinValue(coin);
        if (value == 0)
            throw BankError(where, QStringLiteral("not a coin or note: \"%1\" (use 1p 2p 5p 10p "
                                                  "20p 50p £1 £2 £5 £10 £20)")
                                       .arg(coin));
        picture.coinsInPence << value;
    }
}

// The thing is stored before it is checked; on a bad name the throw leaves ReadPicture, which then
// returns no picture.
void ReadThing(Picture &picture, const QString &thing, const SourceLine &where)
{
    picture.thing = thing;
    if (!kThings.contains(thing))
        throw BankError(where, QStringLiteral("objects can be: %1").arg(kThings.join(", ")));
}

// Text is "title; key N WHAT; rows..." for a picture graph and "title; rows..." for a block graph,
// so first is the index of the first row part.
void ReadGraph(Picture &picture, const QString &arguments, const SourceLine &where)
{
    const QStringList parts = arguments.split(u';');
    picture.title = parts.value(0).trimmed();
    if (picture.title.isEmpty())
        throw BankError(where, QStringLiteral("a graph needs a title"));
    int first = 1;
    if (picture.kind == "graph") {
        const QString keyPart = parts.value(1).trimmed();
        if (!keyPart.startsWith(QLatin1String("key ")))
            throw BankError(where, QStringLiteral("a picture graph needs \"key N WHAT\" after "
                                                  "its title"));
        // The part after "key " gives the number of units per symbol, then the words naming them.
        const QStringList key = keyPart.mid(4).split(u' ', Qt::SkipEmptyParts);
        picture.key = ReadWholeNumber(key.value(0), "the key", where);
        // Later words are joined back into one name: "key 1 pet dogs" gives key 1 and unit "pet
        // dogs".
        picture.unit = key.mid(1).join(u' ');
        if (picture.unit.isEmpty())
            throw BankError(where, QStringLiteral("say what one symbol stands for, such as "
                                                  "\"key 2 children\""));
        if (picture.key < 1 || picture.key > 10)
            throw BankError(where, QStringLiteral("the key of a graph is 1 to 10"));
        first = 2;
    }
    // A picture graph holds at most ten symbols per row, so its largest value is 10 times the key;
    // a block graph goes up to 20 squares.
    picture.rows = GraphRows(parts, first, picture.kind == "graph" ? 10 * picture.key : 20, where);
    for (const auto &row : picture.rows) {
        // Each value must be a whole number of half symbols: with key 4, a value of 6 is one and a
        // half symbols (12 % 4 = 0), while 3 is refused (6 % 4 = 2).
        if (picture.kind == "graph" && (2 * row.second) % picture.key != 0)
            throw BankError(where, QStringLiteral("%1 cannot be drawn with symbols of %2 (use "
                                                  "whole or half symbols)")
                                       .arg(row.second)
                                       .arg(picture.key));
    }
}

// ---- answers taken from pictures ---------------------------------------------

const Picture &FirstPicture(const QList<Picture> &pictures, const QStringList &kinds,
                            const SourceLine &where)
{
    // Pictures are searched in page order and the first whose kind is listed wins; the error names
    // only the first listed kind.
    for (const Picture &picture : pictures) {
        if (kinds.contains(picture.kind))
            return picture;
    }
    throw BankError(
        where, QStringLiteral("the answer reads a %1, but the page has none").arg(kinds.first()));
}

int GraphValue(const Picture &graph, const QString &label, const SourceLine &where)
{
    for (const auto &row : graph.rows) {
        // Both sides are matched after trimming and without regard to case; GraphRows has already
        // refused duplicate labels.
        if (row.first.compare(label.trimmed(), Qt::CaseInsensitive) == 0)
            return row.second;
    }
    throw BankError(where, QStringLiteral("the graph has no row \"%1\"").arg(label.trimmed()));
}

QString ExtremeLabel(const Picture &graph, bool most, const SourceLine &where)
{
    // Starting at -1 for "most" lets any value of 0 or more take the lead; INT_MAX does the same
    // for "fewest".
    int best = most ? -1 : INT_MAX;
    QStringList labels;
    for (const auto &row : graph.rows) {
        // Equality is tested before the strict comparison, so a tie adds a label; with Cats 4,
        // Dogs 4, Fish 2, "most" throws over Cats and Dogs, while "fewest" gives Fish.
        if (row.second == best) {
            labels << row.first;
        } else if (most ? row.second > best : row.second < best) {
            best = row.second;
            labels = {row.first};
        }
    }
    if (labels.size() != 1)
        throw BankError(where, QStringLiteral("the graph has no single %1 row: %2")
                                   .arg(most ? "largest" : "smallest", labels.join(", ")));
    return labels.first();
}

QString GraphAnswer(const Picture &graph, const QString &question, const SourceLine &where)
{
    // Questions are "total", "most", "fewest", "A + B", "A - B" or a single row label, tried in
    // that order.
    if (question == "total") {
        int total = 0;
        for (const auto &row : graph.rows)
            total += row.second;
        return QString::number(total);
    }
    if (question == "most" || question == "fewest")
        return ExtremeLabel(graph, question == "most", where);
    for (const QString &op : {QStringLiteral(" + "), QStringLiteral(" - ")}) {
        const qsizetype at = question.indexOf(op);
        // at > 0 needs a label before the sign; the second label starts 3 characters on, past the
        // spaced operator.
        if (at > 0) {
            const int a = GraphValue(graph, question.left(at), where);
            const int b = GraphValue(graph, question.mid(at + 3), where);
            const int value = op == " + " ? a + b : a - b;
            // A difference may not be negative: with Cats 4 and Dogs 2, "Cats - Dogs" gives "2",
            // while "Dogs - Cats" throws.
            if (value < 0)
                throw BankError(where, QStringLiteral("\"%1\" is below zero").arg(question));
            return QString::number(value);
        }
    }
    return QString::number(GraphValue(graph, question, where));
}

} // namespace

// The first word picks the kind and the trimmed rest is its arguments; graphs take the raw rest
// because their labels hold spaces and their parts are split by ";".
Picture ReadPicture(const QString &arguments, const SourceLine &where)
{
    Picture picture;
    picture.where = where;
    const qsizetype space = arguments.indexOf(u' ');
    // With no space the whole text is the kind and there are no arguments, so a bare "clock" fails
    // inside ReadClock.
    picture.kind = space < 0 ? arguments : arguments.left(space);
    const QString rest = space < 0 ? QString() : arguments.mid(space + 1).trimmed();
    const QStringList args = Arguments(rest);
    if (picture.kind == "clock") {
        ReadClock(picture, args, where);
    } else if (picture.kind == "ruler") {
        ReadRuler(picture, args, where);
    } else if (picture.kind == "scales") {
        ReadScales(picture, args, where);
    } else if (picture.kind == "coins") {
        ReadCoins(picture, args, where);
    } else if (picture.kind == "objects") {
        if (args.size() != 2)
            throw BankError(where, QStringLiteral("objects need a number and a kind, such as 12 "
                                                  "apple"));
        // An "objects" picture draws 1 to 30 things of one kind, such as "12 apple".
        picture.amount = ReadWholeNumber(args[0], "The number of objects", where);
        if (picture.amount < 1 || picture.amount > 30)
            throw BankError(where, QStringLiteral("a picture shows 1 to 30 objects"));
        ReadThing(picture, args[1], where);
    } else if (picture.kind == "groups") {
        if (args.size() != 3)
            throw BankError(where, QStringLiteral("groups need a number of groups, a number in "
                                                  "each and a kind, such as 4 3 star"));
        // A "groups" picture is N rings of M things each, N and M from 1 to 10, such as "4 3
        // star".
        picture.groups = ReadWholeNumber(args[0], "The number of groups", where);
        picture.each = ReadWholeNumber(args[1], "The number in each group", where);
        if (picture.groups < 1 || picture.groups > 10 || picture.each < 1 || picture.each > 10)
            throw BankError(where, QStringLiteral("1 to 10 groups of 1 to 10 objects"));
        ReadThing(picture, args[2], where);
    } else if (picture.kind == "graph" || picture.kind == "blocks") {
        ReadGraph(picture, rest, where);
    } else {
        throw BankError(where, QStringLiteral("unknown picture \"%1\" (use clock, ruler, scales, "
                                              "coins, objects, groups, graph, blocks)")
                                   .arg(picture.kind));
    }
    return picture;
}

// Turns a reference such as "clock", "coins pounds" or "graph Cats" into the answer text, read
// from the first matching picture on the page.
QString PictureAnswer(const QList<Picture> &pictures, const QString &reference,
                      const SourceLine &where)
{
    const qsizetype space = reference.indexOf(u' ');
    const QString kind = space < 0 ? reference : reference.left(space);
    const QString question = space < 0 ? QString() : reference.mid(space + 1).trimmed();
    if (kind == "clock") {
        const Picture &clock = FirstPicture(pictures, {"clock"}, where);
        // Minutes are padded to two digits, so 8:05 is answered as "8.05".
        return QStringLiteral("%1.%2").arg(clock.hours).arg(clock.minutes, 2, 10, QChar(u'0'));
    }
    if (kind == "ruler" || kind == "scales" || kind == "objects")
        return QString::number(FirstPicture(pictures, {kind}, where).amount);
    if (kind == "groups") {
        const Picture &groups = FirstPicture(pictures, {"groups"}, where);
        // The answer is the product of the two counts: 4 groups of 3 give "12".
        return QString::number(groups.groups * groups.each);
    }
    if (kind == "coins") {
        const Picture &coins = FirstPicture(pictures, {"coins"}, where);
        int pence = 0;
        for (int value : coins.coinsInPence)
            pence += value;
        // Pence are written as pounds with two decimal places: 250 gives "2.50", and 5 gives
        // "0.05".
        if (question == "pounds")
            return QStringLiteral("%1.%2").arg(pence / 100).arg(pence % 100, 2, 10, QChar(u'0'));
        if (!question.isEmpty())
            throw BankError(where, QStringLiteral("coins are read as {coins} or {coins pounds}"));
        return QString::number(pence);
    }
    if (kind == "graph") {
        if (question.isEmpty())
            throw BankError(where, QStringLiteral("say what to read from the graph, such as "
                                                  "{graph Cats}"));
        // A "graph" reference reads the first picture graph or block graph, whichever comes first
        // on the page.
        return GraphAnswer(FirstPicture(pictures, {"graph", "blocks"}, where), question, where);
    }
    throw BankError(where, QStringLiteral("cannot read \"{%1}\" from a picture").arg(reference));
}

} // namespace quillmark::bank
