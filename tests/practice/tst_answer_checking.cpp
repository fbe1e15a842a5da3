/*
 * Table-driven checks of answer judging: single answers judged by type letter, numbers under
 * several locales, number words, the cleaning of typed text, group slots judged with
 * CheckListAnswer, and the model answers that ListModelAnswer gives for those slots. A final sweep
 * covers every type letter the bank takes. Each row names a given answer, a key, and a type letter
 * or a locale; the test compares the judged mark with the mark the row's letter maps to through
 * Mark. init sets a British locale before each test function and each data row, so a row's locale
 * does not carry into later rows.
 */
#include "data/answer_types.h"
#include "data/keyed_record_file.h"
#include "practice/answer_checking.h"
#include "practice/answer_text.h"

#include <QLocale>
#include <QTest>

using namespace quillmark;

namespace {

// Marks in the tables: "R" right, "W" wrong, "" not judged.
QString Mark(const QString &letter)
{
    // Any other letter, the empty one included, maps to an empty string, which the rows for
    // unjudged letters expect back from judging.
    if (letter == "R")
        return MarkRight;
    if (letter == "W")
        return MarkWrong;
    return QString();
}

// One table row on one line: its name, then its columns.
template <typename... Columns> void Row(const char *name, const Columns &...columns)
{
    (QTest::newRow(name) << ... << columns);
}

} // namespace

class TestAnswerChecking : public QObject
{
    Q_OBJECT

private slots:
    // This runs before every test function and every data row, because numbersInLocales changes
    // the default locale on each row; cleanupTestCase restores the system locale once all tests
    // have run.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::system()); }

    void markTexts();
    void everyTypeTheBankTakesIsJudged();
    void checkAnswer_data();
    void checkAnswer();
    void numbersInLocales_data();
    void numbersInLocales();
    void numberWords_data();
    void numberWords();
    void typedAnswers_data();
    void typedAnswers();
    void checkListAnswer_data();
    void checkListAnswer();
    void listModelAnswer_data();
    void listModelAnswer();
};

void TestAnswerChecking::markTexts()
{
    // Pins the exact text of both marks. The tables compare through MarkRight and MarkWrong, so
    // they would not notice a change to either.
    QCOMPARE(MarkRight, QString::fromUtf8("\xC3\xBC"));
    QCOMPARE(MarkWrong, QString::fromUtf8("\xC3\xBB"));
}

void TestAnswerChecking::checkAnswer_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mark");

    // Numbers, in a locale with a decimal point.
    Row("N plain", "7", "7", "N", "R");
    Row("N spaces around", " 7 ", "7", "N", "R");
    Row("N leading zero", "07", "7", "N", "R");
    // These are judged as numbers, not as text: 7.0 and 07 both equal the key 7.
    Row("N decimal form", "7.0", "7", "N", "R");
    Row("N other number", "8", "7", "N", "W");
    Row("N word typed", "seven", "7", "N", "W");
    Row("N empty", "", "7", "N", "W");
    // Blank input is not read as zero, even against a key of 0.
    Row("N only spaces", "   ", "0", "N", "W");
    Row("N amount 5.7", "5.7", "5.70", "N", "R");
    Row("N amount 5.70", "5.70", "5.70", "N", "R");
    Row("N amount 5.700", " 5.700", "5.70", "N", "R");
    // Under the British locale a comma is not a decimal point, so 5,70 does not equal 5.70;
    // compare the de_DE rows below.
    Row("N comma in point locale", "5,70", "5.70", "N", "W");
    Row("N time 8.30", "8.30", "8.30", "N", "R");
    Row("N time 8.3 is the same number", "8.3", "8.30", "N", "R");
    // A key written in words is read as its number, and the given answer must be digits: 18
    // matches Eighteen, but typing the word itself is wrong.
    Row("N key a number word", "18", "Eighteen", "N", "R");
    Row("N key a hyphenated word", "39", "Thirty-nine", "N", "R");
    Row("N key a word, other number", "17", "Eighteen", "N", "W");
    Row("N key a word, word typed", "eighteen", "Eighteen", "N", "W");
    // A key that reads as neither digits nor number words makes every answer wrong, and so does an
    // empty key.
    Row("N key unreadable", "3", "lots", "N", "W");
    Row("N key empty", "0", "", "N", "W");

    // Text, trimmed and case-insensitive.
    Row("T case and spaces", "ELEVEN ", "Eleven", "T", "R");
    Row("T other word", "twelve", "Eleven", "T", "W");
    Row("Q option", "3", "3", "Q", "R");
    Row("Q empty", "", "3", "Q", "W");
    Row("T empty with blank key", "", "", "T", "R");
    Row("L sentence", " the cat sat. ", "The cat sat.", "L", "R");
    // Trimming covers only the ends, so a doubled inner space or a missing full stop makes a
    // sentence wrong.
    Row("L two inner spaces", "The  cat sat.", "The cat sat.", "L", "W");
    Row("L punctuation counts", "The cat sat", "The cat sat.", "L", "W");

    // The spacing rule: only the key's first space survives.
    Row("F mixed number", "2 1/2", "2 1/2", "F", "R");
    Row("F two spaces", "2  1/2", "2 1/2", "F", "R");
    Row("F spaced out", " 2 1 / 2 ", "2 1/2", "F", "R");
    // The key's space between the whole part and the fraction must be typed; the rows above show
    // that extra spaces, and spaces around the slash, are ignored.
    Row("F no space", "21/2", "2 1/2", "F", "W");
    Row("X fraction without space", "3 / 4", "3/4", "X", "R");
    Row("R case counts", "abc", "ABC", "R", "W");
    Row("R same case", "ABC", "ABC", "R", "R");
    // Even an exact copy of a key that holds two spaces is judged wrong.
    Row("R key with two spaces", "1 : 2", "1 : 2", "R", "W");
    Row("R empty", "", "3/4", "R", "W");
    Row("X empty with blank key", "", "", "X", "R");

    // Letters that name no rule.
    Row("lower-case n", "7", "7", "n", "");
    Row("Z", "x", "x", "Z", "");
    Row("no type", "x", "x", "", "");
    // A G key passed to CheckAnswer rather than CheckListAnswer is left unjudged.
    Row("G through CheckAnswer", "cat", ";cat", "G", "");
}

void TestAnswerChecking::checkAnswer()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QFETCH(QString, type);
    QFETCH(QString, mark);
    QCOMPARE(CheckAnswer(given, expected, type), Mark(mark));
}

void TestAnswerChecking::numbersInLocales_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("mark");

    // A point is the decimal point the pages use, in every locale; where the
    // locale writes decimals with a comma, a comma is one too.
    // clang-format off
    Row("de comma decimal", "de_DE", "5,7", "5.70", "R");
    Row("de comma, trailing zero", "de_DE", " 5,70 ", "5.70", "R");
    Row("de point as the pages", "de_DE", "5.70", "5.70", "R");
    Row("de point, extra zero", "de_DE", "5.700", "5.70", "R");
    // A point stays a decimal point even where the locale groups thousands with one, so 2.500 is
    // 2.5 and never 2500.
    Row("de 2.500 is two and a half", "de_DE", "2.500", "2.50", "R");
    Row("de 2.500 is not 2500", "de_DE", "2.500", "2500", "W");
    Row("de comma, extra zero", "de_DE", "2,500", "2.50", "R");
    Row("de time with a point", "de_DE", "7.30", "7.30", "R");
    // When both marks are present, the point before the comma is read as grouping, so 1.000,5
    // reads as 1000.5.
    Row("de thousands in full form", "de_DE", "1.000,5", "1000.5", "R");
    Row("de whole number", "de_DE", "7", "7", "R");
    Row("de key a number word", "de_DE", "18", "Eighteen", "R");
    Row("de other amount", "de_DE", "5,07", "5.70", "W");
    Row("pt point, extra zero", "pt_BR", "5.700", "5.70", "R");
    Row("pt comma decimal", "pt_BR", "2,5", "2.50", "R");
    Row("pt 2.500 is not 2500", "pt_BR", "2.500", "2500", "W");
    Row("en comma groups thousands", "en_GB", "1,000", "1000", "R");
    Row("en point, extra zero", "en_GB", "5.700", "5.70", "R");
    // clang-format on
}

void TestAnswerChecking::numbersInLocales()
{
    QFETCH(QString, locale);
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QFETCH(QString, mark);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(CheckAnswer(given, expected, "N"), Mark(mark));
}

void TestAnswerChecking::numberWords_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("value"); // -1: not a number

    Row("zero", "zero", 0);
    Row("Eighteen", "Eighteen", 18);
    Row("Twenty", "Twenty", 20);
    Row("Thirty-nine", "Thirty-nine", 39);
    Row("thirty nine", "thirty nine", 39);
    // The word "and" between a scale word and the units is accepted: one hundred and five is 105,
    // and two thousand and twelve is 2012.
    Row("one hundred and five", "one hundred and five", 105);
    Row("two thousand and twelve", "two thousand and twelve", 2012);
    Row("empty", "", -1);
    Row("not a number", "lots", -1);
    // A joining word or a scale word on its own is not a number, and digits are not number words
    // either.
    Row("and alone", "and", -1);
    Row("hundred alone", "hundred", -1);
    Row("digits", "18", -1);
}

void TestAnswerChecking::numberWords()
{
    QFETCH(QString, words);
    QFETCH(int, value);
    const std::optional<int> read = ReadNumberWords(words);
    // A table value of -1 means nothing must be read; otherwise the number read must equal the
    // value.
    QCOMPARE(read.has_value(), value >= 0);
    if (read)
        QCOMPARE(*read, value);
}

void TestAnswerChecking::typedAnswers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // clang-format off
    Row("plain", "The cat sat.", "The cat sat.");
    // The > that separates fields in the record files, as in #113#>7>5.7>, is removed so that an
    // answer cannot split its record.
    Row("separator refused", "a>b", "ab");
    // Each line break, with \r\n counted as one, and each tab becomes a single space.
    Row("line breaks", "one\ntwo\r\nthree", "one two three");
    Row("tab", "a\tb", "a b");
    Row("curly quotes, dash", u"\u2018it\u2019s\u2019 \u2013 \u201Cso\u201D"_qs, "'it's' - \"so\"");
    Row("pound and accents", u"\u00A35 caf\u00E9"_qs, u"\u00A35 caf\u00E9"_qs);
    // Characters that do not fit Latin-1 are dropped, while the pound sign and accented letters
    // stay.
    Row("beyond the files", u"5\u20AC \U0001F600!"_qs, "5 !");
    Row("control characters", QString("a\x01" "b\x7F"), "ab");
    Row("spaces stay", "  ", "  ");
    // clang-format on
}

void TestAnswerChecking::typedAnswers()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(CleanTypedAnswer(typed), kept);
    // Whatever is typed, the kept text must fit Latin-1.
    QVERIFY(FitsLatin1(CleanTypedAnswer(typed)));
}

void TestAnswerChecking::checkListAnswer_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("marks"); // one letter per slot: R, W

    // A group: the head slot lists its alternatives after ;, and each single-space slot after it
    // is a member judged against the same alternatives.
    const QStringList catDog{";cat;dog", " "};
    Row("group, other order", QStringList{"dog", "cat"}, catDog, "RR");
    // Each alternative is credited only once across the group, so a repeated answer is wrong in
    // its second slot.
    Row("group, same twice", QStringList{"cat", "cat"}, catDog, "RW");
    Row("group, empty head", QStringList{"", "cat"}, catDog, "WR");
    Row("group, case and spaces", QStringList{" CAT", "Dog "}, catDog, "RR");
    // The first cow takes the alternative, and the second cow is wrong.
    Row("group, wrong head still uses up", QStringList{"cow", "cow"}, QStringList{";cat;cow", " "},
        "RW");
    Row("group, member empty", QStringList{"cat", ""}, catDog, "RW");
    Row("two groups", QStringList{"b", "a", "y", "x"}, QStringList{";a;b", " ", ";x;y", " "},
        "RRRR");
    // A single slot keyed with ; accepts any of its alternatives, trimmed and in any case; an
    // empty alternative, as in ;;none, makes an empty answer right.
    Row("M alternatives", QStringList{"Scarlet "}, QStringList{";red;scarlet"}, "R");
    Row("M not listed", QStringList{"pink"}, QStringList{";red;scarlet"}, "W");
    Row("M empty", QStringList{""}, QStringList{";red;scarlet"}, "W");
    Row("M empty alternative", QStringList{""}, QStringList{";;none"}, "R");
    // Without the leading ; the slot is not a group and the answer is wrong; a member slot with no
    // head before it is wrong too.
    Row("list without ;", QStringList{"cat"}, QStringList{"cat"}, "W");
    Row("member without a head", QStringList{"cat"}, QStringList{" "}, "W");
    Row("fewer answers than slots", QStringList{"dog"}, catDog, "RW");

    // A member finds its head at most 20 slots back.
    QStringList reach{";a;b;c"};
    // Slot 1 heads a, b and c, and slots 2 to 22 are its members. The given answers put a in slot
    // 1, b in slot 21, c in slot 22, and z everywhere else. Slot 21 lies 20 slots after its head
    // and is right; slot 22 lies 21 slots after it and is wrong, although c is unused. The marks
    // are R, nineteen W, R, W.
    QStringList reachGiven{"a"};
    for (int i = 2; i <= 22; ++i) {
        reach << " ";
        reachGiven << (i == 21 ? "b" : i == 22 ? "c" : "z");
    }
    QString reachMarks = "R";
    for (int i = 2; i <= 22; ++i)
        reachMarks += i == 21 ? "R" : "W";
    Row("head 20 slots back, not 21", reachGiven, reach, reachMarks);
}

void TestAnswerChecking::checkListAnswer()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);
    QFETCH(QString, marks);
    // Slots are numbered from 1, and each slot's expected mark is the matching letter of marks.
    for (int slot = 1; slot <= marks.size(); ++slot)
        QCOMPARE(CheckListAnswer(given, expected, slot), Mark(marks.mid(slot - 1, 1)));
}

void TestAnswerChecking::listModelAnswer_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("models"); // one per slot

    const QStringList abcd{";A;B;C;D", " ", " "};
    // Wrong slots are shown, in slot order, alternatives nobody in the group gave.
    Row("right head", QStringList{"B", "x", "y"}, abcd, QStringList{"A", "A", "C"});
    Row("right middle", QStringList{"x", "B", "y"}, abcd, QStringList{"A", "C", "C"});
    Row("nothing given", QStringList{"", "", ""}, abcd, QStringList{"A", "B", "C"});
    // An empty head with a used alternative gets no model answer, and counts
    // as a position for the members after it.
    Row("empty head, an alternative used", QStringList{"", "B", "y"}, abcd,
        QStringList{"", "C", "C"});
    Row("an alternative used twice", QStringList{"B", "B", "x"}, abcd, QStringList{"A", "A", "A"});
    // Two alternatives are spread over three slots; with A and B both given, none is left to show,
    // so every model answer is empty.
    Row("too few left", QStringList{"A", "B", "x"}, QStringList{";A;B", " ", " "},
        QStringList{"", "", ""});
    Row("single M-like slot", QStringList{"x"}, QStringList{";red;scarlet"}, QStringList{"red"});
    Row("member without a head", QStringList{"x"}, QStringList{" "}, QStringList{""});
}

void TestAnswerChecking::listModelAnswer()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, models);
    for (int slot = 1; slot <= models.size(); ++slot)
        QCOMPARE(ListModelAnswer(given, expected, slot), models[slot - 1]);
}

void TestAnswerChecking::everyTypeTheBankTakesIsJudged()
{
    // A right and a wrong answer of every kind of judging.
    const QMap<Judging, QStringList> samples{{Judging::Number, {"7", "07", "8"}},
                                             {Judging::Text, {"Cat", " cat ", "dog"}},
                                             {Judging::Spacing, {"2 1/2", "2  1/2", "2 1/3"}},
                                             {Judging::List, {";cat;dog", "dog", "fish"}}};
    // Each sample list holds the key first, then an answer that must be right, then one that must
    // be wrong. A List key is a single group head, so its right answer fills the one slot.
    for (const QString &letter : AnswerTypeLetters()) {
        const AnswerType *type = FindAnswerType(letter);
        QVERIFY(type);
        const auto [expected, right, wrong] = std::tuple(
            samples[type->judging][0], samples[type->judging][1], samples[type->judging][2]);
        auto judged = [&](const QString &given) {
            // List types are judged by CheckListAnswer on slot 1 of a one-slot list; all other
            // types go through CheckAnswer with the letter itself.
            return IsListAnswer(letter) ? CheckListAnswer({given}, {expected}, 1)
                                        : CheckAnswer(given, expected, letter);
        };
        // IsListAnswer must agree with the type's judging kind, or the routing in judged would
        // send the letter down the other path.
        QVERIFY2(IsListAnswer(letter) == (type->judging == Judging::List), qPrintable(letter));
        QVERIFY2(judged(right) == MarkRight, qPrintable(letter));
        QVERIFY2(judged(wrong) == MarkWrong, qPrintable(letter));
    }
    // A letter that is no type is not judged.
    QVERIFY(!FindAnswerType("Z") && !FindAnswerType("NN") && !FindAnswerType(""));
    QCOMPARE(CheckAnswer("7", "7", "Z"), QString());
}

QTEST_GUILESS_MAIN(TestAnswerChecking)
#include "tst_answer_checking.moc"
