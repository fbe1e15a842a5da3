// What "Read to me" gives the speech engine: a page's spoken lines in words
// a teacher would say, and which lines are read for which answer box.

#include "bank/speech_words.h"

#include <QTest>

using namespace quillmark;

namespace {

// A line with an empty list of boxes belongs to no single box. Such lines are shared, as
// whatEachBoxHears expects.
SpokenPage Page(const QList<std::pair<QString, QList<int>>> &lines)
{
    SpokenPage page;
    for (const auto &[text, boxes] : lines)
        page.lines << SpokenLine{text, boxes};
    return page;
}

} // namespace

class TestSpeechWords : public QObject
{
    Q_OBJECT

private slots:
    void wordsForSpeaking_data();
    void wordsForSpeaking();
    void whatEachBoxHears();
    void aTimePageSaysItsTimes();
};

void TestSpeechWords::wordsForSpeaking_data()
{
    QTest::addColumn<QString>("line");
    // The timesOfDay flag decides whether "8.30" and "10:05" are spoken as times. Without it,
    // "2.50 metres" is left as written.
    QTest::addColumn<bool>("timesOfDay");
    QTest::addColumn<QString>("said");
    // clang-format off
    QTest::newRow("times and a blank") << "3 \u00d7 4 = blank" << false << "3 times 4 equals blank";
    QTest::newRow("divided by") << "12 \u00f7 3 = 4" << false << "12 divided by 3 equals 4";
    QTest::newRow("minus and plus") << "16 \u2212 4 + 2 = ___" << false << "16 minus 4 plus 2 equals blank";
    QTest::newRow("a sum that asks") << "7 + 5 = ?" << false << "7 plus 5 equals what number?";
    QTest::newRow("a hyphen is no minus") << "a well-known ten-pin game" << false << "a well-known ten-pin game";
    QTest::newRow("money, said by the page") << "She pays 2 pounds 50." << false << "She pays 2 pounds 50.";
    QTest::newRow("percent") << "50% of 20" << false << "50 percent of 20";
    // Fractions are named by their denominator only where the expected text gives a name. "5/13"
    // has none and is left as written, and a date with two slashes is not read as a fraction.
    QTest::newRow("a fraction") << "3/7 of the cake" << false << "3 sevenths of the cake";
    QTest::newRow("one half") << "1/2 of 10" << false << "1 half of 10";
    QTest::newRow("halves") << "3/2" << false << "3 halves";
    QTest::newRow("quarters") << "3/4 of an hour" << false << "3 quarters of an hour";
    QTest::newRow("a mixed number") << "2 1/4 litres" << false << "2 and 1 quarter litres";
    QTest::newRow("a fraction sign") << "\u00bd of 8" << false << "1 half of 8";
    QTest::newRow("a mixed fraction sign") << "1\u00be cups" << false << "1 and 3 quarters cups";
    QTest::newRow("no name for it: as written") << "5/13" << false << "5/13";
    QTest::newRow("a date is no fraction") << "on 12/12/2026" << false << "on 12/12/2026";
    QTest::newRow("a time") << "It is 8.30 now." << true << "It is 8 30 now.";
    QTest::newRow("five past") << "at 10:05" << true << "at 10 oh 5";
    QTest::newRow("o'clock") << "at 9.00" << true << "at 9 o'clock";
    QTest::newRow("no time on another page") << "2.50 metres" << false << "2.50 metres";
    // "gap a" becomes "blank a", while the choices after it stay as they are.
    QTest::newRow("a gap of a passage") << "Last week we gap a, go, out." << false << "Last week we blank a, go, out.";
    QTest::newRow("a choice") << "Choice 2: friend." << false << "Choice 2: friend.";
    // clang-format on
}

void TestSpeechWords::wordsForSpeaking()
{
    QFETCH(QString, line);
    QFETCH(bool, timesOfDay);
    QFETCH(QString, said);
    QCOMPARE(WordsForSpeaking(line, timesOfDay), said);
}

void TestSpeechWords::whatEachBoxHears()
{
    // Shared words and the picture's for every box; of the parts, only the
    // box's own.
    const SpokenPage parts = Page({{"Class 3 chose fruit.", {}},
                                   {"A block graph.", {}},
                                   {"Apples: square, square", {}},
                                   {"Part a: How many chose apples?", {1}},
                                   {"Part b: How many more chose apples than pears?", {2}}});
    // Lines are joined with single spaces. A line without closing punctuation gains a full stop,
    // so "square, square" ends with "square." before the part's words.
    QCOMPARE(ReadAloudText(parts, 2, 2),
             "Class 3 chose fruit. A block graph. Apples: square, square. Part b: How many more "
             "chose apples than pears?");
    // Only the line marked for box 1 is returned. The shared lines are left out.
    QCOMPARE(PartReadAloud(parts, 1, 2), "Part a: How many chose apples?");

    // A passage with gaps is read whole for every gap.
    const SpokenPage passage = Page({{"Write one word for each gap.", {}},
                                     {"Last week we gap a, go, out.", {1}},
                                     {"It was gap b, and or but, cold!", {2}}});
    // Unlike the parts page, box 2 here also hears the line marked for box 1, because the passage
    // is read whole. Each gap still becomes "blank".
    QCOMPARE(ReadAloudText(passage, 2, 2),
             "Write one word for each gap. Last week we blank a, go, out. It was blank b, and or "
             "but, cold!");
    QCOMPARE(PartReadAloud(passage, 2, 2), "It was blank b, and or but, cold!");

    // One box: the whole page, choices and what to type.
    const SpokenPage choices = Page({{"Which is the plural of box?", {}},
                                     {"Choice 1: boxs.", {}},
                                     {"Choice 2: boxes.", {}},
                                     {"Type the number of your answer.", {}}});
    const QString whole =
        "Which is the plural of box? Choice 1: boxs. Choice 2: boxes. Type the number of your "
        "answer.";
    QCOMPARE(ReadAloudText(choices, 1, 1), whole);
    QCOMPARE(PartReadAloud(choices, 1, 1), whole);
    // An empty page gives an empty string, not a lone full stop or space.
    QCOMPARE(ReadAloudText(SpokenPage(), 1, 1), QString());
}

void TestSpeechWords::aTimePageSaysItsTimes()
{
    const SpokenPage clock = Page({{"A clock shows the time.", {}}, {"Is it 8.30 or 9.00?", {}}});
    // The same "8.30" is spoken as a time only on the page with a clock line. The ribbon page
    // keeps it as written.
    QCOMPARE(ReadAloudText(clock, 1, 1), "A clock shows the time. Is it 8 30 or 9 o'clock?");
    const SpokenPage ribbon = Page({{"The ribbon is 8.30 metres long.", {}}});
    QCOMPARE(ReadAloudText(ribbon, 1, 1), "The ribbon is 8.30 metres long.");
}

QTEST_MAIN(TestSpeechWords)
#include "tst_speech_words.moc"
