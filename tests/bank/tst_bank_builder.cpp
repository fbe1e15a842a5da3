/*
 * Qt Test cases for the question-bank builder, each driving its functions on text or folders the
 * test writes itself. Topic sources built by TopicWithFirstPage go through ReadTopicText. Refused
 * sources must name the file and line, and accepted ones are unwrapped with Sound and rendered to
 * page HTML, page archives and spoken pages. Dial pictures are read back from their SVG into
 * hands, marks and number boxes, whose gaps and angles are checked against the time or weight and
 * against the words for screen readers. Whole bank folders go through ReadBank and BankResources
 * to check the numbered resources, the written files and the folder rules.
 */
#include "bank/bank_output.h"
#include "bank/bank_pages.h"
#include "bank/bank_picture_words.h"
#include "bank/bank_pictures.h"
#include "bank/bank_reader.h"
#include "bank/reader_pieces.h"
#include "bank/spoken_page.h"
#include "sound_result.h"
#include "test_support.h"

#include <QDir>
#include <QLineF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace quillmark;
using namespace quillmark::bank;
using namespace quillmark::testing;

namespace {

// A topic of five one-page papers whose first page is `firstPage` (the text
// after its "page" line). The first page's lines start at line 4.
QString TopicWithFirstPage(const QString &firstPage)
{
    QString text = "topic Shapes\npaper\npage\n" + firstPage + "\n";
    for (int paper = 2; paper <= 5; ++paper)
        text += "paper\npage\ntext What is 2 + 2?\nanswer N 1 4\n";
    return text;
}

QString Options()
{
    return "text Pick one.\noption one\noption two\noption three\noption four\n";
}

// Zero or fewer times gives an empty string.
QString Repeat(const QString &lines, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += lines;
    return text;
}

// Words as a screen reader reads them out, one line for each paragraph,
// caption and table row ("Dogs: picture, picture").
QStringList SpokenLines(const QString &html)
{
    // Headers end with ": " before the tags are removed, which joins a row's header to its cells.
    // "&amp;" is decoded last so that "&amp;lt;" comes out as "&lt;" and not "<". For example,
    // "<tr><th>Dogs</th><td>picture</td></tr>" becomes the line "Dogs: picture".
    static const QRegularExpression lineEnd(QStringLiteral("</(p|caption|tr)>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    text.replace(QStringLiteral("</th>"), QStringLiteral(": "));
    text.replace(lineEnd, QStringLiteral("\n"));
    text.remove(tag);
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// The words a page gives its one picture, as its archive holds them.
QString PictureWordsOfArchive(const QByteArray &archive)
{
    // The archive is decoded from quoted-printable first. Then the hidden words after the
    // picture's empty-alt image are captured, up to the first "</div></div>"; no match gives an
    // empty string.
    const QString html = QString::fromUtf8(DecodeQuotedPrintable(archive));
    static const QRegularExpression words(
        QStringLiteral("<img src=\"cid:picture1@quillmark\" alt=\"\" aria-hidden=\"true\">"
                       "<div class=\"visually-hidden\">(.*?)</div></div>"));
    return words.match(html).captured(1);
}

} // namespace

// Qt Test runs each _data function to fill the table for the test of the same name, and runs that
// test once per row.
class TestBankBuilder : public QObject
{
    Q_OBJECT

private slots:
    void brokenSourcesAreRefused_data();
    void brokenSourcesAreRefused();
    void answersReadFromPictures_data();
    void answersReadFromPictures();
    void pageMarkup();
    void inlineMarkup_data();
    void inlineMarkup();
    void handsLeaveMarksVisible_data();
    void handsLeaveMarksVisible();
    void pictureWords_data();
    void pictureWords();
    void wordsSayWhereHandsPoint_data();
    void wordsSayWhereHandsPoint();
    void wordsSayWhereTheRulerIsRead_data();
    void wordsSayWhereTheRulerIsRead();
    void pagesSpeakTheirPictures();
    void spokenPages_data();
    void spokenPages();
    void choicesKeepTheWordsShown();
    void quotedPrintableKeepsEveryByte();
    void builtResources();
    void subjectsMustNotShareNumbers();
    void makersWebPage();
    void subjectsAreWhole();
};

void TestBankBuilder::brokenSourcesAreRefused_data()
{
    // Each row holds a topic source, the line the fault must name, and words its reason must
    // contain.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");

    auto page = [](const QString &lines) { return TopicWithFirstPage(lines); };
    QTest::newRow("no topic line") << "paper\npage\nanswer N 1 4\n"
                                   << 1 << "a topic file starts with \"topic NAME\"";
    QTest::newRow("unknown keyword")
        << page("colour red\nanswer N 1 4") << 4 << "unknown keyword \"colour\"";
    QTest::newRow("unknown type") << page("text Hi\nanswer Z 1 4") << 5
                                  << "unknown answer type \"Z\"";
    QTest::newRow("lower-case type")
        << page("text Hi\nanswer n 1 4") << 5 << "unknown answer type \"n\"";
    QTest::newRow("N answer not a number")
        << page("text Hi\nanswer N 1 seven") << 5 << "an N answer must be a number";
    QTest::newRow("N answer with a comma")
        << page("text Hi\nanswer N 1 5,70") << 5 << "an N answer must be a number";
    QTest::newRow("Q answer not an option")
        << page(Options() + "answer Q 1 5") << 9 << "a Q answer is the number of one of the page's";
    QTest::newRow("Q answer without options")
        << page("text Hi\nanswer Q 1 1") << 5 << "a Q answer is the number of one of the page's";
    // A wrong number of options is reported on the page line, 3, not on an option line.
    QTest::newRow("one option") << page("option a\nanswer Q 1 1") << 3
                                << "a page has two to six options, this one has 1";
    QTest::newRow("seven options") << page(QString("option a\n").repeated(7) + "answer Q 1 1") << 3
                                   << "a page has two to six options, this one has 7";
    QTest::newRow("separator in an answer")
        << page("text Hi\nanswer T 1 a>b") << 5 << "cannot hold \">\"";
    QTest::newRow("character the files cannot hold")
        << page("text Hi\nanswer T 1 \u20ac5") << 5 << "a character the data files cannot store";
    // What would pass the builder and then break the program or mark right
    // answers wrong.
    QTest::newRow("a key mark in an answer")
        << page("text Hi\nanswer T 1 went#15204#") << 5 << "cannot hold \"#\"";
    QTest::newRow("a key in a topic name")
        << QString(page("text Hi\nanswer T 1 went")).replace("topic Shapes", "topic #TT1#") << 1
        << "A topic name cannot hold \"#\"";
    QTest::newRow("a carriage return in an answer")
        << page("text Hi\nanswer T 1 we\rnt") << 5 << "a line break or another control";
    QTest::newRow("a no-break space in an answer")
        << page("text Hi\nanswer L 1 The\u00a0cat sat.") << 5 << "invisible no-break space";
    QTest::newRow("a soft hyphen in an answer")
        << page("text Hi\nanswer T 1 rain\u00adbow") << 5 << "invisible no-break space";
    QTest::newRow("not a number") << page("text Hi\nanswer N 1 nan") << 5
                                  << "an N answer must be a number";
    QTest::newRow("infinity") << page("text Hi\nanswer N 1 inf") << 5
                              << "an N answer must be a number";
    QTest::newRow("marks out of range")
        << page("text Hi\nanswer N 4 4") << 5 << "worth 1, 2 or 3 marks";
    QTest::newRow("no expected answer")
        << page("text Hi\nanswer T 1") << 5 << "has no expected answer";
    QTest::newRow("page without answers") << page("text Hi") << 3 << "the page has no answer";
    // Twenty-one answers is one over the limit, and the fault is on the page line.
    QTest::newRow("page over twenty answers")
        << page(Repeat("ask Sum?\nanswer N 1 4\n", 21)) << 3 << "the page has 21 answers";
    // Five pages of 17 answers make 85 answers on the first paper, reported on its "paper" line,
    // 2. The four filler papers keep the topic at five papers.
    QTest::newRow("paper over eighty answers")
        << "topic Shapes\npaper\n" + Repeat("page\n" + Repeat("ask Sum?\nanswer N 1 4\n", 17), 5) +
               Repeat("paper\npage\ntext Hi\nanswer N 1 4\n", 4)
        << 2 << "the paper has 85 answers";
    QTest::newRow("letters missing") << page("text Hi\nask One?\nanswer N 1 4\nanswer N 1 5") << 3
                                     << "the page has 2 answers but 1 lettered parts";
    QTest::newRow("letter on a one-answer page")
        << page("ask One?\nanswer N 1 4") << 4 << "a page with one answer has no lettered";
    QTest::newRow("blanks out of order")
        << page("text Tom {b} the {a}.\nanswer T 1 kicked\nanswer T 1 ball") << 4
        << "the blank {b} is out of order";
    QTest::newRow("group without its list")
        << page("text Hi\nanswer G 1") << 5 << "a group's further boxes follow its first box";
    QTest::newRow("list with an empty choice")
        << page("text Hi\nanswer M 1 ;cat;") << 5 << "with no empty choice";
    QTest::newRow("group box after another type")
        << page("ask One?\nanswer N 1 4\nask Two?\nanswer G 1") << 7
        << "a group's further boxes follow its first box";
    QTest::newRow("list without semicolon")
        << page("text Hi\nanswer M 1 red") << 5 << "a list answer is written like ;cat;dog";
    QTest::newRow("paper without pages") << "topic Shapes\npaper\npaper\npage\nanswer N 1 4\n"
                                         << 2 << "the paper has no pages";
    // A wrong number of papers is reported on the topic line, 1.
    QTest::newRow("four papers") << "topic Shapes\n" +
                                        Repeat("paper\npage\ntext Hi\nanswer N 1 4\n", 4)
                                 << 1 << "a topic has exactly 5 papers, this one has 4";
    QTest::newRow("six papers") << "topic Shapes\n" +
                                       Repeat("paper\npage\ntext Hi\nanswer N 1 4\n", 6)
                                << 1 << "a topic has exactly 5 papers, this one has 6";
    QTest::newRow("content before a page") << "topic Shapes\npaper\ntext Hi\n"
                                           << 3 << "\"text\" before the first \"page\"";
    QTest::newRow("unknown picture")
        << page("picture train 3\nanswer N 1 4") << 4 << "unknown picture \"train\"";
    QTest::newRow("clock off the five minutes")
        << page("picture clock 8:32\nanswer N 1 8.32") << 4 << "minutes 0 to 55 in fives";
    QTest::newRow("answer from a missing picture")
        << page("text Hi\nanswer N 1 {clock}") << 5
        << "the answer reads a clock, but the page has none";
    QTest::newRow("graph without a single largest row")
        << page("picture graph Pets; key 1 pet; Cats 4; Dogs 4\nanswer T 1 {graph most}") << 5
        << "the graph has no single largest row";
    QTest::newRow("graph row not in halves of the key")
        << page("picture graph Pets; key 4 pets; Cats 3; Dogs 4\nanswer N 1 4") << 4
        << "3 cannot be drawn with symbols of 4";
    QTest::newRow("graph row unknown")
        << page("picture graph Pets; key 1 pet; Cats 3; Dogs 4\nanswer N 1 {graph Fish}") << 5
        << "the graph has no row \"Fish\"";
    QTest::newRow("graph key without what it counts")
        << page("picture graph Pets; key 2; Cats 4; Dogs 4\nanswer N 1 4") << 4
        << "say what one symbol stands for";
    QTest::newRow("scales off their steps")
        << page("picture scales 330 g\nanswer N 1 330") << 4 << "steps of 50";
    QTest::newRow("not a coin") << page("picture coins 3p\nanswer N 1 3") << 4
                                << "not a coin or note: \"3p\"";
}

void TestBankBuilder::brokenSourcesAreRefused()
{
    QFETCH(QString, topic);
    QFETCH(int, line);
    QFETCH(QString, reason);
    // The fault must carry the file name passed in and the expected line, and its text must begin
    // with them, as in "topic1.txt:5: ".
    const BankResult<Topic> read = ReadTopicText(topic, "topic1.txt");
    QVERIFY2(!read, "the broken source was accepted");
    const BankFault &fault = read.error();
    QVERIFY2(fault.reason.contains(reason), qPrintable(fault.text()));
    QCOMPARE(fault.where.file, "topic1.txt");
    QCOMPARE(fault.where.line, line);
    QVERIFY(fault.text().startsWith(QStringLiteral("topic1.txt:%1: ").arg(line)));
}

// Each row holds a picture line, a reference into it as written in an answer's braces, and the
// answer text the builder puts in its place.
void TestBankBuilder::answersReadFromPictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("value");

    QTest::newRow("clock half past") << "clock 8:30"
                                     << "clock"
                                     << "8.30";
    QTest::newRow("clock five past") << "clock 12:05"
                                     << "clock"
                                     << "12.05";
    QTest::newRow("ruler") << "ruler 7 crayon"
                           << "ruler"
                           << "7";
    QTest::newRow("scales in grams") << "scales 350 g"
                                     << "scales"
                                     << "350";
    QTest::newRow("scales in kilograms") << "scales 4 kg"
                                         << "scales"
                                         << "4";
    // 570 is £5 + 50p + 20p in pence; the "pounds" reference gives the same sum as 5.70.
    QTest::newRow("coins in pence") << "coins £5 50p 20p"
                                    << "coins"
                                    << "570";
    QTest::newRow("coins in pounds") << "coins £5 50p 20p"
                                     << "coins pounds"
                                     << "5.70";
    QTest::newRow("pence in pounds") << "coins 5p"
                                     << "coins pounds"
                                     << "0.05";
    QTest::newRow("objects") << "objects 12 apple"
                             << "objects"
                             << "12";
    QTest::newRow("groups") << "groups 4 3 star"
                            << "groups"
                            << "12";
    // With this graph, "dogs" finds the row Dogs whatever its case. Dogs - Cats is 3, Cats + Fish
    // is 6, the total is 4 + 7 + 2 = 13, the largest row is Dogs and the smallest is Fish.
    const QString pets = "graph Our pets; key 2 pets; Cats 4; Dogs 7; Fish 2";
    QTest::newRow("graph row") << pets << "graph dogs"
                               << "7";
    QTest::newRow("graph difference") << pets << "graph Dogs - Cats"
                                      << "3";
    QTest::newRow("graph sum") << pets << "graph Cats + Fish"
                               << "6";
    QTest::newRow("graph total") << pets << "graph total"
                                 << "13";
    QTest::newRow("graph most") << pets << "graph most"
                                << "Dogs";
    QTest::newRow("graph fewest") << pets << "graph fewest"
                                  << "Fish";
    QTest::newRow("block graph") << "blocks Books read; Amy 3; Ben 5"
                                 << "graph Ben"
                                 << "5";
}

void TestBankBuilder::answersReadFromPictures()
{
    QFETCH(QString, picture);
    QFETCH(QString, reference);
    QFETCH(QString, value);
    // Any source line will do here; only the answer text is compared.
    const SourceLine where{"topic1.txt", 7};
    QCOMPARE(PictureAnswer({ReadPicture(picture, where)}, reference, where), value);
}

void TestBankBuilder::pageMarkup()
{
    // Blanks {a} and {b} become a bold letter with a line, ** marks bold text, and the words line
    // becomes one span for each word.
    const Topic topic = Sound(ReadTopicText(
        TopicWithFirstPage("text Tom {a} the **red** ball to {b}.\nwords kicked, Sam\n"
                           "note Write one word.\nanswer T 1 kicked\nanswer T 1 Sam"),
        "topic1.txt"));
    const Page &page = topic.papers[0].pages[0];
    const QString html = PageHtml(page);
    QVERIFY(html.contains("Tom <span class=\"blank\"><b>(a)</b> <span class=\"line\"></span>"
                          "</span> the <b>red</b> ball to <span class=\"blank\"><b>(b)</b>"));
    QVERIFY(html.contains("<div class=\"words\"><span>kicked</span> <span>Sam</span></div>"));
    QVERIFY(html.contains("<p class=\"note\">Write one word.</p>"));

    const Topic options =
        Sound(ReadTopicText(TopicWithFirstPage(Options() + "answer Q 1 2"), "t.txt"));
    const QString optionHtml = PageHtml(options.papers[0].pages[0]);
    QVERIFY(optionHtml.contains("<div class=\"options\"><p class=\"option\"><span "
                                "class=\"number\">(1)</span>one</p>"));
    QVERIFY(optionHtml.contains("<span class=\"number\">(4)</span>four</p></div>"));
    // The text's blank takes (a) and the ask line goes on with (b), so letters run on across
    // blanks and questions.
    const Topic mixed = Sound(ReadTopicText(
        TopicWithFirstPage("text The cat {a} on the mat.\nask Where is it?\nanswer T 1 sat\n"
                           "answer T 1 mat"),
        "t.txt"));
    const QString mixedHtml = PageHtml(mixed.papers[0].pages[0]);
    QVERIFY(mixedHtml.contains("<b>(a)</b>"));
    QVERIFY(mixedHtml.contains("<span class=\"letter\">(b)</span>Where is it?"));
    // InlineHtml escapes < and &, turns ___ into the line span, and joins a number to its unit
    // with a no-break space.
    QVERIFY(InlineHtml("3 < 5 & ___ = 8").contains("3 &lt; 5 &amp; <span class=\"line\">"));
    QCOMPARE(InlineHtml("It weighs 900 g, or 3 more."), "It weighs 900&nbsp;g, or 3 more.");
}

void TestBankBuilder::inlineMarkup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");

    const QString line = "<span class=\"line\"></span>";
    // A hyphen between numbers, amounts or a line becomes the minus sign U+2212. One inside a
    // word, a number word, "2-digit" or a spaced dash between words is kept.
    QTest::newRow("subtraction") << "16 - 4 = ___"
                                 << "16 \u2212 4 = " + line;
    QTest::newRow("subtraction from a line") << "___ - 5 = 8" << line + " \u2212 5 = 8";
    QTest::newRow("subtraction of a line") << "64 - ___ = 40"
                                           << "64 \u2212 " + line + " = 40";
    QTest::newRow("subtraction with units") << "56 cm - ___ cm = 30 cm"
                                            << "56&nbsp;cm \u2212 " + line + " cm = 30&nbsp;cm";
    QTest::newRow("subtraction from a line with units")
        << "___ kg - 6 kg = 9 kg" << line + " kg \u2212 6&nbsp;kg = 9&nbsp;kg";
    QTest::newRow("subtraction of prices") << "£5 - £2"
                                           << "£5 \u2212 £2";
    QTest::newRow("subtraction in a sentence") << "Kofi worked out that 63 - 28 = 35."
                                               << "Kofi worked out that 63 \u2212 28 = 35.";
    QTest::newRow("unspaced subtraction") << "What is 18-4?"
                                          << "What is 18\u22124?";
    QTest::newRow("number word") << "Write it like sixty-two."
                                 << "Write it like sixty-two.";
    QTest::newRow("digits of a number") << "Make a 2-digit number."
                                        << "Make a 2-digit number.";
    QTest::newRow("dash between words") << "It was dark - very dark."
                                        << "It was dark - very dark.";
    QTest::newRow("prefix") << "un-"
                            << "un-";
    // A bracketed hint straight after a blank goes inside the blank's span, so it stays with its
    // line; a bracket that does not follow a blank stays outside.
    QTest::newRow("hint kept with its blank")
        << "Nibbles {c} (was / were) gone!"
        << "Nibbles <span class=\"blank\"><b>(c)</b> " + line + " (was / were)</span> gone!";
    QTest::newRow("hint before a full stop")
        << "Mr Jones {a} (choose)."
        << "Mr Jones <span class=\"blank\"><b>(a)</b> " + line + " (choose)</span>.";
    QTest::newRow("blank without a hint")
        << "all the {d} in (his) cupboard"
        << "all the <span class=\"blank\"><b>(d)</b> " + line + "</span> in (his) cupboard";
}

void TestBankBuilder::inlineMarkup()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QCOMPARE(InlineHtml(text), html);
}

namespace {

// What a dial picture draws, as far as the pupil has to read it: the hands
// (or needle) from its centre, the marks round it and the numbers.
struct Stroke {
    QList<QPointF> points; // two for a line, more for a filled shape
    // The stroke's drawn width; the gap checks allow for half of it on each side.
    double width = 0;
};

struct Dial {
    QPointF centre;
    QList<Stroke> hands;
    QList<Stroke> marks;
    // Each number's box is estimated from its text, and labels[i] is the text of numbers[i].
    QList<QRectF> numbers;
    QStringList labels; // what each of the numbers says
};

// The centre is taken from the largest circle, and lines and polygons become strokes. A stroke
// with any point within 6 of the centre is a hand or needle; every other stroke is a mark.
// Elements not named here are skipped together with their children.
Dial ReadDial(const QByteArray &svg)
{
    Dial dial;
    QList<Stroke> strokes;
    double largest = 0;
    QXmlStreamReader xml(svg);
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        auto number = [&](const char *name) { return a.value(name).toDouble(); };
        const QStringView name = xml.name();
        if (name == u"svg") {
            continue; // its children follow
        } else if (name == u"circle") {
            if (number("r") > largest) {
                largest = number("r");
                dial.centre = {number("cx"), number("cy")};
            }
        } else if (name == u"line") {
            strokes.append({{{number("x1"), number("y1")}, {number("x2"), number("y2")}},
                            number("stroke-width")});
        } else if (name == u"polygon") {
            Stroke shape{{}, number("stroke-width")};
            for (const QString &pair : a.value("points").toString().split(u' ')) {
                const QStringList xy = pair.split(u',');
                shape.points.append({xy[0].toDouble(), xy[1].toDouble()});
            }
            strokes.append(shape);
        } else if (name == u"text") {
            // A generous box for bold figures, 0.7 of the size a character,
            // from the top of a figure to below the line for "g" and "kg".
            const double size = number("font-size");
            const double x = number("x");
            const double y = number("y");
            const QString text = xml.readElementText();
            // Font size 20 and the text "300" at (100, 50) give a box 42 wide starting at x = 79,
            // and from y = 35 down 16: 15 above the line and 1 below. A "g" takes 5 below instead
            // of 1.
            const double width = 0.7 * size * text.size();
            const double below = text.contains(u'g') ? 0.25 * size : 0.05 * size;
            dial.numbers.append(QRectF(x - width / 2, y - 0.75 * size, width, 0.75 * size + below));
            dial.labels.append(text);
            // readElementText has already read past the end tag, so skipCurrentElement must not
            // run for this element.
            continue;
        }
        xml.skipCurrentElement();
    }
    for (const Stroke &stroke : strokes) {
        bool fromCentre = false;
        for (const QPointF &point : stroke.points)
            fromCentre = fromCentre || QLineF(point, dial.centre).length() < 6;
        (fromCentre ? dial.hands : dial.marks).append(stroke);
    }
    return dial;
}

// Gives the distance from p to the nearest point of segment ab. The projection's fraction t is
// clamped to [0, 1], and a segment of zero length counts as the point a. For a = (0, 0) and b =
// (10, 0), p = (5, 5) gives t = 0.5 and a distance of 5, while p = (15, 3) gives t = 1 and about
// 5.83.
double PointToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t =
        length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

// Crossing segments are 0 apart. Otherwise the nearest pair of points includes an end of one
// segment, so the smallest of the four end-to-segment distances is the gap.
double SegmentToSegment(QPointF a, QPointF b, QPointF c, QPointF d)
{
    QPointF crossing;
    if (QLineF(a, b).intersects(QLineF(c, d), &crossing) == QLineF::BoundedIntersection)
        return 0;
    return std::min({PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b),
                     PointToSegment(d, a, b)});
}

// Consecutive points are joined. Only a shape of three or more points is closed back to its first
// point, so a line has a single edge.
QList<QLineF> Edges(const Stroke &stroke)
{
    QList<QLineF> edges;
    for (qsizetype i = 0; i + 1 < stroke.points.size(); ++i)
        edges << QLineF(stroke.points[i], stroke.points[i + 1]);
    if (stroke.points.size() > 2)
        edges << QLineF(stroke.points.last(), stroke.points.first());
    return edges;
}

QList<QLineF> Edges(const QRectF &box)
{
    return {QLineF(box.topLeft(), box.topRight()), QLineF(box.topRight(), box.bottomRight()),
            QLineF(box.bottomRight(), box.bottomLeft()), QLineF(box.bottomLeft(), box.topLeft())};
}

// The gap between the outlines of two shapes, 0 where they cross or one holds
// a corner of the other.
double Gap(const QList<QLineF> &first, const QList<QLineF> &second,
           const std::function<bool(QPointF)> &insideFirst,
           const std::function<bool(QPointF)> &insideSecond)
{
    // 1e9 stands for "no edges compared". If the first point of any edge lies inside the other
    // shape, the result is 0, which also catches one shape lying wholly inside the other, where no
    // edges cross.
    double gap = 1e9;
    for (const QLineF &e : first) {
        if (insideSecond(e.p1()))
            return 0;
        for (const QLineF &f : second) {
            if (insideFirst(f.p1()))
                return 0;
            gap = std::min(gap, SegmentToSegment(e.p1(), e.p2(), f.p1(), f.p2()));
        }
    }
    return gap;
}

std::function<bool(QPointF)> Inside(const Stroke &stroke)
{
    // The stroke is captured by value, so the function still works after the stroke passed in is
    // gone.
    return [stroke](QPointF p) {
        bool inside = false; // a ray to the right crosses the outline an odd number of times
        const QList<QPointF> &v = stroke.points;
        // A two-point line has no inside: the loop condition stops before the first pass.
        for (qsizetype i = 0, j = v.size() - 1; v.size() > 2 && i < v.size(); j = i++) {
            if ((v[i].y() > p.y()) != (v[j].y() > p.y()) &&
                p.x() <
                    v[j].x() + (v[i].x() - v[j].x()) * (p.y() - v[j].y()) / (v[i].y() - v[j].y()))
                inside = !inside;
        }
        return inside;
    };
}

std::function<bool(QPointF)> Inside(const QRectF &box)
{
    return [box](QPointF p) { return box.contains(p); };
}

} // namespace

void TestBankBuilder::handsLeaveMarksVisible_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<double>("pointsAt"); // degrees clockwise from twelve o'clock
    QTest::addColumn<bool>("longHandReachesMarks");

    // Twelve hours of five-minute steps make 144 clock rows. The long hand points at minutes × 6
    // degrees, so :30 gives 180.
    for (int hours = 1; hours <= 12; ++hours) {
        for (int minutes = 0; minutes < 60; minutes += 5) {
            const QString picture =
                QStringLiteral("clock %1:%2").arg(hours).arg(minutes, 2, 10, QChar(u'0'));
            QTest::newRow(qPrintable(picture)) << picture << minutes * 6.0 << true;
        }
    }
    // The scales' needle sweeps 270 degrees from -135: 350 g points at -135 + 94.5 = -40.5, and 4
    // kg at -135 + 108 = -27.
    for (int grams = 0; grams <= 1000; grams += 50) {
        const QString picture = QStringLiteral("scales %1 g").arg(grams);
        QTest::newRow(qPrintable(picture)) << picture << -135 + 270.0 * grams / 1000 << false;
    }
    for (int kilograms = 0; kilograms <= 10; ++kilograms) {
        const QString picture = QStringLiteral("scales %1 kg").arg(kilograms);
        QTest::newRow(qPrintable(picture)) << picture << -135 + 270.0 * kilograms / 10 << false;
    }
}

// No needle covers a mark or a number, no number sits on a mark, and the
// longest hand points where the time or weight says. A clock is read as on a
// classroom wall: its long hand reaches the minute marks (the numbers are
// drawn over it), and its short hand, shorter, touches neither a mark nor a
// number.
void TestBankBuilder::handsLeaveMarksVisible()
{
    QFETCH(QString, picture);
    QFETCH(double, pointsAt);
    QFETCH(bool, longHandReachesMarks);
    const Dial dial = ReadDial(PictureSvg(ReadPicture(picture, SourceLine{"topic1.txt", 4})));
    QVERIFY(!dial.hands.isEmpty());
    // At least 11 marks and 11 numbers must be found, so a failed reading of the SVG stops here
    // instead of passing gap checks that have nothing to check.
    QVERIFY(dial.marks.size() >= 11);
    QVERIFY(dial.numbers.size() >= 11);

    auto reach = [&](const Stroke &stroke) {
        double farthest = 0;
        for (const QPointF &point : stroke.points)
            farthest = std::max(farthest, QLineF(dial.centre, point).length());
        return farthest;
    };
    // The longest hand is the one whose farthest point lies farthest from the centre; its tip is
    // that point.
    qsizetype longest = 0;
    for (qsizetype h = 1; h < dial.hands.size(); ++h) {
        if (reach(dial.hands[h]) > reach(dial.hands[longest]))
            longest = h;
    }
    QPointF tip = dial.centre;
    for (const QPointF &point : dial.hands[longest].points) {
        if (QLineF(dial.centre, point).length() > QLineF(dial.centre, tip).length())
            tip = point;
    }
    if (longHandReachesMarks) {
        // The inner ends of the minute marks, the outer ends of all marks.
        double marksBegin = 0;
        double marksEnd = 0;
        // marksBegin takes the largest inner end of any mark and marksEnd the largest outer end.
        // The long hand must end at or beyond the first and short of the second.
        for (const Stroke &mark : dial.marks) {
            double inner = reach(mark);
            for (const QPointF &point : mark.points)
                inner = std::min(inner, QLineF(dial.centre, point).length());
            marksBegin = std::max(marksBegin, inner);
            marksEnd = std::max(marksEnd, reach(mark));
        }
        const double length = reach(dial.hands[longest]);
        QVERIFY2(length >= marksBegin && length < marksEnd,
                 qPrintable(QStringLiteral("the long hand ends at %1, the minute marks run from "
                                           "%2 to %3")
                                .arg(length)
                                .arg(marksBegin)
                                .arg(marksEnd)));
        // Every other hand must reach less than 0.7 of the long hand: with a long hand of 100, the
        // short hand stays under 70.
        for (qsizetype h = 0; h < dial.hands.size(); ++h) {
            QVERIFY2(h == longest || reach(dial.hands[h]) < length * 0.7,
                     "the short hand is not clearly shorter than the long hand");
        }
    }
    // The clock's long hand is left out because it is meant to reach the minute marks. Every other
    // hand, and a scale's needle, must clear each mark by half of both widths plus 1, and each
    // number box by half its own width plus 1.
    for (qsizetype h = 0; h < dial.hands.size(); ++h) {
        if (longHandReachesMarks && h == longest)
            continue;
        const Stroke &hand = dial.hands[h];
        for (const Stroke &mark : dial.marks) {
            const double gap = Gap(Edges(hand), Edges(mark), Inside(hand), Inside(mark));
            QVERIFY2(gap >= (hand.width + mark.width) / 2 + 1,
                     qPrintable(QStringLiteral("a hand touches the mark at %1,%2")
                                    .arg(mark.points[0].x())
                                    .arg(mark.points[0].y())));
        }
        for (const QRectF &box : dial.numbers) {
            const double gap = Gap(Edges(hand), Edges(box), Inside(hand), Inside(box));
            QVERIFY2(gap >= hand.width / 2 + 1,
                     qPrintable(QStringLiteral("a hand touches the number at %1,%2")
                                    .arg(box.center().x())
                                    .arg(box.center().y())));
        }
    }
    // A number only has to stay half the mark's width away from each mark.
    for (const QRectF &box : dial.numbers) {
        for (const Stroke &mark : dial.marks)
            QVERIFY2(Gap(Edges(mark), Edges(box), Inside(mark), Inside(box)) >= mark.width / 2,
                     qPrintable(QStringLiteral("the number at %1,%2 touches a mark")
                                    .arg(box.center().x())
                                    .arg(box.center().y())));
    }
    const QPointF towards = tip - dial.centre;
    // atan2(x, -y) counts degrees clockwise from straight up in screen coordinates, where y grows
    // downward: a tip straight below the centre, towards (0, r), gives 180. std::remainder folds
    // the difference into -180 to 180, so 359.8 against 0 still passes within 0.5.
    const double angle = qRadiansToDegrees(std::atan2(towards.x(), -towards.y()));
    QVERIFY2(std::abs(std::remainder(angle - pointsAt, 360.0)) < 0.5,
             qPrintable(QStringLiteral("the hand points at %1 degrees").arg(angle)));
}

void TestBankBuilder::pictureWords_data()
{
    // Each row holds a picture line, lines that must appear, strings that must appear nowhere, and
    // a word to count with how many times it must appear; an empty word means no count.
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("lines"); // among the lines read out
    QTest::addColumn<QStringList>("never"); // nowhere in the words
    QTest::addColumn<QString>("counted");   // a thing named once for each one drawn
    QTest::addColumn<int>("times");

    // Twelve apples in rows of five fill rows 1 and 2 and put two in row 3, with no row 4 and no
    // number spoken.
    QTest::newRow("objects in rows")
        << "objects 12 apple"
        << QStringList{"Apples in rows.", "Row 1: apple, apple, apple, apple, apple.",
                       "Row 3: apple, apple."}
        << QStringList{"12", "twelve", "Row 4"} << "apple" << 12;
    QTest::newRow("objects in one row")
        << "objects 3 fish" << QStringList{"Fish in a row: fish, fish, fish."}
        << QStringList{"3", "three"} << "fish" << 3;
    QTest::newRow("groups") << "groups 4 3 star"
                            << QStringList{"Group 1: star, star, star.",
                                           "Group 4: star, star, star."}
                            << QStringList{"12", "Group 5", "3 stars"} << "star" << 12;
    // Two groups of ten name "sweet" 20 times, while the figure "20" never appears.
    QTest::newRow("groups of ten")
        << "groups 2 10 sweet"
        << QStringList{"Group 2: " + QStringList(10, "sweet").join(", ") + "."} << QStringList{"20"}
        << "sweet" << 20;
    QTest::newRow("coins") << "coins 20p 20p 5p £1"
                           << QStringList{"Coins: 20p coin, 20p coin, 5p coin, £1 coin."}
                           << QStringList{"145", "1.45"} << "20p coin" << 2;
    QTest::newRow("coins and notes") << "coins £5 50p 20p £2"
                                     << QStringList{"Coins and notes: £5 note, 50p coin, 20p coin, "
                                                    "£2 coin."}
                                     << QStringList{"770", "7.70"} << "" << 0;
    QTest::newRow("clock half past")
        << "clock 8:30"
        << QStringList{"The short hand points between 8 and 9.", "The long hand points at 6."}
        << QStringList{"8.30", "8:30", "half", "past", "thirty", "minute hand"} << "" << 0;
    QTest::newRow("clock o'clock")
        << "clock 3:00" << QStringList{"The short hand points at 3.", "The long hand points at 12."}
        << QStringList{"3.00", "3:00", "o'clock", "hour hand"} << "" << 0;
    QTest::newRow("clock quarter to one")
        << "clock 12:45"
        << QStringList{"The short hand points between 12 and 1.", "The long hand points at 9."}
        << QStringList{"12.45", "12:45", "quarter", "forty"} << "" << 0;
    QTest::newRow("ruler") << "ruler 7 crayon"
                           << QStringList{"A ruler marked in centimetres. It is numbered from 0 "
                                          "to 10, with a shorter mark halfway between each two "
                                          "numbers.",
                                          "A crayon lies along the ruler. One end of the crayon "
                                          "is at 0 and the other end is at 7."}
                           << QStringList{"7 cm", " long", "cm "} << "" << 0;
    QTest::newRow("scales between numbers")
        << "scales 350 g"
        << QStringList{"Kitchen scales with a round dial, marked in grams.",
                       "The dial is numbered 0, 100, 200 and so on up to 1000, with a small "
                       "mark halfway between each two numbers.",
                       "The needle points at a small mark between 300 and 400."}
        << QStringList{"350", "50 g"} << "" << 0;
    QTest::newRow("scales in kilograms")
        << "scales 4 kg"
        << QStringList{"Kitchen scales with a round dial, marked in kilograms.",
                       "The dial is numbered 0, 1, 2 and so on up to 10.",
                       "The needle points at 4."}
        << QStringList{"small mark", "4 kg"} << "" << 0;
    // The pupil counts the pictures and uses the key, as on the graph itself:
    // no row says how many pictures it has, nor what they stand for.
    QTest::newRow("picture graph")
        << "graph Our pets; key 2 pets; Cats 4; Dogs 7; Fish 0; Mice 1"
        << QStringList{"A picture graph.",
                       "Our pets",
                       "Cats: picture, picture",
                       "Dogs: picture, picture, picture and half a picture",
                       "Fish: no pictures",
                       "Mice: half a picture",
                       "Key: one picture stands for 2 pets.",
                       "Half a picture stands for 1 pet."}
        << QStringList{"7", "4", "3 pictures", "12"} << "" << 0;
    // With a key of 10, 30 is three whole pictures and 10 is one, so no half is spoken and no
    // number either.
    QTest::newRow("picture graph without halves")
        << "graph Birds seen; key 10 birds; Robins 30; Wrens 10"
        << QStringList{"Robins: picture, picture, picture", "Wrens: picture",
                       "Key: one picture stands for 10 birds."}
        << QStringList{"Half", "half", "30", "3"} << "" << 0;
    // A row of a block graph is counted too: saying "Amy: 3" would answer
    // "How many books did Amy read?".
    QTest::newRow("block graph") << "blocks Books read; Amy 3; Ben 1; Cal 0; Dee 12"
                                 << QStringList{"A block graph.", "Books read",
                                                "Amy: square, square, square", "Ben: square",
                                                "Cal: no squares"}
                                 << QStringList{"3", "1 ", "12", "16", "Key"} << "square" << 16;
}

void TestBankBuilder::pictureWords()
{
    QFETCH(QString, picture);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, never);
    QFETCH(QString, counted);
    QFETCH(int, times);
    const QStringList spoken =
        SpokenLines(PictureWordsHtml(ReadPicture(picture, SourceLine{"topic1.txt", 4})));
    const QString all = spoken.join(u'\n');
    // Each expected line must appear as a whole spoken line, not just as part of one.
    for (const QString &line : lines)
        QVERIFY2(spoken.contains(line), qPrintable(line + " is not in:\n" + all));
    for (const QString &words : never)
        QVERIFY2(!all.contains(words), qPrintable(words + " is in:\n" + all));
    if (!counted.isEmpty()) {
        // \b on both sides counts whole words only, so "apple" inside "Apples" or "apples" is not
        // counted.
        const QRegularExpression named("\\b" + QRegularExpression::escape(counted) + "\\b");
        QCOMPARE(all.count(named), times);
    }
}

namespace {

// The farthest point of a hand or needle from the centre of its dial.
QPointF Tip(const Stroke &hand, QPointF centre)
{
    // The search starts at the centre, so a hand with no points has its tip there.
    QPointF tip = centre;
    for (const QPointF &point : hand.points) {
        if (QLineF(centre, point).length() > QLineF(centre, tip).length())
            tip = point;
    }
    return tip;
}

// Uses the same measure as handsLeaveMarksVisible: degrees clockwise from straight up, from -180
// to 180.
double DegreesFromTwelve(QPointF centre, QPointF point)
{
    const QPointF towards = point - centre;
    return qRadiansToDegrees(std::atan2(towards.x(), -towards.y()));
}

// Where a hand points as the drawing shows it: "at 6", or "between 8 and 9"
// for the numbers either side of it.
QString WhereItPoints(const Dial &dial, QPointF tip)
{
    // For each label that is a whole number, the turn from the hand to it is folded into -180 to
    // 180. Within 1 degree the hand points "at" that number; otherwise the nearest number behind
    // (largest negative turn) and ahead (smallest positive turn) are kept. At 8:30 the short hand
    // is at 255 degrees, 8 at 240 gives -15 and 9 at 270 gives +15, so the result is "between 8
    // and 9".
    const double hand = DegreesFromTwelve(dial.centre, tip);
    QString before;
    QString after;
    double beforeTurn = -360;
    double afterTurn = 360;
    for (qsizetype i = 0; i < dial.numbers.size(); ++i) {
        bool isNumber = false;
        dial.labels[i].toInt(&isNumber);
        // Labels that are not numbers are not positions on the dial.
        if (!isNumber)
            continue;
        const double turn =
            std::remainder(DegreesFromTwelve(dial.centre, dial.numbers[i].center()) - hand, 360.0);
        if (std::abs(turn) < 1)
            return "at " + dial.labels[i];
        if (turn < 0 && turn > beforeTurn) {
            beforeTurn = turn;
            before = dial.labels[i];
        } else if (turn > 0 && turn < afterTurn) {
            afterTurn = turn;
            after = dial.labels[i];
        }
    }
    return QStringLiteral("between %1 and %2").arg(before, after);
}

} // namespace

void TestBankBuilder::wordsSayWhereHandsPoint_data()
{
    // Reuses the rows of handsLeaveMarksVisible; this test reads only the picture column.
    handsLeaveMarksVisible_data();
}

// The words agree with the drawing: each hand or needle is said to point
// where it is drawn pointing.
void TestBankBuilder::wordsSayWhereHandsPoint()
{
    QFETCH(QString, picture);
    const Picture read = ReadPicture(picture, SourceLine{"topic1.txt", 4});
    const Dial dial = ReadDial(PictureSvg(read));
    const QStringList spoken = SpokenLines(PictureWordsHtml(read));
    QList<QPointF> tips;
    for (const Stroke &hand : dial.hands)
        tips << Tip(hand, dial.centre);
    // Sorted with the farthest tip first, so tips[0] is a clock's long hand.
    std::sort(tips.begin(), tips.end(), [&](QPointF a, QPointF b) {
        return QLineF(dial.centre, a).length() > QLineF(dial.centre, b).length();
    });
    QStringList expected;
    if (read.kind == "clock") {
        QCOMPARE(tips.size(), 2);
        expected << "The long hand points " + WhereItPoints(dial, tips[0]) + "."
                 << "The short hand points " + WhereItPoints(dial, tips[1]) + ".";
    } else {
        QCOMPARE(tips.size(), 1);
        const QString where = WhereItPoints(dial, tips[0]);
        // A needle that ends between numbers is said to point at a small mark, matching the
        // wording in pictureWords_data.
        expected << "The needle points " +
                        (where.startsWith("between") ? "at a small mark " + where : where) + ".";
    }
    for (const QString &line : std::as_const(expected))
        QVERIFY2(spoken.contains(line), qPrintable(line + " is not in:\n" + spoken.join(u'\n')));
}

void TestBankBuilder::wordsSayWhereTheRulerIsRead_data()
{
    QTest::addColumn<QString>("picture");
    // The object cycles with the length: length 1 takes "crayon" and length 6 takes "pencil".
    const QStringList objects{"pencil", "crayon", "ribbon", "worm", "key", "straw"};
    for (int length = 1; length <= 20; ++length) {
        const QString picture =
            QStringLiteral("ruler %1 %2").arg(length).arg(objects[length % objects.size()]);
        QTest::newRow(qPrintable(picture)) << picture;
    }
}

// The words name the ruler's numbers and the numbers at the object's two ends
// as the drawing has them: the ends are marked by the two lines that reach
// up from the ruler to the object.
void TestBankBuilder::wordsSayWhereTheRulerIsRead()
{
    QFETCH(QString, picture);
    const Picture read = ReadPicture(picture, SourceLine{"topic1.txt", 4});
    QList<QPair<double, int>> numbers; // x and value
    QList<QLineF> lines;
    QXmlStreamReader xml(PictureSvg(read));
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"svg")
            continue;
        if (xml.name() == u"line") {
            lines << QLineF(a.value("x1").toDouble(), a.value("y1").toDouble(),
                            a.value("x2").toDouble(), a.value("y2").toDouble());
        } else if (xml.name() == u"text") {
            const double x = a.value("x").toDouble();
            bool isNumber = false;
            const int value = xml.readElementText().toInt(&isNumber);
            if (isNumber)
                numbers << qMakePair(x, value);
            continue;
        }
        xml.skipCurrentElement();
    }
    QVERIFY(numbers.size() >= 11);
    QVERIFY(lines.size() >= 2);
    // SVG y grows downward, so sorting by each line's topmost y puts first the two lines that
    // reach highest, up to the object; their x gives the object's ends.
    std::sort(lines.begin(), lines.end(), [](const QLineF &a, const QLineF &b) {
        return std::min(a.y1(), a.y2()) < std::min(b.y1(), b.y2());
    });
    // Finds the number whose x lies within 0.5 of the given x; with none, -1 makes the expected
    // sentence fail.
    auto numberAt = [&](double x) {
        for (const auto &[at, value] : numbers) {
            if (std::abs(at - x) < 0.5)
                return value;
        }
        return -1;
    };
    const int start = numberAt(lines[0].x1());
    const int end = numberAt(lines[1].x1());
    // The ruler's top number is its largest label, the one said in "numbered from 0 to N,".
    const int top = std::max_element(numbers.cbegin(), numbers.cend(), [](auto a, auto b) {
                        return a.second < b.second;
                    })->second;
    const QString all = SpokenLines(PictureWordsHtml(read)).join(u'\n');
    QVERIFY2(all.contains(QStringLiteral("numbered from 0 to %1,").arg(top)), qPrintable(all));
    // The ends are named lower first, whatever order the two lines came in, and read.unit fills in
    // the object's name.
    QVERIFY2(all.contains(QStringLiteral("One end of the %1 is at %2 and the other end is at %3.")
                              .arg(read.unit)
                              .arg(std::min(start, end))
                              .arg(std::max(start, end))),
             qPrintable(all));
}

// A page hides its drawing from screen readers and gives them its words, in a
// box that takes no room; an answer read from a picture is not in the words.
void TestBankBuilder::pagesSpeakTheirPictures()
{
    auto archiveOf = [](const QString &lines) {
        const Topic topic = Sound(ReadTopicText(TopicWithFirstPage(lines), "topic1.txt"));
        return PageArchive(topic.papers[0].pages[0]);
    };
    // The answer reads the clock, so 8.30 may appear only in the note and 8:30 nowhere. The
    // image's alt is empty, leaving the words to the hidden box.
    const QByteArray clockPage = archiveOf("text What time does the clock show?\n"
                                           "picture clock 8:30\nnote Give the time like 8.30.\n"
                                           "answer N 1 {clock}");
    const QString clockWords = PictureWordsOfArchive(clockPage);
    QVERIFY(clockWords.contains("The short hand points between 8 and 9."));
    const QString clockHtml = QString::fromUtf8(DecodeQuotedPrintable(clockPage));
    QCOMPARE(clockHtml.count("8.30"), 1); // the note's example, and no more
    QVERIFY(!clockHtml.contains("8:30"));
    QVERIFY(!clockHtml.contains("alt=\"A"));

    const QByteArray graphPage =
        archiveOf("picture graph Fruit we like; key 2 children; Apples 6; Pears 3\n"
                  "ask How many children like apples?\nanswer N 1 {graph Apples}\n"
                  "ask How many like pears?\nanswer N 1 {graph Pears}");
    // The graph's words are a caption and one line for each table row; the answers 6 and 3 appear
    // only as pictures.
    QCOMPARE(
        SpokenLines(PictureWordsOfArchive(graphPage)),
        (QStringList{"A picture graph.", "Fruit we like", "Apples: picture, picture, picture",
                     "Pears: picture and half a picture", "Key: one picture stands for 2 children.",
                     "Half a picture stands for 1 child."}));
    QVERIFY(PictureWordsOfArchive(graphPage).contains(
        "<table><caption>Fruit we like</caption><tr><th scope=\"row\">Apples</th>"));

    const QByteArray objectsPage = archiveOf("text How many apples are there?\n"
                                             "picture objects 12 apple\nanswer N 1 {objects}");
    const QString objectsWords = PictureWordsOfArchive(objectsPage);
    // Twelve apples are named, and "12" appears nowhere in the words.
    QCOMPARE(objectsWords.count(QRegularExpression("\\bapple\\b")), 12);
    QVERIFY(!objectsWords.contains("12"));

    // The box of words is out of the page's flow and clipped to nothing, yet
    // not "display: none", which would take it from screen readers too.
    const QString style = clockHtml.section("<style>", 1).section("</style>", 0, 0);
    const QString hidden = style.section(".visually-hidden {", 1).section('}', 0, 0);
    // These rules take the box out of the page's flow and clip it to nothing.
    for (const char *rule : {"position: absolute;", "width: 1px;", "height: 1px;",
                             "overflow: hidden;", "clip: rect(0 0 0 0);", "white-space: nowrap;"})
        QVERIFY2(hidden.contains(rule), rule);
    QVERIFY(!hidden.contains("display"));
    QVERIFY(!hidden.contains("visibility"));
}

void TestBankBuilder::spokenPages_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("lines");   // the page as spoken, a line each
    QTest::addColumn<QStringList>("partOfB"); // what box (b) says of its own (every
                                              // box of several has a part: the reader
                                              // checks their letters)
    QTest::addColumn<QString>("passage");     // the lines run on, each with its stop

    // clang-format off
    QTest::newRow("parts") << "text Class 3 chose fruit.\npicture blocks Fruit; Apples 2; Pears 1\nask How many chose apples?\nanswer N 1 2\nask And pears?\nanswer N 1 1"
        << QStringList{"Class 3 chose fruit.", "A block graph.", "A table called Fruit.", "Apples: square, square.", "Pears: square.", "Part a: How many chose apples?", "Part b: And pears?"}
        << QStringList{"Part b: And pears?"}
        << "Class 3 chose fruit. A block graph. A table called Fruit. Apples: square, square. Pears: square. Part a: How many chose apples? Part b: And pears?";
    // The note's "(a) to (c)" is read "a to c", each blank is said as "gap a" with its hint
    // between commas, and "(and / but)" becomes "and or but". Box (b)'s part is its own sentence
    // alone.
    QTest::newRow("gaps, a sentence each") << "note Write one word for each gap (a) to (c).\ntext Last week we {a} (go) out. It was {b} (and / but) cold! \"{c} (I) am here,\" she said.\nanswer T 1 went\nanswer T 1 and\nanswer T 1 I"
        << QStringList{"Write one word for each gap a to c.", "Last week we gap a, go, out.", "It was gap b, and or but, cold!", "\"gap c, I, am here,\" she said."}
        << QStringList{"It was gap b, and or but, cold!"}
        << "Write one word for each gap a to c. Last week we gap a, go, out. It was gap b, and or but, cold! \"gap c, I, am here,\" she said.";
    // Units and money are spoken in words and ___ is said as "blank". The first line has no stop
    // of its own, so the passage adds one after "20 centimetres".
    QTest::newRow("blank, sum, amounts") << "text 14 cm + ___ cm = 20 cm\ntext 16 - 4 = ___, and 1 g, 35p, £2.50 and £1.\nanswer N 1 6"
        << QStringList{"14 centimetres + blank centimetres = 20 centimetres", "16 \u2212 4 = blank, and 1 gram, 35 pence, 2 pounds 50 and 1 pound."}
        << QStringList{}
        << "14 centimetres + blank centimetres = 20 centimetres. 16 \u2212 4 = blank, and 1 gram, 35 pence, 2 pounds 50 and 1 pound.";
    // A £ amount before "note" or "coin" is said "5 pound", not "5 pounds".
    QTest::newRow("notes and coins") << "text She pays with a £5 note and two £2 coins, and gets £3 back.\nanswer N 1 6"
        << QStringList{"She pays with a 5 pound note and two 2 pound coins, and gets 3 pounds back."}
        << QStringList{}
        << "She pays with a 5 pound note and two 2 pound coins, and gets 3 pounds back.";
    // Bold marks are dropped from speech, each option becomes "Choice N: ...", and a closing line
    // says how to answer.
    QTest::newRow("choices") << "text Which is the plural of **box**?\noption boxs\noption boxes\noption boxies\nanswer Q 1 2"
        << QStringList{"Which is the plural of box?", "Choice 1: boxs.", "Choice 2: boxes.", "Choice 3: boxies.", "Type the number of your answer."}
        << QStringList{}
        << "Which is the plural of box? Choice 1: boxs. Choice 2: boxes. Choice 3: boxies. Type the number of your answer.";
    QTest::newRow("words and jumbles") << "text Which is longer?\nwords red, blue\ntext Put them in order.\njumble the / ball / kicked\nanswer T 1 red"
        << QStringList{"Which is longer?", "Words in the box: red, blue.", "Put them in order.", "Words to use: the, ball, kicked."}
        << QStringList{}
        << "Which is longer? Words in the box: red, blue. Put them in order. Words to use: the, ball, kicked.";
    // Escaped braces are read as plain braces, not as a blank.
    QTest::newRow("coins, escapes") << "text Add \\{these\\}:\npicture coins 20p £1\nanswer N 1 120"
        << QStringList{"Add {these}:", "Coins: 20 pence coin, 1 pound coin."}
        << QStringList{}
        << "Add {these}: Coins: 20 pence coin, 1 pound coin.";
    // clang-format on
}

// The page as a screen reader says it, carried in the page's archive: every
// line in order, and what each box asks.
void TestBankBuilder::spokenPages()
{
    QFETCH(QString, page);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, partOfB);
    QFETCH(QString, passage);
    const Topic topic = Sound(ReadTopicText(TopicWithFirstPage(page), "topic1.txt"));
    const Page &read = topic.papers[0].pages[0];
    // The archive is read back with ReadSpokenPage, so the words checked are the ones the page
    // itself carries.
    const SpokenPage spoken = ReadSpokenPage(PageArchive(read));
    QCOMPARE(spoken.text().split(u'\n'), lines);
    // With several boxes, the second box's part is compared with partOfB joined by spaces; with
    // one box, its part is the whole passage.
    const int boxes = int(read.answers.size());
    if (boxes > 1)
        QCOMPARE(spoken.partOf(2, boxes), partOfB.join(u' '));
    else
        QCOMPARE(spoken.partOf(1, boxes), spoken.passage()); // one box: the whole question
    // Run on, a line without a stop of its own gets one, so that the voice
    // pauses between lines.
    QCOMPARE(spoken.passage(), passage);
}

// A choice's words come back as the page shows them, for the right answer
// of a second try: "2 – £2.50", not as they are said.
void TestBankBuilder::choicesKeepTheWordsShown()
{
    const Topic topic = Sound(ReadTopicText(
        TopicWithFirstPage("text Which costs most?\noption 35p\noption £2.50\noption a **big** "
                           "bag\nanswer Q 1 2"),
        "topic1.txt"));
    const SpokenPage spoken = ReadSpokenPage(PageArchive(topic.papers[0].pages[0]));
    QCOMPARE(
        spoken.text().split(u'\n').mid(1, 3),
        (QStringList{"Choice 1: 35 pence.", "Choice 2: 2 pounds 50.", "Choice 3: a big bag."}));
    QCOMPARE(spoken.choice(1), "35p");
    QCOMPARE(spoken.choice(2), "£2.50");
    QCOMPARE(spoken.choice(3), "a big bag");
    QCOMPARE(spoken.choice(4), QString());

    // A page built before the words were kept says its choices all the same.
    SpokenPage older = spoken;
    // With the shown words cleared, the header is written again over a bare html body and read
    // back: the spoken text is unchanged and choice(2) is empty.
    for (SpokenLine &line : older.lines)
        line.choice.clear();
    const SpokenPage read = ReadSpokenPage(bank::SpokenPageHeader(older) + "\r\n<html/>");
    QCOMPARE(read.text(), spoken.text());
    QCOMPARE(read.choice(2), QString());
}

void TestBankBuilder::quotedPrintableKeepsEveryByte()
{
    // Two hundred a's force soft line breaks, and £ and é must be encoded, so every rule of the
    // encoder comes into play.
    const QByteArray text =
        QString("<p class=\"x\">£2.50 = 250p, caf\u00e9 " + QString(200, 'a') + " \n</p>\n")
            .toUtf8();
    const QByteArray encoded = QuotedPrintable(text);
    for (const QByteArray &line : encoded.split('\n')) {
        // Split on LF, each line keeps its CR, which is why 77 bytes allows 76 characters.
        QVERIFY(line.size() <= 77); // 76 characters and the CR
        QVERIFY(line.isEmpty() || line.endsWith('\r') || &line == &encoded.split('\n').last());
    }
    QByteArray decoded = DecodeQuotedPrintable(encoded);
    // Decoding gives line ends as CR LF, so they are turned back into LF before the bytes are
    // compared with the source.
    decoded.replace("\r\n", "\n");
    QCOMPARE(decoded, text);
}

void TestBankBuilder::builtResources()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("maths");
    WriteBytes(dir.filePath("product.txt"), "product Test Papers\ncode TP\n");
    // Subject 2 starts at page 25001. Topic1's first paper has two pages, 25001 (the clock) and
    // 25002 (two parts), and its second paper starts at 25003, as the resource checks below
    // expect.
    WriteBytes(dir.filePath("maths/subject.txt"), "subject 2\nheading Maths\nfirst page 25001\n");
    WriteBytes(dir.filePath("maths/topic1.txt"),
               TopicWithFirstPage("picture clock 8:30\ntext Time?\nanswer N 2 {clock}\n"
                                  "page\ntext Colour?\nask One?\nanswer M 1 ;red;scarlet\n"
                                  "ask Two?\nanswer T 1 blue")
                   .toUtf8());
    WriteBytes(dir.filePath("maths/topic2.txt"),
               Repeat("paper\npage\ntext Hi\nanswer N 1 4\n", 5).prepend("topic Money\n").toUtf8());

    // Resources are keyed by number, and each check reads the expected text of one of them.
    const Bank bank = Sound(ReadBank(dir.path()));
    const QMap<int, Resource> resources = BankResources(bank);
    // The configuration names the product, the code and the subject heading, then gives 2 topics,
    // 10 papers and the topic names joined by ">".
    QCOMPARE(resources.value(30000).bytes,
             QByteArray("...\r\n#NME#>Test Papers\r\n#COD#>TP\r\n#LBH#>Maths\r\n" +
                        QByteArray(31, '-') +
                        "\r\n#TT2#>2\r\n#TP2#>10\r\n#TN2#>Shapes>Money\r\n..."));
    QVERIFY(resources.value(30022).bytes.startsWith("...\r\n#101#>25001>25002\r\n#102#>25003\r\n"));
    // The clock answer is stored read out as 8.30, and the two-part page keeps its list answer
    // ;red;scarlet followed by blue.
    QVERIFY(resources.value(30023).bytes.contains("#25001#>8.30\r\n#25002#>;red;scarlet>blue\r\n"));
    QVERIFY(resources.value(30024).bytes.contains("#25002#>M>T\r\n"));
    // Marks for each page: 2 for the clock page, and 1 and 1 for the two parts.
    QVERIFY(resources.value(30025).bytes.contains("#25001#>2\r\n#25002#>1>1\r\n"));
    QVERIFY(resources.value(30025).bytes.endsWith("\r\n..."));
    QCOMPARE(resources.value(30121).bytes,
             "...\r\n#FSE#" + QByteArray(10, '>') + "\r\n#SSE#" + QByteArray(10, '>') +
                 "\r\n#LTM#" + QByteArray(10, '>') + "\r\n#CDD#" + QByteArray(10, '>') +
                 "\r\n#FST#" + QByteArray(10, '>').replace(">", ">0") + "\r\n#SST#" +
                 QByteArray(10, '>').replace(">", ">0") + "\r\n...");
    QVERIFY(resources.value(30122).bytes.startsWith("...\r\n#101#>>>\r\n#102#>\r\n"));
    QCOMPARE(resources.value(30126).bytes, QByteArray("#TRD#\r\n"));
    QVERIFY(!resources.contains(30012)); // subject 1 is not in this bank

    const QByteArray clockPage = resources.value(25001).bytes;
    QVERIFY(clockPage.contains("Content-Type: multipart/related;"));
    QVERIFY(clockPage.contains("Content-ID: <picture1@quillmark>"));
    QVERIFY(PageHtml(bank.subjects[0].topics[0].papers[0].pages[0])
                .contains("<img src=\"cid:picture1@quillmark\" alt=\"\" aria-hidden=\"true\">"
                          "<div class=\"visually-hidden\"><p>A clock face"));
    QVERIFY(!clockPage.contains("\r\r"));
    QCOMPARE(clockPage.count('\n'), clockPage.count("\r\n")); // CR LF line ends only
    const QByteArray textPage = resources.value(25003).bytes;
    QVERIFY(textPage.contains("Content-Type: text/html; charset=\"utf-8\"\r\n"
                              "Content-Transfer-Encoding: quoted-printable\r\n\r\n"));

    // Writing twice into the same output folder succeeds; a folder that holds sources is refused
    // and its files are kept.
    QVERIFY(WriteResources(resources, dir.filePath("out")));
    // Its own folder is emptied and written again; another folder is refused.
    QVERIFY(WriteResources(resources, dir.filePath("out")));
    QVERIFY(!WriteResources(resources, dir.filePath("maths")));
    QVERIFY(QFile::exists(dir.filePath("maths/topic1.txt")));
    const QByteArray qrc = ReadBytes(dir.filePath("out/bank.qrc"));
    QVERIFY(qrc.contains("<file alias=\"30000\">30000.txt</file>"));
    QVERIFY(qrc.contains("<file alias=\"25001\">25001.mht</file>"));
    QCOMPARE(ReadBytes(dir.filePath("out/25001.mht")), clockPage);
    // The first paper's stats line: 2 pages, 1 + 2 = 3 answers and 2 + 1 + 1 = 4 marks.
    QVERIFY(BankStats(bank).contains("paper 101  Shapes: pages 2, answers 3, marks 4"));
}

void TestBankBuilder::subjectsMustNotShareNumbers()
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("product.txt"), "product Test Papers\ncode TP\n");
    // Each subject's topic is five one-page papers, so it takes five pages from its first page on.
    const QByteArray topic =
        ("topic Money\n" + Repeat("paper\npage\ntext Hi\nanswer N 1 4\n", 5)).toUtf8();
    for (const QString &name : {QString("a"), QString("b")}) {
        QDir(dir.path()).mkdir(name);
        WriteBytes(dir.filePath(name + "/topic1.txt"), topic);
    }
    WriteBytes(dir.filePath("a/subject.txt"), "subject 1\nheading A\nfirst page 15001\n");
    WriteBytes(dir.filePath("b/subject.txt"), "subject 2\nheading B\nfirst page 15003\n");
    // Subject b's first page, 15003, falls among the five pages that subject a takes from 15001,
    // so the bank is refused. Next both subjects claim number 1. Only the third pair, subjects 1
    // and 2 starting at 15001 and 25001, is read.
    QVERIFY(!ReadBank(dir.path()));
    WriteBytes(dir.filePath("b/subject.txt"), "subject 1\nheading B\nfirst page 25001\n");
    QVERIFY(!ReadBank(dir.path()));
    WriteBytes(dir.filePath("b/subject.txt"), "subject 2\nheading B\nfirst page 25001\n");
    QCOMPARE(Sound(ReadBank(dir.path())).subjects.size(), 2);
}

// A subject's topics run from topic1.txt with no gap, and a folder of
// topics has its subject.txt: neither is left out without a word.
void TestBankBuilder::subjectsAreWhole()
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("product.txt"), "product Test Papers\ncode TP\n");
    const QByteArray topic =
        ("topic Money\n" + Repeat("paper\npage\ntext Hi\nanswer N 1 4\n", 5)).toUtf8();
    QDir(dir.path()).mkdir("a");
    WriteBytes(dir.filePath("a/subject.txt"), "subject 1\nheading A\nfirst page 15001\n");
    // topic3 is left out, so topic4.txt follows a gap.
    for (const char *name : {"a/topic1.txt", "a/topic2.txt", "a/topic4.txt"})
        WriteBytes(dir.filePath(name), topic);
    // Returns an empty string when the bank is read, or the fault's text when it is refused.
    auto refusal = [&] {
        const BankResult<Bank> bank = ReadBank(dir.path());
        return bank ? QString() : bank.error().text();
    };
    QVERIFY2(refusal().contains("topic3.txt is missing"), qPrintable(refusal()));
    // The fault names the file after the gap, by its full path.
    QVERIFY(refusal().startsWith(dir.filePath("a/topic4.txt")));
    QVERIFY(QFile::rename(dir.filePath("a/topic4.txt"), dir.filePath("a/topic3.txt")));
    QCOMPARE(Sound(ReadBank(dir.path())).subjects.first().topics.size(), 3);

    // A second folder with a topic but no subject.txt is refused as well.
    QDir(dir.path()).mkdir("b");
    WriteBytes(dir.filePath("b/topic1.txt"), topic);
    QVERIFY2(refusal().contains("the folder has topics but no subject.txt"), qPrintable(refusal()));
}

void TestBankBuilder::makersWebPage()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("a");
    WriteBytes(dir.filePath("a/subject.txt"), "subject 1\nheading A\nfirst page 15001\n");
    WriteBytes(dir.filePath("a/topic1.txt"),
               ("topic Money\n" + Repeat("paper\npage\ntext Hi\nanswer N 1 4\n", 5)).toUtf8());
    // Writes product.txt and returns resource 30000 of the bank built from it.
    auto configuration = [&](const QByteArray &product) {
        WriteBytes(dir.filePath("product.txt"), product);
        return BankResources(Sound(ReadBank(dir.path()))).value(30000).bytes;
    };
    // A web line is copied after the code as #WEB#; without one there is no #WEB# entry.
    QVERIFY(configuration("product P\ncode TP\nweb www.example.org/practice/\n")
                .contains("\r\n#COD#>TP\r\n#WEB#>www.example.org/practice/\r\n"));
    QVERIFY(!configuration("product P\ncode TP\n").contains("#WEB#"));
    for (const QByteArray &wrong : {QByteArray("https://www.example.org/"),
                                    QByteArray("www.example.org"), QByteArray("my site/")}) {
        WriteBytes(dir.filePath("product.txt"), "product P\ncode TP\nweb " + wrong + "\n");
        const BankResult<Bank> bank = ReadBank(dir.path());
        QVERIFY2(!bank, wrong.constData());
        QCOMPARE(bank.error().where.line, 3);
        QVERIFY(bank.error().reason.contains("without \"https://\""));
    }
}

// QTEST_GUILESS_MAIN runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestBankBuilder)
#include "tst_bank_builder.moc"
