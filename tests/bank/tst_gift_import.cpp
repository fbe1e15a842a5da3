#include "bank/bank_output.h"
#include "bank/bank_pages.h"
#include "bank/bank_reader.h"
#include "bank/gift_import.h"
#include "sound_result.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillmark::bank;

namespace {

// Passed as the file name to ConvertGift, so every expected warning, fault and error begins with
// it, as in "quiz.gift:3: ...".
const QString kFile = QStringLiteral("quiz.gift");

// A category of the question followed by four plain ones, so that the topic
// has its five papers: the question stands at line 3.
QString WithFillers(const QString &question)
{
    QString text = "$CATEGORY: Sums\n\n" + question + "\n";
    // With the question these make five markable questions, exactly one per paper; if the question
    // is left out only four remain, which the refusal tests rely on.
    for (int k = 0; k < 4; ++k)
        text += "\nWhat is 1 + 1? {#2}\n";
    return text;
}

// The lines of the first page of the first topic file, after its "page".
QStringList FirstPageLines(const GiftConversion &conversion)
{
    // With no topic file, value(0) gives an empty string, so indexOf returns -1, the loop starts
    // at index 0, meets the empty line and stops, and the result is an empty list.
    const QStringList lines = conversion.topicFiles.value(0).split(u'\n');
    const qsizetype page = lines.indexOf("page");
    QStringList pageLines;
    // A blank line ends the page, so only the lines of that one page are taken.
    for (qsizetype k = page + 1; k < lines.size() && !lines[k].isEmpty(); ++k)
        pageLines << lines[k];
    return pageLines;
}

// Only builds the path inside the temporary directory; nothing is created on disk.
QString Folder(const QTemporaryDir &dir, const QString &name)
{
    return QDir(dir.path()).filePath(name);
}

} // namespace

// Qt Test runs each private slot as a test, and each slot ending in _data supplies the rows for
// the slot of the same name without it.
class TestGiftImport : public QObject
{
    Q_OBJECT

private slots:
    void questionsBecomePages_data();
    void questionsBecomePages();
    void whatCannotBeMarkedIsLeftOutByLine_data();
    void whatCannotBeMarkedIsLeftOutByLine();
    void faultyQuestionsAreLeftOutByLine_data();
    void faultyQuestionsAreLeftOutByLine();
    void filesThatCannotBeASubjectAreRefused_data();
    void filesThatCannotBeASubjectAreRefused();
    void everyFaultIsToldWithTheWarnings();
    void categoriesBecomeTopicsDealtIntoFivePapers();
    void theFolderWrittenIsABankTheProgramReads();
    void aFolderThatIsNoBankIsNotOverwritten();
    void onlyAFileIsRead();
};

void TestGiftImport::questionsBecomePages_data()
{
    // Each row is one GIFT question and the page lines expected for it. Choice answers give the
    // right option's place counting from 1, so "{~a ~b ~c =d}" expects "answer Q 1 4".
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("page");
    // clang-format off
    QTest::newRow("multiple choice") << "Pick the fox. {=fox ~dog ~cat}" << QStringList{"text Pick the fox.", "option fox", "option dog", "option cat", "answer Q 1 1"};
    QTest::newRow("right answer last") << "Pick. {~a ~b ~c =d}" << QStringList{"text Pick.", "option a", "option b", "option c", "option d", "answer Q 1 4"};
    QTest::newRow("two choices on lines") << "Pick.\n{\n~no\n=yes\n}" << QStringList{"text Pick.", "option no", "option yes", "answer Q 1 2"};
    QTest::newRow("true") << "Grass is green. {T}" << QStringList{"text Grass is green.", "option True", "option False", "answer Q 1 1"};
    QTest::newRow("TRUE") << "Grass is green. {TRUE}" << QStringList{"text Grass is green.", "option True", "option False", "answer Q 1 1"};
    QTest::newRow("false") << "Ice is hot. {F}" << QStringList{"text Ice is hot.", "option True", "option False", "answer Q 1 2"};
    QTest::newRow("FALSE with feedback") << "Ice is hot. {FALSE#It is cold.}" << QStringList{"text Ice is hot.", "option True", "option False", "answer Q 1 2"};
    // The braces in mid-sentence become "___" in the text, and the sentence goes on after them.
    QTest::newRow("missing word") << "The sun rises in the {=east ~west ~north} every day." << QStringList{"text The sun rises in the ___ every day.", "option east", "option west", "option north", "answer Q 1 1"};
    QTest::newRow("short answer") << "Capital of France? {=Paris}" << QStringList{"text Capital of France?", "answer T 1 Paris"};
    // The expected ";cat;dog" has no "Cat", so answers that differ only by case are kept once,
    // joined with ";" and starting with one.
    QTest::newRow("short answers") << "Name a pet. {=cat =dog =Cat}" << QStringList{"text Name a pet.", "answer M 1 ;cat;dog"};
    QTest::newRow("number") << "How many legs has a spider? {#8}" << QStringList{"text How many legs has a spider?", "answer N 1 8"};
    QTest::newRow("number, margin 0") << "Half of 7? {#3.5:0}" << QStringList{"text Half of 7?", "answer N 1 3.5"};
    QTest::newRow("number with =") << "Ten less one? {#=9}" << QStringList{"text Ten less one?", "answer N 1 9"};
    QTest::newRow("number, any other answer wrong") << "Legs? {#8~#Count them again.}" << QStringList{"text Legs?", "answer N 1 8"};
    QTest::newRow("number with =, a wrong answer") << "Legs? {#=8 ~#Count them again.}" << QStringList{"text Legs?", "answer N 1 8"};
    QTest::newRow("number, margin 0 and a wrong answer") << "Legs? {#8:0 ~7#Not quite.}" << QStringList{"text Legs?", "answer N 1 8"};
    QTest::newRow("title kept for the author") << "::Legs 1:: How many legs? {#8}" << QStringList{"text How many legs?", "answer N 1 8"};
    QTest::newRow("feedback left out") << "Pick. {=a#Yes! ~b#No. ~c} " << QStringList{"text Pick.", "option a", "option b", "option c", "answer Q 1 1"};
    QTest::newRow("general feedback left out") << "Pick. {=a ~b ####Well done}" << QStringList{"text Pick.", "option a", "option b", "answer Q 1 1"};
    QTest::newRow("markdown format") << "[markdown]Pick one. {=a ~b}" << QStringList{"text Pick one.", "option a", "option b", "answer Q 1 1"};
    QTest::newRow("plain format after a title") << "::Q1::[plain]Pick one. {=a ~b}" << QStringList{"text Pick one.", "option a", "option b", "answer Q 1 1"};
    QTest::newRow("text format marker") << "[html]Pick. {=a ~b}" << QStringList{"text Pick.", "option a", "option b", "answer Q 1 1"};
    QTest::newRow("lines joined") << "How many\nlegs? {#8}" << QStringList{"text How many legs?", "answer N 1 8"};
    QTest::newRow("escape \\{ \\}") << "Is \\{x\\} a set? Is \\{a\\}? {T}" << QStringList{"text Is \\{x\\} a set? Is \\{a\\}?", "option True", "option False", "answer Q 1 1"};
    QTest::newRow("escape \\\\") << "Is a\\\\b a path? {T}" << QStringList{"text Is a\\\\b a path?", "option True", "option False", "answer Q 1 1"};
    QTest::newRow("braces in a choice") << "Pick. {=\\{1\\} ~2}" << QStringList{"text Pick.", "option \\{1\\}", "option 2", "answer Q 1 1"};
    // With [html], tags are dropped, <br> starts a new text line and entities are decoded. Plain
    // text without the marker keeps its tags as written.
    QTest::newRow("html exported") << "::Q1::[html]<p>What is 2 &amp; 2?<br>Think.</p>{=4 ~&lt;5}" << QStringList{"text What is 2 & 2?", "text Think.", "option 4", "option <5", "answer Q 1 1"};
    QTest::newRow("html entity of a GIFT sign") << "[html]Is 2 &#61; 2?{T}" << QStringList{"text Is 2 = 2?", "option True", "option False", "answer Q 1 1"};
    QTest::newRow("html in plain text stays") << "Is 3 <b>4</b>? {F}" << QStringList{"text Is 3 <b>4</b>?", "option True", "option False", "answer Q 1 2"};
    QTest::newRow("number with feedback") << "Legs? {#8#Right!}" << QStringList{"text Legs?", "answer N 1 8"};
    QTest::newRow("escape \\=") << "1 + 1 \\= ? {#2}" << QStringList{"text 1 + 1 = ?", "answer N 1 2"};
    QTest::newRow("escape \\~ in a choice") << "Pick. {=a\\~b ~c}" << QStringList{"text Pick.", "option a~b", "option c", "answer Q 1 1"};
    QTest::newRow("escape \\# is no feedback") << "Pick. {=no \\#1 ~c}" << QStringList{"text Pick.", "option no #1", "option c", "answer Q 1 1"};
    QTest::newRow("escape \\: in a title") << "::a\\:b:: Say a. {=a}" << QStringList{"text Say a.", "answer T 1 a"};
    QTest::newRow("escape \\n") << "First line.\\nSecond line. {T}" << QStringList{"text First line.", "text Second line.", "option True", "option False", "answer Q 1 1"};
    QTest::newRow("comment line inside") << "Pick.\n// the right one is a\n{=a ~b}" << QStringList{"text Pick.", "option a", "option b", "answer Q 1 1"};
    // clang-format on
}

void TestGiftImport::questionsBecomePages()
{
    QFETCH(QString, question);
    QFETCH(QStringList, page);
    // Sound yields the GiftConversion from the BankResult that ConvertGift returns.
    const GiftConversion conversion = Sound(ConvertGift(WithFillers(question), kFile, "Maths"));
    QCOMPARE(conversion.warnings, QStringList());
    QCOMPARE(FirstPageLines(conversion), page);
    // What is written is a topic the program reads, its page as written.
    const Topic topic = Sound(ReadTopicText(conversion.topicFiles.first(), "topic1.txt"));
    const QString html = PageHtml(topic.papers.first().pages.first());
    for (const QString &line : page) {
        // mid(5) drops the "text " prefix. Option lines lose the wrong number of characters, but
        // they are skipped by the check below.
        QString shown = line.mid(5);
        // The page shows the signs themselves, so escapes are undone before the search: "Is \{x\}
        // a set?" is looked for as "Is {x} a set?", HTML-escaped.
        shown.replace("\\{", "{").replace("\\}", "}").replace("\\\\", "\\");
        // Lines holding the "___" blank are not looked for in the HTML.
        if (line.startsWith("text ") && !line.contains("___"))
            QVERIFY2(html.contains(shown.toHtmlEscaped()), qPrintable(html));
    }
}

void TestGiftImport::whatCannotBeMarkedIsLeftOutByLine_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("warning");
    // Every warning ends with this tail after its line-numbered reason.
    const QString tail = " cannot be marked on a practice paper; left out";
    // clang-format off
    QTest::newRow("matching") << "Match. {=cat -> kitten =dog -> puppy =cow -> calf}" << "quiz.gift:3: a matching question" + tail;
    QTest::newRow("essay") << "Write a story. {}" << "quiz.gift:3: an essay question" + tail;
    QTest::newRow("description") << "Read the poem below." << "quiz.gift:3: a description (a question without an answer)" + tail;
    QTest::newRow("number range") << "A number from 1 to 5. {#1..5}" << "quiz.gift:3: a number range" + tail;
    QTest::newRow("number margin") << "About how many? {#8:2}" << "quiz.gift:3: a number with a margin of error" + tail;
    QTest::newRow("margin and any other answer wrong") << "What's 2+1? {#3:2~#Completely wrong}" << "quiz.gift:3: a number with a margin of error" + tail;
    QTest::newRow("number with credit for a wrong one") << "Legs? {#=8 ~%50%7}" << "quiz.gift:3: partial credit (an answer with a %weight%)" + tail;
    QTest::newRow("partial credit") << "Pick two. {~%50%a ~%50%b ~%-100%c}" << "quiz.gift:3: partial credit (an answer with a %weight%)" + tail;
    QTest::newRow("weighted short answer") << "Say. {=%50%a =b}" << "quiz.gift:3: partial credit (an answer with a %weight%)" + tail;
    QTest::newRow("two right choices") << "Pick. {=a =b ~c}" << "quiz.gift:3: a choice with more than one right answer" + tail;
    QTest::newRow("seven choices") << "Pick. {=a ~b ~c ~d ~e ~f ~g}" << "quiz.gift:3: a choice of more than six answers" + tail;
    QTest::newRow("answer the files cannot hold") << "Cost? {=5\u20ac}" << "quiz.gift:3: an answer the data files cannot hold (the answer \"5\u20ac\" holds a character the data files cannot store: \"5\u20ac\")" + tail;
    QTest::newRow("several numbers") << "Say. {#=1 =2}" << "quiz.gift:3: a number question with several answers" + tail;
    QTest::newRow("several numbers with feedback") << "Say. {#=2#Rounded down =3#Rounded up}" << "quiz.gift:3: a number question with several answers" + tail;
    QTest::newRow("numbers with credit") << "Year? {#=1822:0#Exact =%50%1822:2#Close}" << "quiz.gift:3: partial credit (an answer with a %weight%)" + tail;
    QTest::newRow("warning at the question's first line") << "::Long::\nWrite\na story. {}" << "quiz.gift:3: an essay question" + tail;
    // clang-format on
}

void TestGiftImport::whatCannotBeMarkedIsLeftOutByLine()
{
    QFETCH(QString, question);
    QFETCH(QString, warning);
    // Five fillers, so the topic still has five questions without it.
    const GiftConversion conversion =
        Sound(ConvertGift(WithFillers(question) + "\nWhat is 2 + 2? {#4}\n", kFile, "Maths"));
    QCOMPARE(conversion.warnings, QStringList{warning});
    QCOMPARE(FirstPageLines(conversion), (QStringList{"text What is 1 + 1?", "answer N 1 2"}));
}

void TestGiftImport::faultyQuestionsAreLeftOutByLine_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("fault");
    // clang-format off
    QTest::newRow("no closing brace") << "Pick.\n{=a ~b" << "quiz.gift:4: the answer that starts here has no closing \"}\" (add one where its answers end)";
    QTest::newRow("closing brace alone") << "Pick. } {=a}" << "quiz.gift:3: a \"}\" with no \"{\" before it (write \\} for the sign itself)";
    QTest::newRow("brace inside an answer") << "Pick. {=a {~b}" << "quiz.gift:3: a \"{\" inside an answer (write \\{ for the sign itself)";
    QTest::newRow("two answers") << "Pick {=a} and {=b}" << "quiz.gift:3: a question has one answer in { }; this is a second (put a blank line between questions)";
    QTest::newRow("no blank line between") << "Pick. {=a ~b}\nAnd? {=c ~d}" << "quiz.gift:4: a question has one answer in { }; this is a second (put a blank line between questions)";
    QTest::newRow("title not closed") << "::Title Pick. {=a}" << "quiz.gift:3: the question's title has no closing \"::\"";
    QTest::newRow("answer without = or ~") << "Pick. {a ~b}" << "quiz.gift:3: each answer starts with \"=\" (right) or \"~\" (wrong): put \"=\" before the right answer";
    QTest::newRow("empty choice") << "Pick. {=a ~}" << "quiz.gift:3: an answer after \"~\" is empty";
    QTest::newRow("number not a number") << "How many? {#eight}" << "quiz.gift:3: the number answer \"eight\" is not a number";
    QTest::newRow("nan") << "How many? {#nan}" << "quiz.gift:3: the number answer \"nan\" is not a number";
    QTest::newRow("no words") << "{=a ~b}" << "quiz.gift:3: the question has no words before its answer";
    // clang-format on
}

void TestGiftImport::faultyQuestionsAreLeftOutByLine()
{
    QFETCH(QString, question);
    QFETCH(QString, fault);
    // Five fillers: the topic has its five papers without the faulty question.
    const GiftConversion conversion =
        Sound(ConvertGift(WithFillers(question) + "\nWhat is 2 + 2? {#4}\n", kFile, "Maths"));
    // Faults come apart from warnings, each one ending in "; left out".
    QCOMPARE(conversion.faults, QStringList{fault + "; left out"});
    QCOMPARE(conversion.warnings, QStringList());
    QCOMPARE(FirstPageLines(conversion), (QStringList{"text What is 1 + 1?", "answer N 1 2"}));
}

void TestGiftImport::filesThatCannotBeASubjectAreRefused_data()
{
    QTest::addColumn<QString>("gift");
    QTest::addColumn<QString>("error");
    // clang-format off
    QTest::newRow("too few questions") << "// four only\n$CATEGORY: top/Sums\n\nA {#1}\n\nB {#2}\n\nC {#3}\n\nD {#4}\n" << "quiz.gift:2: the topic \"Sums\" has 4 question(s) that can be marked; it needs at least five, one for each of its papers";
    QTest::newRow("too few once left out") << WithFillers("Write. {}") << "quiz.gift:1: the topic \"Sums\" has 4 question(s) that can be marked; it needs at least five, one for each of its papers";
    QTest::newRow("too few once faults left out") << WithFillers("Pick. {=a ~b") << "quiz.gift:1: the topic \"Sums\" has 4 question(s) that can be marked; it needs at least five, one for each of its papers";
    QTest::newRow("category without a name") << "$CATEGORY: top/\n" << "quiz.gift:1: the category has no name";
    QTest::newRow("category with a key mark") << "$CATEGORY: #TT1#\n" << "quiz.gift:1: A topic's name cannot hold \"#\", which the data files use for their keys";
    QTest::newRow("nothing to mark") << "// empty\n" << "quiz.gift:1: the file has no question that can be marked on a practice paper";
    QString eleven;
    for (const char *name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "A"})
        eleven += QStringLiteral("$CATEGORY: %1\n\n").arg(name) + QStringLiteral("Q {#1}\n\n").repeated(5);
    QTest::newRow("eleven categories") << eleven << "quiz.gift:121: a subject has at most 10 topics; this is the 11th category";
    // clang-format on
}

void TestGiftImport::filesThatCannotBeASubjectAreRefused()
{
    QFETCH(QString, gift);
    QFETCH(QString, error);
    // Not passed through Sound, since this conversion is expected to fail. Its negation tests for
    // failure and error() gives the message.
    const BankResult<GiftConversion> conversion = ConvertGift(gift, kFile, "Maths");
    QVERIFY2(!conversion, "the conversion went through");
    QCOMPARE(conversion.error().text(), error);
}

void TestGiftImport::everyFaultIsToldWithTheWarnings()
{
    // Counting lines: the category is 1, A is 3, Match is 5, the unclosed B is 7, the margin is 9
    // and C is 11. Only A can be marked.
    const QString gift = "$CATEGORY: Sums\n\nA {#1}\n\nMatch. {=a -> b =c -> d}\n\n"
                         "B {=2 ~3\n\nHalf of 8? {#4:1}\n\nC {#x}\n";
    const BankResult<GiftConversion> conversion = ConvertGift(gift, kFile, "Maths");
    QVERIFY2(!conversion, "the conversion went through");
    const BankFault &faults = conversion.error();
    const QString tooFew = "quiz.gift:1: the topic \"Sums\" has 1 question(s) that can be marked; "
                           "it needs at least five, one for each of its papers";
    QCOMPARE(faults.text(), tooFew);
    const QString tail = " cannot be marked on a practice paper; left out";
    QCOMPARE(
        faults.told,
        (QStringList{"quiz.gift:5: a matching question" + tail,
                     "quiz.gift:7: the answer that starts here has no closing \"}\" (add one "
                     "where its answers end); left out",
                     "quiz.gift:9: a number with a margin of error" + tail,
                     "quiz.gift:11: the number answer \"x\" is not a number; left out", tooFew}));
}

void TestGiftImport::categoriesBecomeTopicsDealtIntoFivePapers()
{
    // Only the last part of "$course$/top/Adding" becomes the topic's name.
    QString gift = "$CATEGORY: $course$/top/Adding\n";
    for (int k = 1; k <= 7; ++k)
        gift += QStringLiteral("\n%1 + 1 \\= ? {#%2}\n").arg(k).arg(k + 1);
    gift += "\n$CATEGORY: $course$/top/Taking away\n";
    for (int k = 1; k <= 5; ++k)
        gift += QStringLiteral("\n%1 - 1 \\= ? {#%2}\n").arg(k + 1).arg(k);
    // The first category again: its questions join the first topic.
    gift += "\n$CATEGORY: $course$/top/Adding\n\n8 + 1 \\= ? {#9}\n";
    const GiftConversion conversion = Sound(ConvertGift(gift, kFile, "Sums"));
    // Three category lines but two names, so two topic files: Adding with 8 questions and Taking
    // away with 5.
    QCOMPARE(conversion.topicFiles.size(), 2);

    QTemporaryDir dir;
    QVERIFY(WriteBankFolder(conversion, Folder(dir, "sums")));
    const Subject subject = Sound(ReadSubjectFolder(Folder(dir, "sums")));
    QCOMPARE(subject.heading, "Sums");
    QCOMPARE(subject.topics[0].name, "Adding");
    QCOMPARE(subject.topics[1].name, "Taking away");
    // Eight questions dealt in order: the first three papers take two.
    QList<int> pages;
    QStringList firstOfEach;
    for (const Paper &paper : subject.topics[0].papers) {
        pages << int(paper.pages.size());
        firstOfEach << paper.pages.first().answers.first().expected;
    }
    // Eight questions over five papers are dealt in order, not in turn: 8 = 5 + 3, so papers 1 to
    // 3 take two and papers 4 and 5 take one.
    QCOMPARE(pages, (QList<int>{2, 2, 2, 1, 1}));
    // Each paper's first answer traces the order: questions 1, 3, 5 and 7 answer 2, 4, 6 and 8,
    // and the late "8 + 1" answers 9 alone on paper 5.
    QCOMPARE(firstOfEach, (QStringList{"2", "4", "6", "8", "9"}));
}

void TestGiftImport::theFolderWrittenIsABankTheProgramReads()
{
    QString gift = "::Fox:: Which is the plural of <b>fox</b>? {=foxes ~foxs ~foxies}\n";
    for (int k = 0; k < 4; ++k)
        gift += "\nName a colour of the sky. {=blue =grey}\n";
    QTemporaryDir dir;
    const QString path = Folder(dir, "Class 3 words.gift");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gift.toUtf8());
    file.close();

    // ConvertGiftFile reads the file from disk, and the heading is the file name without ".gift".
    const GiftConversion conversion = Sound(ConvertGiftFile(path));
    QCOMPARE(conversion.heading, "Class 3 words");
    QVERIFY(WriteBankFolder(conversion, Folder(dir, "bank")));
    const Subject subject = Sound(ReadSubjectFolder(Folder(dir, "bank")));
    // Questions before any category make a topic named after the subject.
    QCOMPARE(subject.topics.first().name, "Class 3 words");
    const Page &first = subject.topics[0].papers[0].pages[0];
    const QString html = PageHtml(first);
    // The tags were plain text, so the page shows them escaped rather than as bold.
    QVERIFY2(html.contains("&lt;b&gt;fox&lt;/b&gt;"), qPrintable(html));
    QVERIFY(!html.contains("Fox")); // the title is the author's, not the pupil's
    // Both right answers are kept, joined with ";" and starting with one.
    QCOMPARE(subject.topics[0].papers[1].pages[0].answers[0].expected, ";blue;grey");
}

void TestGiftImport::aFolderThatIsNoBankIsNotOverwritten()
{
    QTemporaryDir dir;
    QFile other(Folder(dir, "letter.txt"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    const GiftConversion conversion = Sound(ConvertGift(WithFillers("A {#1}"), kFile, "Maths"));
    // The folder holds a file but no bank, so the write is refused and nothing of the bank is
    // written into it.
    QVERIFY(!WriteBankFolder(conversion, dir.path()));
    QVERIFY(QFile::exists(Folder(dir, "letter.txt")));
    QVERIFY(!QFile::exists(Folder(dir, "subject.txt")));

    // A bank written before is replaced whole: no topic of the old one stays.
    const QString bank = Folder(dir, "bank");
    QString twoTopics =
        WithFillers("A {#1}") + "\n$CATEGORY: More\n" + WithFillers("B {#2}").mid(17);
    QVERIFY(WriteBankFolder(Sound(ConvertGift(twoTopics, kFile, "Maths")), bank));
    QVERIFY(QFile::exists(QDir(bank).filePath("topic2.txt")));
    // Writing the one-topic conversion over the two-topic bank must remove topic2.txt, not just
    // overwrite topic1.txt.
    QVERIFY(WriteBankFolder(conversion, bank));
    QVERIFY(!QFile::exists(QDir(bank).filePath("topic2.txt")));
    QCOMPARE(Sound(ReadSubjectFolder(bank)).topics.size(), 1);
}

void TestGiftImport::onlyAFileIsRead()
{
    // A pipe would hang the program and a device fill its memory.
    QTemporaryDir dir;
    const QString pipe = Folder(dir, "pipe.gift");
    // mkfifo returns 0 on success, and reading the pipe would block with no writer.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString device = Folder(dir, "zero.gift");
    // A symbolic link to /dev/zero, an endless device under a ".gift" name.
    QVERIFY(QFile::link("/dev/zero", device));
    for (const QString &path : {pipe, device, Folder(dir, "missing.gift")}) {
        const BankResult<GiftConversion> conversion = ConvertGiftFile(path);
        QVERIFY2(!conversion, "the file was read");
        QVERIFY2(conversion.error().text().startsWith(path + ":0: cannot be read"),
                 qPrintable(conversion.error().text()));
    }
    QFile big(Folder(dir, "big.gift"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte over kMaxGiftFileBytes is enough to be refused. resize makes the file that big
    // without writing the bytes.
    QVERIFY(big.resize(kMaxGiftFileBytes + 1));
    big.close();
    const BankResult<GiftConversion> tooBig = ConvertGiftFile(big.fileName());
    QVERIFY(!tooBig);
    QVERIFY2(tooBig.error().reason.contains("is larger than 1 MB"),
             qPrintable(tooBig.error().text()));
}

// Runs the tests without a GUI application. The moc include that follows is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestGiftImport)
#include "tst_gift_import.moc"
