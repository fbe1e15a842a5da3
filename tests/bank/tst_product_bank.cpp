// Checks the question bank built into the program: the configuration, every
// paper through the data layer, the result-file templates against the
// tables, every question page as a web archive, and the bank's figures.

#include "bank/spoken_page.h"
#include "data/content_tables.h"
#include "data/keyed_record_file.h"
#include "data/product_configuration.h"
#include "data/resources.h"
#include "practice/answer_checking.h"
#include "results/result_files.h"
#include "results/result_store.h"
#include "test_support.h"

#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

using TypeCounts = QMap<QString, int>;
using Counts = QMap<int, int>;

// Tallies gathered over every paper of one subject and compared at the end with the data row:
// pages counted, slots per answer type, slots per mark value, and pages per number of answer slots
// on them.
struct Figures {
    int pages = 0;
    QMap<QString, int> types;
    QMap<int, int> slotsByMarks;
    QMap<int, int> pagesBySlots;
};

// Splits a multipart archive into its parts (headers and body).
QList<QPair<QByteArray, QByteArray>> Parts(const QByteArray &archive, const QByteArray &boundary)
{
    // Each part runs from just after a "--boundary" line to the CRLF before the next marker; the
    // headers end at the first blank line of the part.
    QList<QPair<QByteArray, QByteArray>> parts;
    const QByteArray marker = "--" + boundary;
    qsizetype at = archive.indexOf(marker + "\r\n");
    while (at >= 0) {
        // Skips the marker and its CRLF, so the part starts at its first header line.
        const qsizetype start = at + marker.size() + 2;
        const qsizetype next = archive.indexOf("\r\n" + marker, start);
        // With no later marker the part has no end, so it is dropped and the scan stops.
        if (next < 0)
            break;
        const QByteArray part = archive.mid(start, next - start);
        const qsizetype split = part.indexOf("\r\n\r\n");
        parts << qMakePair(part.left(split), part.mid(split + 4));
        // Searching from next + 2 steps over the CRLF that ends the part, so the same marker is
        // found again as the start of the next part. The closing "--boundary--" has no CRLF
        // straight after the marker, so the search fails there and the loop ends.
        at = archive.indexOf(marker + "\r\n", next + 2);
    }
    return parts;
}

// The kind of picture that words are read for, from how they begin.
QString KindOfWords(const QString &words)
{
    // Openings are tried in order and the first match wins. The two phrase checks after the loop
    // apply only when no opening matches.
    static const QList<QPair<QString, QString>> openings{
        {"<p>A clock face", "clock"},     {"<p>A ruler", "ruler"},
        {"<p>Kitchen scales", "scales"},  {"<p>Coins", "coins"},
        {"<p>A picture graph.", "graph"}, {"<p>A block graph.", "blocks"}};
    for (const auto &[opening, kind] : openings) {
        if (words.startsWith(opening))
            return kind;
    }
    if (words.contains(" in groups. "))
        return QStringLiteral("groups");
    if (words.contains(" in rows.") || words.contains(" in a row: "))
        return QStringLiteral("objects");
    // The words are kept in the result, so a failed comparison of the set of kinds shows the text
    // that was not recognised.
    return QStringLiteral("unknown: ") + words;
}

// The page's HTML from its archive, a single part or the first of many.
QString ArchiveHtml(const QByteArray &archive)
{
    // Without a boundary the archive is a single part, and everything after its first blank line
    // is the page. With a boundary, value(0) yields an empty body when no part is found.
    static const QRegularExpression boundaryPattern("boundary=\"([^\"]+)\"");
    const QRegularExpressionMatch boundary = boundaryPattern.match(QString::fromLatin1(archive));
    if (!boundary.hasMatch())
        return QString::fromUtf8(
            DecodeQuotedPrintable(archive.mid(archive.indexOf("\r\n\r\n") + 4)));
    return QString::fromUtf8(
        DecodeQuotedPrintable(Parts(archive, boundary.captured(1).toLatin1()).value(0).second));
}

} // namespace

// m_dir holds the result store and every extracted file. m_configuration is loaded once in
// initTestCase and read by the later tests.
class TestProductBank : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ProductConfiguration m_configuration;

    // Both helpers fail through QVERIFY/QCOMPARE, which return only from the helper, so callers
    // check QTest::currentTestFailed() afterwards.
    void checkArchive(const QString &questionId);
    void checkPaperShape(int subject, int paper, const PaperContent &content);

private slots:
    void initTestCase();
    void configuration();
    void papersLoadAndMatchTemplates_data();
    void papersLoadAndMatchTemplates();
    void clozePaperOfEnglish();
    void everyPageIsAnArchive();
    void everyPictureIsReadInWords();
};

// QtTest runs this before any other slot. The result store created here holds the first-answers
// template that papersLoadAndMatchTemplates reads.
void TestProductBank::initTestCase()
{
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    // The error is read only when the result is not ok.
    QVERIFY2(configuration.ok(), configuration ? "" : qPrintable(configuration.error().message));
    m_configuration = configuration.value();
    QVERIFY(EnsureResultStore(m_dir.path(), m_configuration).failures.isEmpty());
}

void TestProductBank::configuration()
{
    QCOMPARE(m_configuration.productName, "Quillmark Practice Papers");
    QCOMPARE(m_configuration.productCode, "QP");
    const Subject &english = m_configuration.subject(1);
    QCOMPARE(english.heading, "English");
    QCOMPARE(english.topicCount, 5);
    QCOMPARE(english.paperCount, 25);
    // The list of topic names always has ten entries, padded with empty names after the subject's
    // topicCount.
    QCOMPARE(english.topicNames,
             (QStringList{"Grammar", "Vocabulary", "Grammar Cloze", "Vocabulary Cloze",
                          "Word Order", "", "", "", "", ""}));
    const Subject &maths = m_configuration.subject(2);
    QCOMPARE(maths.heading, "Mathematics");
    QCOMPARE(maths.topicCount, 6);
    QCOMPARE(maths.paperCount, 30);
    QCOMPARE(
        maths.topicNames,
        (QStringList{"Addition and Subtraction within 20", "Addition and Subtraction within 100",
                     "Multiplication and Division", "Picture Graphs", "Length and Weight",
                     "Time and Money", "", "", "", ""}));
    // Only two subjects exist, so a third must report that it does not exist.
    QVERIFY(!m_configuration.subject(3).exists());

    QTemporaryDir dir;
    const QString path = dir.filePath("configuration.txt");
    QCOMPARE(ExtractResource(kConfigurationResource, "Custom", path), kExtractOk);
    const QByteArray bytes = ReadBytes(path);
    // Checks the raw bytes as well as the parsed values: CRLF line endings, the "..." line that
    // opens and closes the file, and a line of 31 dashes between the headings and the topic
    // counts.
    QVERIFY(bytes.startsWith("...\r\n#NME#>Quillmark Practice Papers\r\n#COD#>QP\r\n"
                             "#LAH#>English\r\n#LBH#>Mathematics\r\n" +
                             QByteArray(31, '-') + "\r\n#TT1#>5\r\n#TP1#>25\r\n"));
    QVERIFY(bytes.endsWith("\r\n..."));
}

// The shape of a subject's bank: pages per paper, answers per paper and
// page, and the figures of its types and marks.
void TestProductBank::papersLoadAndMatchTemplates_data()
{
    QTest::addColumn<int>("subject");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<int>("lastPage");
    QTest::addColumn<TypeCounts>("types");
    QTest::addColumn<Counts>("slotsByMarks");
    QTest::addColumn<Counts>("pagesBySlots");

    // English runs 330 pages, from 15001 to 15330, with 450 slots of one mark each: 200 + 150 +
    // 100 types. That is 300 pages of one slot plus 30 pages of five (300 + 150 = 450).
    QTest::newRow("English") << 1 << 15001 << 15330
                             << TypeCounts{{"Q", 200}, {"T", 150}, {"L", 100}} << Counts{{1, 450}}
                             << Counts{{1, 300}, {5, 30}};
    // Mathematics has 30 papers of 20 slots, giving 600 slots: 559 + 41 by type and 492 + 95 + 13
    // by marks. The empty pagesBySlots selects the separate check in the else branch below.
    QTest::newRow("Mathematics") << 2 << 25001 << 25488 << TypeCounts{{"N", 559}, {"T", 41}}
                                 << Counts{{1, 492}, {2, 95}, {3, 13}} << Counts{};
}

void TestProductBank::papersLoadAndMatchTemplates()
{
    QFETCH(int, subject);
    QFETCH(int, firstPage);
    QFETCH(int, lastPage);
    QFETCH(TypeCounts, types);
    QFETCH(Counts, slotsByMarks);
    QFETCH(Counts, pagesBySlots);

    const int papers = m_configuration.subject(subject).paperCount;
    const QString firstAnswers =
        ResultFilePath(m_dir.path(), ResultFileKind::FirstAnswers, subject, "QP");
    // The template holds one line per paper, and its field count must match that paper's slots.
    Result<QStringList> templateLines = ReadPaperLines(firstAnswers, papers);
    QVERIFY(templateLines.ok());

    Figures figures;
    int nextPage = firstPage;
    for (int paper = 1; paper <= papers; ++paper) {
        const QString key = PaperId(paper);
        Result<PaperContent> content = ReadPaperContent(subject, key, {});
        QVERIFY2(content.ok(), content ? "" : qPrintable(content.error().message));
        QCOMPARE(CountFields(templateLines.value()[paper - 1]), content->slotCount());
        checkPaperShape(subject, paper, content.value());
        // Stops here so a shape failure is not followed by a cascade of follow-on failures.
        if (QTest::currentTestFailed())
            return;

        // nextPage carries across papers, so question ids must run without a gap or repeat from
        // firstPage through every paper in order.
        for (const QString &id : content->questionIds)
            QCOMPARE(id.toInt(), nextPage++);
        figures.pages += content->pageCount();
        for (int n : content->slotsPerPage)
            ++figures.pagesBySlots[n];
        for (int slot = 0; slot < content->slotCount(); ++slot) {
            const QString &type = content->answerTypes[slot];
            const QString &expected = content->expectedAnswers[slot];
            ++figures.types[type];
            ++figures.slotsByMarks[content->marks[slot]];
            // The key itself is a right answer, typed as a careful pupil would.
            QCOMPARE(CheckAnswer(expected, expected, type), MarkRight);
            // Number, T and Q keys must be one word, with no spaces and not empty. Q keys must be
            // a choice from 1 to 4. L keys must end as a sentence does.
            if (type == "N" || type == "T" || type == "Q")
                QVERIFY2(!expected.contains(' ') && !expected.isEmpty(), qPrintable(expected));
            if (type == "Q")
                QVERIFY2(QStringList({"1", "2", "3", "4"}).contains(expected), qPrintable(key));
            if (type == "L")
                QVERIFY2(expected.endsWith('.') || expected.endsWith('?'), qPrintable(expected));
        }
    }
    // Together with the check that follows, this ties the last id and the page total to the range
    // in the data row.
    QCOMPARE(nextPage - 1, lastPage);
    QCOMPARE(figures.pages, lastPage - firstPage + 1);
    QCOMPARE(figures.types, types);
    QCOMPARE(figures.slotsByMarks, slotsByMarks);
    if (!pagesBySlots.isEmpty()) {
        QCOMPARE(figures.pagesBySlots, pagesBySlots);
    } else {
        // Mathematics: 463 pages of one answer and 25 pictures carrying 2 to 10.
        QCOMPARE(figures.pagesBySlots.value(1), 463);
        QCOMPARE(figures.pages - figures.pagesBySlots.value(1), 25);
    }
}

// English papers 11 to 20 are cloze papers: 3 pages and 15 slots, while the other papers have 20
// of each. Their marks equal their slots, so the total is 10 × 3 + 15 × 20 = 330 pages.
// Mathematics fixes 20 slots and 20 to 28 marks. Its pages total 300 + 12 + 2 for papers 1 to 20,
// leaving 174 pages for papers 21 to 30: six with 17 pages and four with 18.
void TestProductBank::checkPaperShape(int subject, int paper, const PaperContent &content)
{
    const QByteArray key = PaperId(paper).toLatin1();
    const int pages = content.pageCount();
    if (subject == 1) {
        const bool cloze = paper >= 11 && paper <= 20;
        QCOMPARE(pages, cloze ? 3 : 20);
        QCOMPARE(content.slotCount(), cloze ? 15 : 20);
        QCOMPARE(content.totalMarks(), content.slotCount());
        return;
    }
    QCOMPARE(content.slotCount(), 20);
    QVERIFY2(content.totalMarks() >= 20 && content.totalMarks() <= 28, key);
    if (paper <= 15)
        QCOMPARE(pages, 20);
    else if (paper <= 19)
        QCOMPARE(pages, 3);
    else if (paper == 20)
        QCOMPARE(pages, 2);
    else
        QVERIFY2(pages == 17 || pages == 18, key);
    // A page may carry several answer slots only from paper 16 on, and then at most 10.
    for (int n : content.slotsPerPage)
        QVERIFY2(n == 1 || (n >= 2 && n <= 10 && paper >= 16), key);
}

void TestProductBank::clozePaperOfEnglish()
{
    Result<PaperContent> paper = ReadPaperContent(1, "111", {});
    QVERIFY(paper.ok());
    // The first ten English papers take 200 pages, 15001 to 15200, so the first cloze paper starts
    // at 15201.
    QCOMPARE(paper->questionIds, (QStringList{"15201", "15202", "15203"}));
    QCOMPARE(paper->slotCount(), 15);
    QCOMPARE(paper->slotsPerPage, (QList<int>{5, 5, 5}));

    // Slot 6 is the first blank of page 15202.
    QTemporaryDir dir;
    const QString table = dir.filePath("answers.txt");
    QCOMPARE(ExtractResource(30013, "Custom", table), kExtractOk);
    Result<QStringList> page15202 = ReadFieldsOfKeys(table, {"15202"});
    QVERIFY(page15202.ok());
    // Index 5 is used because page 15201 holds slots 0 to 4.
    QCOMPARE(paper->expectedAnswers[5], page15202->first());
}

// Checks one page resource as an archive: the fixed opening headers, its spoken lines, and then
// either a single HTML part or an HTML part followed by SVG pictures. Every picture must be
// referred to by the page.
void TestProductBank::checkArchive(const QString &questionId)
{
    const QString path = m_dir.filePath("page.mht");
    QCOMPARE(ExtractResource(questionId.toInt(), "Custom", path), kExtractOk);
    const QByteArray archive = ReadBytes(path);
    // Equal counts mean that no line ends with a bare LF.
    QCOMPARE(archive.count('\n'), archive.count("\r\n"));
    QVERIFY(archive.startsWith("From: <Saved by Quillmark>\r\nSubject: Question " +
                               questionId.toLatin1() + "\r\nX-Quillmark-Spoken-Words: "));
    // Only the top headers, before the first blank line, are searched.
    QVERIFY(archive.left(archive.indexOf("\r\n\r\n")).contains("\r\nMIME-Version: 1.0\r\n"));
    // Every line of the page is there to be spoken.
    QVERIFY2(!ReadSpokenPage(archive).isEmpty(), qPrintable(questionId));

    static const QRegularExpression boundaryPattern("boundary=\"([^\"]+)\"");
    const QRegularExpressionMatch boundary = boundaryPattern.match(QString::fromLatin1(archive));
    QByteArray html;
    QStringList pictureIds;
    if (!boundary.hasMatch()) {
        QVERIFY(archive.contains("Content-Type: text/html; charset=\"utf-8\"\r\n"));
        html = DecodeQuotedPrintable(archive.mid(archive.indexOf("\r\n\r\n") + 4));
    } else {
        const auto parts = Parts(archive, boundary.captured(1).toLatin1());
        QVERIFY2(parts.size() >= 2, qPrintable(questionId));
        QVERIFY(parts[0].first.contains("text/html"));
        html = DecodeQuotedPrintable(parts[0].second);
        for (int i = 1; i < parts.size(); ++i) {
            QVERIFY(parts[i].first.contains("Content-Type: image/svg+xml"));
            QVERIFY(parts[i].first.contains("Content-Transfer-Encoding: base64"));
            static const QRegularExpression idPattern("Content-ID: <([^>]+)>");
            pictureIds << idPattern.match(QString::fromLatin1(parts[i].first)).captured(1);
            QByteArray body = parts[i].second;
            // The base64 body is wrapped over CRLF lines, which must go before decoding. With
            // AbortOnBase64DecodingErrors, a bad byte makes the result false instead of decoding
            // partly.
            body.replace("\r\n", "");
            const auto svg =
                QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
            QVERIFY2(svg, qPrintable(questionId));
            QXmlStreamReader reader(*svg);
            // The whole document is read so that hasError reports a fault anywhere in the SVG.
            while (!reader.atEnd())
                reader.readNext();
            QVERIFY2(!reader.hasError(), qPrintable(questionId + ": " + reader.errorString()));
        }
    }
    const QString text = QString::fromUtf8(html);
    QVERIFY2(text.contains("<html") && text.contains("</html>"), qPrintable(questionId));
    for (const QString &id : pictureIds)
        QVERIFY2(text.contains("cid:" + id), qPrintable(questionId));
}

void TestProductBank::everyPageIsAnArchive()
{
    // These are the same ranges as the data rows.
    for (const auto &[first, last] : {std::pair(15001, 15330), std::pair(25001, 25488)}) {
        for (int id = first; id <= last; ++id) {
            checkArchive(QString::number(id));
            if (QTest::currentTestFailed())
                return;
        }
        // The id one past each range must not extract, so the bank holds no page beyond it.
        QVERIFY(ExtractResource(last + 1, "Custom", m_dir.filePath("none.mht")) != kExtractOk);
    }
}

// Each picture is hidden from screen readers and read in words instead, and
// the words leave the pupil the same work as the picture: no clock tells its
// time, and no row of a graph says how many pictures or squares it has or
// what they stand for.
void TestProductBank::everyPictureIsReadInWords()
{
    // The lazy group stops at the first "</div></div>", which ends the hidden words after an
    // image.
    static const QRegularExpression picture(
        "<img ([^>]*)><div class=\"visually-hidden\">(.*?)</div></div>");
    // Matches a written time such as "8.30" or "8:30", or the words used to say one.
    static const QRegularExpression writtenTime("\\d[.:]\\d\\d|o'clock|past|quarter|half");
    static const QRegularExpression rowCell("<td>([^<]*)</td>");
    QSet<QString> kinds;
    for (int id = 25001; id <= 25488; ++id) {
        const QString questionId = QString::number(id);
        const QString path = m_dir.filePath("page.mht");
        QCOMPARE(ExtractResource(id, "Custom", path), kExtractOk);
        const QString html = ArchiveHtml(ReadBytes(path));
        auto pictures = picture.globalMatch(html);
        int read = 0;
        while (pictures.hasNext()) {
            const QRegularExpressionMatch match = pictures.next();
            ++read;
            QVERIFY2(match.captured(1).endsWith("alt=\"\" aria-hidden=\"true\""),
                     qPrintable(questionId));
            const QString words = match.captured(2);
            kinds << KindOfWords(words);
            // contains() rather than startsWith(), so clock words anywhere in the picture's text
            // are checked.
            if (words.contains("A clock face"))
                QVERIFY2(!words.contains(writtenTime), qPrintable(questionId + ": " + words));
            if (words.contains("A picture graph.") || words.contains("A block graph.")) {
                auto cells = rowCell.globalMatch(words);
                while (cells.hasNext()) {
                    const QString cell = cells.next().captured(1);
                    QVERIFY2(!cell.contains(QRegularExpression("\\d")),
                             qPrintable(questionId + ": " + cell));
                }
            }
        }
        // Every image must be matched by the pattern, so an image without hidden words, or not
        // marked hidden, fails here.
        QCOMPARE(read, int(html.count("<img ")));
    }
    // Every kind of picture is in the bank, so none goes unchecked.
    QCOMPARE(kinds, (QSet<QString>{"clock", "ruler", "scales", "coins", "objects", "groups",
                                   "graph", "blocks"}));
}

// Nothing here shows a window, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestProductBank)
#include "tst_product_bank.moc"
