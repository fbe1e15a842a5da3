/*
 * Reads a question bank from folders of plain-text sources: product.txt at the top, subject.txt in
 * each subject folder, and topic1.txt, topic2.txt and so on beside it. Each file is cut into
 * significant lines of a keyword and the rest; TopicReader builds a topic paper by paper and page
 * by page from them, checking each page and answer as it closes, and the settings files are read
 * by Settings. Every rule broken is thrown as a BankError naming the file and line, and the public
 * Read functions hand their work to Caught to make a BankResult. Page numbers are given out per
 * subject from its first page once all its topics are read, and then checked against the other
 * subjects.
 */
#include "bank/bank_reader.h"
#include "bank/reader_pieces.h"

#include "data/answer_types.h"
#include "data/content_tables.h"
#include "data/file_io.h"
#include "data/product_configuration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <cmath>

namespace quillmark::bank {

namespace {

// The start of the numbers 30000 to 39999 that the page numbers must keep out of.
constexpr int kFirstTableResource = 30000;

QString ReadSourceFile(const QString &path)
{
    // The size limit is named in the message in KB, so the author sees what was refused and why.
    return ReadSourceText(path, kMaxSourceFileBytes,
                          QStringLiteral("is larger than %1 KB, more than any topic needs; is it "
                                         "the right file?")
                              .arg(kMaxSourceFileBytes / 1024));
}

bool FitsLatin1(const QString &text)
{
    // Each UTF-16 unit must be at most 0xFF, so characters beyond Latin-1, and both halves of a
    // surrogate pair, fail.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// One significant line of a source file: its keyword and the rest.
struct Line {
    // The file name and the line's number counted from 1 over every line, blank and comment lines
    // included.
    SourceLine where;
    QString keyword;
    QString rest;
};

// Blank lines and lines starting with "#" are skipped, but the count goes on over them, so
// messages still name the right line. Only a space splits the keyword from the rest: "answer N 1
// 12" gives "answer" and "N 1 12".
QList<Line> SignificantLines(const QString &text, const QString &fileName)
{
    QList<Line> lines;
    const QStringList raw = SourceLines(text);
    for (int i = 0; i < raw.size(); ++i) {
        const QString content = raw[i].trimmed();
        if (content.isEmpty() || content.startsWith(u'#'))
            continue;
        const qsizetype space = content.indexOf(u' ');
        Line parsed;
        parsed.where = {fileName, i + 1};
        parsed.keyword = space < 0 ? content : content.left(space);
        parsed.rest = space < 0 ? QString() : content.mid(space + 1).trimmed();
        lines << parsed;
    }
    return lines;
}

// ---- topic files -----------------------------------------------------------

class TopicReader
{
public:
    // Builds one topic: m_paper and m_page hold the paper and page being read, each closed and
    // checked when the next begins or the lines end. m_topic collects across calls, so each reader
    // reads one topic.
    explicit TopicReader(const QString &fileName) : m_fileName(fileName) {}

    Topic read(const QList<Line> &lines)
    {
        if (lines.isEmpty() || lines.first().keyword != "topic")
            throw BankError({m_fileName, lines.isEmpty() ? 1 : lines.first().where.line},
                            QStringLiteral("a topic file starts with \"topic NAME\""));
        m_topic.where = lines.first().where;
        m_topic.name = lines.first().rest;
        if (m_topic.name.isEmpty())
            throw BankError(m_topic.where, QStringLiteral("the topic needs a name"));
        CheckField(m_topic.name, QStringLiteral("A topic name"), m_topic.where);
        for (qsizetype i = 1; i < lines.size(); ++i)
            take(lines[i]);
        // The last paper and its last page have no keyword after them to close them, so they are
        // closed here.
        finishPaper();
        if (m_topic.papers.size() != kPapersPerTopic)
            throw BankError(m_topic.where, QStringLiteral("a topic has exactly %1 papers, this "
                                                          "one has %2")
                                               .arg(kPapersPerTopic)
                                               .arg(m_topic.papers.size()));
        return m_topic;
    }

private:
    void take(const Line &line)
    {
        // A new paper closes the open paper, whose open page is closed first, so the new paper
        // starts with no page.
        if (line.keyword == "paper") {
            finishPaper();
            m_paper = Paper{};
            m_paper->where = line.where;
            return;
        }
        // Every other keyword belongs inside a paper, and everything but "page" inside a page.
        if (!m_paper)
            throw BankError(line.where,
                            QStringLiteral("\"%1\" before the first \"paper\"").arg(line.keyword));
        if (line.keyword == "page") {
            finishPage();
            m_page = Page{};
            m_page->where = line.where;
            return;
        }
        if (!m_page)
            throw BankError(line.where, QStringLiteral("\"%1\" before the first \"page\" of the "
                                                       "paper")
                                            .arg(line.keyword));
        if (line.keyword == "answer")
            takeAnswer(line);
        else
            takeElement(line);
    }

    void takeElement(const Line &line)
    {
        static const QHash<QString, Element::Kind> kinds = {
            {"text", Element::Kind::Text},      {"note", Element::Kind::Note},
            {"ask", Element::Kind::Ask},        {"option", Element::Kind::Option},
            {"words", Element::Kind::Words},    {"jumble", Element::Kind::Jumble},
            {"picture", Element::Kind::Picture}};
        // Any keyword not in the table, "answer", "paper" and "page" being taken before, is
        // refused.
        if (!kinds.contains(line.keyword))
            throw BankError(line.where, QStringLiteral("unknown keyword \"%1\"").arg(line.keyword));
        if (line.rest.isEmpty())
            throw BankError(line.where,
                            QStringLiteral("\"%1\" needs something to show").arg(line.keyword));
        Element element;
        element.kind = kinds.value(line.keyword);
        element.text = line.rest;
        element.where = line.where;
        // Words are split at commas and a jumble at slashes; the whole text is kept as well.
        if (element.kind == Element::Kind::Words)
            element.items = SplitItems(line.rest, u',');
        if (element.kind == Element::Kind::Jumble)
            element.items = SplitItems(line.rest, u'/');
        // The picture is read now and its place in the page's list stored, so the element can find
        // it later.
        if (element.kind == Element::Kind::Picture) {
            element.pictureIndex = int(m_page->pictures.size());
            m_page->pictures << ReadPicture(line.rest, line.where);
        }
        m_page->elements << element;
    }

    static QStringList SplitItems(const QString &text, QChar separator)
    {
        // Items are trimmed and empty ones dropped: "cat, ,dog" gives cat and dog.
        QStringList items;
        for (const QString &item : text.split(separator)) {
            if (!item.trimmed().isEmpty())
                items << item.trimmed();
        }
        return items;
    }

    void takeAnswer(const Line &line)
    {
        // Split at single spaces: "M 1 ;cat;dog" gives type M, marks 1 and ";cat;dog". Two spaces
        // in a row leave an empty part, so "N  2" has no marks.
        const QStringList parts = line.rest.split(u' ');
        Answer answer;
        answer.where = line.where;
        answer.type = parts.value(0);
        if (!FindAnswerType(answer.type))
            throw BankError(line.where, QStringLiteral("unknown answer type \"%1\" (use %2)")
                                            .arg(answer.type, AnswerTypeLetters().join(" ")));
        answer.marks = ReadWholeNumber(parts.value(1), "The marks", line.where);
        if (answer.marks < 1 || answer.marks > 3)
            throw BankError(line.where, QStringLiteral("an answer is worth 1, 2 or 3 marks"));
        answer.expected = parts.mid(2).join(u' ').trimmed();
        if (answer.expected.isEmpty()) {
            if (answer.type != "G")
                throw BankError(line.where, QStringLiteral("the answer has no expected answer"));
            // A G answer with nothing expected is a further box of a group; the single space marks
            // it for Settle.
            answer.expected = QStringLiteral(" "); // a member of the group above
        }
        m_page->answers << answer;
    }

    // Runs when the page is closed, so that the checks see all its elements, answers and pictures.
    void finishPage()
    {
        if (!m_page)
            return;
        Page &page = *m_page;
        if (page.answers.isEmpty())
            throw BankError(page.where, QStringLiteral("the page has no answer"));
        if (page.answers.size() > kMaxSlotsPerPage)
            throw BankError(page.where, QStringLiteral("the page has %1 answers; at most %2 fit "
                                                       "the answer sheet")
                                            .arg(page.answers.size())
                                            .arg(kMaxSlotsPerPage));
        CheckLetters(page);
        const int options =
            int(std::count_if(page.elements.cbegin(), page.elements.cend(),
                              [](const Element &e) { return e.kind == Element::Kind::Option; }));
        // Ties the message to kMaxOptions; the rule allows no options, or two to six.
        static_assert(kMaxOptions == 6, "the message below says six");
        if (options == 1 || options > kMaxOptions)
            throw BankError(
                page.where,
                QStringLiteral("a page has two to six options, this one has %1").arg(options));
        // Settle needs the option count, which is known only now that all the page's elements are
        // read.
        for (int i = 0; i < page.answers.size(); ++i)
            Settle(page, page.answers[i], i, options);
        m_paper->pages << page;
        m_page.reset();
    }

    // Index 0 gives 'a', 2 gives 'c'.
    static QChar LetterAt(qsizetype index) { return QChar(char16_t(u'a' + index)); }

    // Every answer of a page with several answers has its letter on the page:
    // an "ask" line or a "{a}" blank, in the order of the answers.
    static void CheckLetters(const Page &page)
    {
        // "\{a}" is the sign itself, as on the page (bank_pages.h).
        static const QRegularExpression marker(QStringLiteral("(?<!\\\\)\\{([a-z])\\}"));
        // An "ask" line takes the next letter, and an "ask" line's own text is then searched for
        // blanks too. Blanks must come in order: after "a" from an ask line, "{b}" is accepted and
        // "{c}" is refused with "{b} comes next".
        QList<QPair<QChar, SourceLine>> letters;
        for (const Element &element : page.elements) {
            if (element.kind == Element::Kind::Ask)
                letters << qMakePair(LetterAt(letters.size()), element.where);
            auto matches = marker.globalMatch(element.text);
            while (matches.hasNext()) {
                const QChar letter = matches.next().captured(1).at(0);
                if (letter != LetterAt(letters.size()))
                    throw BankError(element.where, QStringLiteral("the blank {%1} is out of "
                                                                  "order; {%2} comes next")
                                                       .arg(letter)
                                                       .arg(LetterAt(letters.size())));
                letters << qMakePair(letter, element.where);
            }
        }
        const int answers = int(page.answers.size());
        // A single answer needs no letters and may have none; several need exactly one letter
        // each.
        if (answers == 1 && !letters.isEmpty())
            throw BankError(letters.first().second,
                            QStringLiteral("a page with one answer has no lettered parts"));
        if (answers > 1 && letters.size() != answers)
            throw BankError(page.where, QStringLiteral("the page has %1 answers but %2 lettered "
                                                       "parts (\"ask\" lines or {a} blanks)")
                                            .arg(answers)
                                            .arg(letters.size()));
    }

    // Reads an answer from the page's pictures if it asks to, then checks that
    // the expected answer can be right for its type.
    static void Settle(const Page &page, Answer &answer, int index, int options)
    {
        // An expected answer in braces is worked out from the page's pictures, before the checks,
        // so that they check the result.
        if (answer.expected.startsWith(u'{') && answer.expected.endsWith(u'}'))
            answer.expected = PictureAnswer(
                page.pictures, answer.expected.mid(1, answer.expected.size() - 2), answer.where);
        CheckField(answer.expected, QStringLiteral("An expected answer"), answer.where);
        const QString &type = answer.type;
        if (type == "N") {
            bool ok = false;
            // The C locale takes "3.5" and refuses "3,5"; infinity and not-a-number are refused
            // too.
            const double value = QLocale::c().toDouble(answer.expected, &ok);
            if (!ok || !std::isfinite(value))
                throw BankError(answer.where, QStringLiteral("an N answer must be a number "
                                                             "written with digits, not \"%1\"")
                                                  .arg(answer.expected));
        } else if (type == "Q") {
            bool ok = false;
            // A Q answer is an option's number from 1; on a page with no options every Q answer is
            // refused.
            const int option = answer.expected.toInt(&ok);
            if (!ok || option < 1 || option > options)
                throw BankError(answer.where, QStringLiteral("a Q answer is the number of one of "
                                                             "the page's options, not \"%1\"")
                                                  .arg(answer.expected));
        } else if (type == "M" || (type == "G" && answer.expected != " ")) {
            // Every alternative must be a real answer: an empty one would
            // tick an empty box.
            const QStringList alternatives = answer.expected.mid(1).split(u';');
            const bool blank = std::any_of(alternatives.cbegin(), alternatives.cend(),
                                           [](const QString &a) { return a.trimmed().isEmpty(); });
            if (!answer.expected.startsWith(u';') || blank)
                throw BankError(answer.where, QStringLiteral("a list answer is written like "
                                                             ";cat;dog, with no empty choice"));
        } else if (type == "G" && (index == 0 || page.answers[index - 1].type != "G")) {
            throw BankError(answer.where,
                            QStringLiteral("a group's further boxes follow its first "
                                           "box, which holds its list, like ;cat;dog"));
        }
    }

    // Closes the open page first, then checks the paper as a whole.
    void finishPaper()
    {
        if (!m_paper)
            return;
        finishPage();
        if (m_paper->pages.isEmpty())
            throw BankError(m_paper->where, QStringLiteral("the paper has no pages"));
        if (m_paper->slotCount() > kMaxSlotsPerPaper)
            throw BankError(m_paper->where, QStringLiteral("the paper has %1 answers; at most %2")
                                                .arg(m_paper->slotCount())
                                                .arg(kMaxSlotsPerPaper));
        m_topic.papers << *m_paper;
        m_paper.reset();
    }

    // Used for the message when the file has no lines to take a place from.
    QString m_fileName;
    Topic m_topic;
    std::optional<Paper> m_paper;
    std::optional<Page> m_page;
};

// "keyword value" lines of a small settings file.
QHash<QString, Line> Settings(const QString &path, const QStringList &keys,
                              const QStringList &optionalKeys = {})
{
    // A later line with the same keyword replaces an earlier one.
    QHash<QString, Line> settings;
    for (const Line &line : SignificantLines(ReadSourceFile(path), path)) {
        QString keyword = line.keyword;
        QString rest = line.rest;
        // "first page" is the only two-word key: "first page 12000" gives the key "first page" and
        // the value "12000".
        if (keyword == "first" && rest.startsWith(QLatin1String("page "))) {
            keyword = QStringLiteral("first page");
            rest = rest.mid(5).trimmed();
        }
        if (!keys.contains(keyword) && !optionalKeys.contains(keyword))
            throw BankError(line.where, QStringLiteral("unknown setting \"%1\" (use %2)")
                                            .arg(keyword, (keys + optionalKeys).join(", ")));
        settings.insert(keyword, Line{line.where, keyword, rest});
    }
    for (const QString &key : keys) {
        if (!settings.contains(key) || settings.value(key).rest.isEmpty())
            throw BankError({path, 0}, QStringLiteral("\"%1\" is missing").arg(key));
    }
    return settings;
}

} // namespace

// Range checks are left to the caller: this only refuses what is not a whole number, such as "" or
// "2.5".
int ReadWholeNumber(const QString &text, const QString &what, const SourceLine &where)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw BankError(where, QStringLiteral("%1 is not a whole number: \"%2\"").arg(what, text));
    return value;
}

namespace {

Topic TopicFromFile(const QString &path)
{
    const QString text = ReadSourceFile(path);
    return TopicReader(path).read(SignificantLines(text, path));
}

// Reads the settings first, then the topics in order, then numbers the pages.
Subject SubjectFromFolder(const QString &folder)
{
    const QString path = QDir(folder).filePath("subject.txt");
    const QHash<QString, Line> settings = Settings(path, {"subject", "heading", "first page"});
    Subject subject;
    subject.where = {path, 1};
    subject.number =
        ReadWholeNumber(settings["subject"].rest, "The subject", settings["subject"].where);
    if (subject.number < 1 || subject.number > 3)
        throw BankError(settings["subject"].where, QStringLiteral("the subject is 1, 2 or 3"));
    subject.heading = settings["heading"].rest;
    CheckField(subject.heading, QStringLiteral("A heading"), settings["heading"].where);
    subject.firstPage = ReadWholeNumber(settings["first page"].rest, "The first page",
                                        settings["first page"].where);
    // Page numbers must keep five digits.
    if (subject.firstPage < 10000 || subject.firstPage > 99999)
        throw BankError(settings["first page"].where,
                        QStringLiteral("page numbers have five digits"));

    // One past the most a subject may have is enough to refuse the subject.
    for (int t = 1; t <= kMaxTopics + 1 &&
                    QFileInfo::exists(QDir(folder).filePath(QStringLiteral("topic%1.txt").arg(t)));
         ++t)
        subject.topics << TopicFromFile(
            QDir(folder).filePath(QStringLiteral("topic%1.txt").arg(t)));
    // A missing topic file would end the subject there, quietly.
    for (const QString &name :
         QDir(folder).entryList({QStringLiteral("topic*.txt")}, QDir::Files)) {
        // Any topicN.txt numbered above the count read shows a gap: topic1, topic2 and topic4 read
        // two topics and report topic3.txt as missing.
        static const QRegularExpression numbered(QStringLiteral("^topic([0-9]+)\\.txt$"));
        const QRegularExpressionMatch match = numbered.match(name);
        if (match.hasMatch() && match.captured(1).toInt() > subject.topics.size())
            throw BankError({QDir(folder).filePath(name), 0},
                            QStringLiteral("topic%1.txt is missing: the topics are numbered "
                                           "from 1 with no gaps")
                                .arg(subject.topics.size() + 1));
    }
    if (subject.topics.isEmpty() || subject.topics.size() > kMaxTopics)
        throw BankError(subject.where, QStringLiteral("a subject has 1 to %1 topics "
                                                      "(topic1.txt, topic2.txt, ...)")
                                           .arg(kMaxTopics));

    // Pages are numbered one after another through topics, papers and pages in order; afterwards
    // id is one past the last page.
    int id = subject.firstPage;
    for (Topic &topic : subject.topics) {
        for (Paper &paper : topic.papers) {
            for (Page &page : paper.pages)
                page.questionId = id++;
        }
    }
    // A subject starting at 12000 with 100 pages ends at 12099 and passes; one starting at 29990
    // with 20 pages would reach 30009 and is refused. A subject starting at 40000 or above counts
    // upward from past that range.
    if (id - 1 > 99999 || (id - 1 >= kFirstTableResource && subject.firstPage < 40000))
        throw BankError(settings["first page"].where,
                        QStringLiteral("the pages would run into the numbers 30000 to 39999 "
                                       "that the program's tables use"));
    return subject;
}

// Two subjects clash when the span from one's first page to its last meets the other's; every
// subject read has at least one topic, paper and page, so each has a last page.
void CheckPageRangesApart(const QList<Subject> &subjects)
{
    for (int i = 0; i < subjects.size(); ++i) {
        for (int j = i + 1; j < subjects.size(); ++j) {
            const Subject &a = subjects[i];
            const Subject &b = subjects[j];
            const int aLast = a.topics.last().papers.last().pages.last().questionId;
            const int bLast = b.topics.last().papers.last().pages.last().questionId;
            if (a.firstPage <= bLast && b.firstPage <= aLast)
                throw BankError(b.where, QStringLiteral("the pages of %1 and %2 share numbers")
                                             .arg(a.heading, b.heading));
        }
    }
}

Bank BankFromFolder(const QString &folder)
{
    Bank bank;
    const QString productPath = QDir(folder).filePath("product.txt");
    // product and code are required and web may be left out.
    const QHash<QString, Line> product = Settings(productPath, {"product", "code"}, {"web"});
    bank.productName = product["product"].rest;
    bank.productCode = product["code"].rest;
    // When web is absent, value gives an empty Line, and so an empty address.
    bank.webAddress = product.value("web").rest;
    // The maker's page: a host name, "/" and a page path, without a scheme.
    static const QRegularExpression address(
        QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+/\\S*$"));
    if (product.contains("web") && !address.match(bank.webAddress).hasMatch())
        throw BankError(product["web"].where,
                        QStringLiteral("the web address is a host name, \"/\" and a page path, "
                                       "without \"https://\" (for example "
                                       "www.example.org/practice/)"));
    CheckField(bank.productName, QStringLiteral("The product name"), product["product"].where);
    // The code becomes part of file names.
    if (bank.productCode.contains(u' ') || bank.productCode.contains(u'/'))
        throw BankError(product["code"].where, QStringLiteral("the code is part of file names: "
                                                              "no spaces or slashes"));
    CheckField(bank.productCode, QStringLiteral("The code"), product["code"].where);

    // Subfolders in order of name; one with subject.txt is a subject, one with topic files but no
    // subject.txt is refused, and any other is passed over.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (QFileInfo::exists(QDir(entry.filePath()).filePath("subject.txt")))
            bank.subjects << SubjectFromFolder(entry.filePath());
        else if (!QDir(entry.filePath()).entryList({QStringLiteral("topic*.txt")}).isEmpty())
            // Its topics would be left out without a word.
            throw BankError({QDir(entry.filePath()).filePath("subject.txt"), 0},
                            QStringLiteral("the folder has topics but no subject.txt"));
    }
    if (bank.subjects.isEmpty())
        throw BankError({folder, 0}, QStringLiteral("the bank has no subject folder"));
    // Sorting by number puts folders with the same subject number next to each other for the check
    // below.
    std::sort(bank.subjects.begin(), bank.subjects.end(),
              [](const Subject &a, const Subject &b) { return a.number < b.number; });
    for (int i = 1; i < bank.subjects.size(); ++i) {
        if (bank.subjects[i].number == bank.subjects[i - 1].number)
            throw BankError(
                bank.subjects[i].where,
                QStringLiteral("two folders are subject %1").arg(bank.subjects[i].number));
    }
    CheckPageRangesApart(bank.subjects);
    return bank;
}

} // namespace

BankResult<Bank> ReadBank(const QString &folder)
{
    // Each public reader hands its work to Caught as a lambda, which returns the BankResult.
    return Caught([&] { return BankFromFolder(folder); });
}

BankResult<Subject> ReadSubjectFolder(const QString &folder)
{
    return Caught([&] { return SubjectFromFolder(folder); });
}

BankResult<Topic> ReadTopicFile(const QString &path)
{
    return Caught([&] { return TopicFromFile(path); });
}

BankResult<Topic> ReadTopicText(const QString &text, const QString &fileName)
{
    // The text is read as given, with fileName used only in the messages.
    return Caught([&] { return TopicReader(fileName).read(SignificantLines(text, fileName)); });
}

void CheckField(const QString &text, const QString &what, const SourceLine &where)
{
    // The checks run in order, and the first one broken is the one reported.
    if (text.contains(u'>'))
        throw BankError(where, QStringLiteral("%1 cannot hold \">\"").arg(what));
    // "#" marks the files' keys ("#TT1#", "#15204#"): in a field, the program
    // would take it for a key of its own.
    if (text.contains(u'#'))
        throw BankError(where, QStringLiteral("%1 cannot hold \"#\", which the data files "
                                              "use for their keys")
                                   .arg(what));
    // The control category covers tabs and line breaks as well.
    if (std::any_of(text.cbegin(), text.cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        throw BankError(where, QStringLiteral("%1 holds a line break or another control "
                                              "character")
                                   .arg(what));
    // As text pasted from a word processor has: the pupil types an ordinary
    // space, or nothing, and would be marked wrong.
    if (text.contains(QChar(0x00A0)) || text.contains(QChar(0x00AD)))
        throw BankError(where, QStringLiteral("%1 holds an invisible no-break space or soft "
                                              "hyphen; type it again with ordinary spaces")
                                   .arg(what));
    // Checked last, after the more particular messages for the characters above.
    if (!FitsLatin1(text))
        throw BankError(where, QStringLiteral("%1 holds a character the data files cannot "
                                              "store: \"%2\"")
                                   .arg(what, text));
}

QString ReadSourceText(const QString &path, qint64 maxBytes, const QString &whyTooLarge)
{
    // A bank may come from anywhere: a pipe or a device in a file's place is
    // refused unread, and a file far larger than any needs to be before it
    // fills the memory.
    const Result<QByteArray> bytes = ReadWholeFile(path, maxBytes);
    if (bytes)
        return QString::fromUtf8(bytes.value());
    const DataError &error = bytes.error();
    // A BadData error on a regular file is taken for one too large, and gets the caller's reason;
    // any other failure gets the error's reason, or its message when it has none.
    const bool tooLarge = error.kind == DataError::Kind::BadData && QFileInfo(path).isFile();
    throw BankError({path, 0},
                    tooLarge ? whyTooLarge
                             : QStringLiteral("cannot be read: %1")
                                   .arg(error.reason.isEmpty() ? error.message : error.reason));
}

QStringList SourceLines(const QString &text)
{
    // Only "\n" splits lines; a "\r" left at the end is dropped, so files with CRLF line ends read
    // the same. A file ending in a line break leaves one empty last line.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace quillmark::bank
