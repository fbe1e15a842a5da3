/*
 * Turns questions written in the GIFT format (category lines, ::titles::, answers in braces) into
 * the text of a teacher's subject folder: one subject.txt and one topic file per category.
 * ConvertGiftFile reads the file under a size limit, and Conversion splits the text into blocks.
 * readBlock gives each block to the topic of the category before it, and QuestionReader makes each
 * question into a GiftPage or leaves it out with a warning. FinishConversion then checks topic
 * sizes and counts and deals each topic's pages into papers. WriteBankFolder writes the result,
 * each file by QSaveFile.
 */
#include "bank/gift_import.h"

#include "bank/bank_reader.h"
#include "bank/gift_text.h"
#include "bank/reader_pieces.h"
#include "data/content_tables.h"
#include "data/product_configuration.h"
#include "data/resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <optional>

namespace quillmark::bank {

namespace {

// One answer of a choice or a short answer: "=right", "~wrong", with its
// weight ("~%50%half") if any and its feedback left out.
struct Choice {
    // Set when the answer is written with "=" rather than "~".
    bool right = false;
    // The number between the % signs, when one is written; readChoices uses it only to find
    // partial credit.
    std::optional<double> weight;
    // The answer's words with any weight and feedback removed and passed through Cleaned;
    // readChoices refuses it when empty.
    QString text;
};

// A page as the topic file writes it, and what it was made from.
struct GiftPage {
    // Taken from "::title::" and written as a "# " comment line above the page; empty when the
    // question has none.
    QString title;
    QStringList lines; // "text ...", "option ...", "answer ..."
};

// One reader serves a whole file, and each read() call replaces m_block and m_answerAt. A fault in
// the question's syntax throws BankError through fail(), which the caller catches. A question that
// is well formed but cannot be marked goes through leaveOut(), and the method in progress returns
// false or nothing.
class QuestionReader
{
public:
    // The two lists are written through these pointers and must outlive the reader; Conversion
    // points them at its own GiftConversion.
    QuestionReader(const QString &fileName, QStringList *warnings, QStringList *changes)
        : m_fileName(fileName), m_warnings(warnings), m_changes(changes)
    {
    }

    // The page of the question, or nothing when it is left out.
    std::optional<GiftPage> read(const Block &block)
    {
        // The block is copied, so the [html] rewrite below changes only the reader's copy.
        m_block = block;
        // The tag counts only at the start of the question or right after its title. Each line is
        // rewritten on its own, so the list keeps one entry per source line.
        static const QRegularExpression htmlFormat(QStringLiteral("^(::.*::)?\\s*\\[html\\]"));
        if (htmlFormat.match(block.lines.join(u'\n')).hasMatch()) {
            for (QString &line : m_block.lines)
                line = PlainFromHtml(line);
        }
        const QString text = m_block.lines.join(u'\n');
        GiftPage page;
        qsizetype at = 0;
        // The title is searched from the untrimmed text, so leading spaces do not matter. For
        // "::Q1:: What is 2+2? {#4}", the title is "Q1" and reading resumes at offset 6.
        if (text.trimmed().startsWith(QLatin1String("::"))) {
            const qsizetype open = text.indexOf(QLatin1String("::"));
            const qsizetype close = text.indexOf(QLatin1String("::"), open + 2);
            if (close < 0)
                fail(open, QStringLiteral("the question's title has no closing \"::\""));
            page.title = Cleaned(text.mid(open + 2, close - open - 2));
            at = close + 2;
        }
        const qsizetype open = text.indexOf(u'{', at);
        // A "}" that comes before the first "{" cannot close anything, so it is a fault rather
        // than a left-out question.
        const qsizetype stray = text.indexOf(u'}', at);
        if (stray >= 0 && (open < 0 || stray < open))
            fail(stray, QStringLiteral("a \"}\" with no \"{\" before it (write \\} for the "
                                       "sign itself)"));
        // A block with no braces at all is reported as left out, not as a fault.
        if (open < 0) {
            leaveOut(QStringLiteral("a description (a question without an answer)"));
            return std::nullopt;
        }
        const qsizetype close = text.indexOf(u'}', open);
        if (close < 0)
            fail(open, QStringLiteral("the answer that starts here has no closing \"}\" (add one "
                                      "where its answers end)"));
        // The next three checks ensure that exactly one flat pair of braces holds the answers.
        if (const qsizetype inner = text.indexOf(u'{', open + 1); inner >= 0 && inner < close)
            fail(inner, QStringLiteral("a \"{\" inside an answer (write \\{ for the sign itself)"));
        if (const qsizetype second = text.indexOf(u'{', close); second >= 0)
            fail(second, QStringLiteral("a question has one answer in { }; this is a second (put "
                                        "a blank line between questions)"));
        // Faults found later in the answers name the line where the "{" stands.
        m_answerAt = open;

        // A leading format tag such as "[markdown]" is dropped from the question's words.
        const QString before = StrippedFormat(text.mid(at, open - at));
        const QString after = text.mid(close + 1);
        QString answers = text.mid(open + 1, close - open - 1);
        // Everything from "####" onward is general feedback, which a page never shows.
        if (const qsizetype general = answers.indexOf(QLatin1String("####")); general >= 0)
            answers.truncate(general);

        QString question = before.trimmed();
        // Words after the braces mark a missing-word question. For "Grass is {=green} in spring.",
        // the text becomes "Grass is ___ in spring."
        if (!after.trimmed().isEmpty()) // a missing word: the answer's place in the sentence
            question += QStringLiteral(" ___ ") + after.trimmed();
        // Source line breaks become spaces first, so a question written over several lines makes
        // one paragraph. Only a newline yielded by RestoreEscapes starts another "text" line.
        for (const QString &paragraph : RestoreEscapes(QString(question).replace(u'\n', u' '))
                                            .split(u'\n', Qt::SkipEmptyParts)) {
            if (!paragraph.simplified().isEmpty())
                page.lines << QStringLiteral("text ") + PageText(paragraph.simplified());
        }
        if (page.lines.isEmpty())
            fail(open, QStringLiteral("the question has no words before its answer"));
        // A false result has already been warned about, so the question is dropped silently here.
        if (!answerLines(answers, page.lines))
            return std::nullopt;
        return page;
    }

private:
    // Removes only one leading tag, together with the spaces before it.
    static QString StrippedFormat(const QString &text)
    {
        static const QRegularExpression format(
            QStringLiteral("^\\s*\\[(html|moodle|plain|markdown)\\]"));
        return QString(text).remove(format);
    }

    // The order of the tests matters: empty braces mean an essay and "#" means a number question.
    // Any "->" means matching, even among choices, and T/F is tested before the "="/"~" lists.
    bool answerLines(const QString &answers, QStringList &lines)
    {
        const QString bare = answers.trimmed();
        if (bare.isEmpty()) {
            leaveOut(QStringLiteral("an essay question"));
            return false;
        }
        if (bare.startsWith(u'#'))
            return numberLines(bare.mid(1), lines);
        if (bare.contains(QLatin1String("->"))) {
            leaveOut(QStringLiteral("a matching question"));
            return false;
        }
        static const QStringList truths = {"T", "TRUE"};
        static const QStringList falsehoods = {"F", "FALSE"};
        // Feedback is stripped first, so "{T#Well done}" still counts as true. "answer Q 1 1"
        // marks the first option (True), and "Q 1 2" marks False.
        const QString truth = WithoutFeedback(bare).trimmed().toUpper();
        if (truths.contains(truth) || falsehoods.contains(truth)) {
            lines << QStringLiteral("option True") << QStringLiteral("option False")
                  << QStringLiteral("answer Q 1 %1").arg(truths.contains(truth) ? 1 : 2);
            return true;
        }
        const std::optional<QList<Choice>> choices = readChoices(bare);
        if (!choices)
            return false;
        // A wrong answer makes the question a choice; when every answer starts with "=", it is a
        // short answer that accepts any of them.
        const bool offersWrong = std::any_of(choices->cbegin(), choices->cend(),
                                             [](const Choice &c) { return !c.right; });
        return offersWrong ? choiceLines(*choices, lines) : shortAnswerLines(*choices, lines);
    }

    // Each "=" or "~" starts a new answer, so "=Paris ~Lyon ~Nice" gives three choices. The text
    // must begin with one of those two signs.
    std::optional<QList<Choice>> readChoices(const QString &answers)
    {
        static const QRegularExpression weight(QStringLiteral("^%(-?[0-9]+(?:\\.[0-9]+)?)%"));
        if (!answers.startsWith(u'=') && !answers.startsWith(u'~'))
            fail(m_answerAt, QStringLiteral("each answer starts with \"=\" (right) or \"~\" "
                                            "(wrong): put \"=\" before the right answer"));
        QList<Choice> choices;
        qsizetype i = 0;
        while (i < answers.size()) {
            Choice choice;
            choice.right = answers[i] == u'=';
            qsizetype end = i + 1;
            while (end < answers.size() && answers[end] != u'=' && answers[end] != u'~')
                ++end;
            QString text = answers.mid(i + 1, end - i - 1);
            if (const QRegularExpressionMatch match = weight.match(text); match.hasMatch()) {
                choice.weight = match.captured(1).toDouble();
                text = text.mid(match.capturedLength());
            }
            choice.text = Cleaned(WithoutFeedback(text));
            if (choice.text.isEmpty())
                fail(m_answerAt,
                     QStringLiteral("an answer after \"%1\" is empty")
                         .arg(choice.right ? QStringLiteral("=") : QStringLiteral("~")));
            choices << choice;
            i = end;
        }
        // A weight counts as partial unless it is 100 on a right answer or 0 on a wrong one.
        // "=%100%yes ~%0%no" passes, but "~%50%half" leaves the question out.
        const bool partial = std::any_of(choices.cbegin(), choices.cend(), [](const Choice &c) {
            return c.weight && *c.weight != (c.right ? 100 : 0);
        });
        if (partial) {
            leaveOut(QStringLiteral("partial credit (an answer with a %weight%)"));
            return std::nullopt;
        }
        return choices;
    }

    // Needs exactly one right answer and no more than kMaxOptions answers. Options keep the source
    // order, and the answer number is 1-based: "=Paris ~Lyon ~Nice" gives "answer Q 1 1".
    bool choiceLines(const QList<Choice> &choices, QStringList &lines)
    {
        const auto rights = std::count_if(choices.cbegin(), choices.cend(),
                                          [](const Choice &c) { return c.right; });
        if (rights != 1) {
            leaveOut(rights == 0 ? QStringLiteral("a choice with no right answer")
                                 : QStringLiteral("a choice with more than one right answer"));
            return false;
        }
        if (choices.size() > kMaxOptions) {
            static_assert(kMaxOptions == 6, "the message says six");
            leaveOut(QStringLiteral("a choice of more than six answers"));
            return false;
        }
        int right = 0;
        for (qsizetype k = 0; k < choices.size(); ++k) {
            lines << QStringLiteral("option ") + PageText(choices[k].text);
            if (choices[k].right)
                right = int(k + 1);
        }
        lines << QStringLiteral("answer Q 1 %1").arg(right);
        return true;
    }

    // Answers that differ only in case are kept once, in their first spelling. "{=Paris =paris}"
    // becomes "answer T 1 Paris", and "{=colour =color}" becomes "answer M 1 ;colour;color".
    bool shortAnswerLines(const QList<Choice> &choices, QStringList &lines)
    {
        QStringList accepted;
        for (const Choice &choice : choices) {
            QString text = choice.text;
            // As pasted from a word processor: the pupil types a plain
            // space, or nothing, and would be marked wrong.
            if (text.contains(QChar(0x00A0)) || text.contains(QChar(0x00AD))) {
                // The plain spelling is what gets stored, and the change is listed under the
                // block's first line so the teacher can see it.
                text = text.replace(QChar(0x00A0), u' ').remove(QChar(0x00AD)).simplified();
                *m_changes << QStringLiteral("%1:%2: a no-break space or soft hyphen in the "
                                             "answer \"%3\" was made plain")
                                  .arg(m_fileName)
                                  .arg(m_block.lineNumbers.first())
                                  .arg(text);
            }
            // The list form is chosen from the count of answers written, before duplicates are
            // merged.
            if (!storable(text, choices.size() > 1))
                return false;
            if (!accepted.contains(text, Qt::CaseInsensitive))
                accepted << text;
        }
        lines << (accepted.size() == 1 ? QStringLiteral("answer T 1 ") + accepted.first()
                                       : QStringLiteral("answer M 1 ;") + accepted.join(u';'));
        return true;
    }

    // Whether the program's data files can hold the answer; when not, the
    // question is left out, saying why.
    bool storable(const QString &answer, bool inList)
    {
        // CheckField's fault is turned into a left-out question rather than a refusal of the file,
        // and the fault's reason is kept in the warning.
        try {
            CheckField(answer, QStringLiteral("the answer \"%1\"").arg(answer),
                       {m_fileName, line(m_answerAt)});
        } catch (const BankError &error) {
            leaveOut(QStringLiteral("an answer the data files cannot hold (%1)").arg(error.reason));
            return false;
        }
        // In an "M" line, ";" separates the answers, so it can appear only when the answer stands
        // alone.
        if (inList && answer.contains(u';')) {
            leaveOut(QStringLiteral("an answer with \";\" among several answers"));
            return false;
        }
        return true;
    }

    // hidden is everything after the "#". For "{#=12:0 ~%0%10}", the wrong part carries no credit
    // and is dropped. The right part "12:0" has a zero margin, so the result is "answer N 1 12".
    bool numberLines(const QString &hidden, QStringList &lines)
    {
        // Several answers each carry their own feedback: split them first.
        // Wrong answers ("~") only say something to a pupil who gives them;
        // a practice paper marks the right one.
        QString value = hidden.trimmed();
        if (const qsizetype wrong = value.indexOf(u'~'); wrong >= 0) {
            static const QRegularExpression credit(QStringLiteral("^%(-?[0-9.]+)%"));
            for (const QString &other : value.mid(wrong + 1).split(u'~')) {
                const QRegularExpressionMatch match = credit.match(other.trimmed());
                // Only a nonzero weight on a wrong number makes partial credit; an unweighted
                // wrong number is simply dropped.
                if (match.hasMatch() && match.captured(1).toDouble() != 0) {
                    leaveOut(QStringLiteral("partial credit (an answer with a %weight%)"));
                    return false;
                }
            }
            value.truncate(wrong);
        }
        // Without a leading "=", the feedback is stripped here, because readChoices, which would
        // strip it, is not used.
        if (!value.startsWith(u'='))
            value = WithoutFeedback(value).trimmed();
        if (value.startsWith(u'=')) {
            const std::optional<QList<Choice>> choices = readChoices(value);
            if (!choices)
                return false;
            const auto rights = std::count_if(choices->cbegin(), choices->cend(),
                                              [](const Choice &c) { return c.right; });
            if (rights != 1) {
                leaveOut(QStringLiteral("a number question with several answers"));
                return false;
            }
            value = std::find_if(choices->cbegin(), choices->cend(), [](const Choice &c) {
                        return c.right;
                    })->text;
        }
        value = RestoreEscapes(value).trimmed();
        // Written as "1..5", a range cannot be marked as a single number.
        if (value.contains(QLatin1String(".."))) {
            leaveOut(QStringLiteral("a number range"));
            return false;
        }
        // For "3:0.5", the margin is 0.5 and the question is left out. "3:0" keeps "3". A margin
        // that is not a number is a fault.
        if (const qsizetype colon = value.indexOf(u':'); colon >= 0) {
            const std::optional<double> tolerance = number(value.mid(colon + 1));
            if (!tolerance)
                fail(m_answerAt, QStringLiteral("the margin \"%1\" is not a number")
                                     .arg(value.mid(colon + 1).trimmed()));
            if (*tolerance != 0) {
                leaveOut(QStringLiteral("a number with a margin of error"));
                return false;
            }
            value = value.left(colon).trimmed();
        }
        if (!number(value))
            fail(m_answerAt, QStringLiteral("the number answer \"%1\" is not a number").arg(value));
        // The number is stored as written, so "12.50" stays "12.50".
        lines << QStringLiteral("answer N 1 ") + value;
        return true;
    }

    static std::optional<double> number(const QString &text)
    {
        bool ok = false;
        // Uses the C locale, so the decimal sign is a point whatever the machine's settings;
        // infinities and NaN are refused.
        const double value = QLocale::c().toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    // Turns an offset in the joined text into the source line that holds it.
    int line(qsizetype at) const { return m_block.lineAt(at); }

    // Stops reading the current block; Conversion decides whether that fault leaves the question
    // out or refuses the file.
    [[noreturn]] void fail(qsizetype at, const QString &reason) const
    {
        throw BankError({m_fileName, line(at)}, reason);
    }

    // Warnings name the block's first line, not the exact line inside the question.
    void warn(const QString &what)
    {
        *m_warnings << QStringLiteral("%1:%2: %3")
                           .arg(m_fileName)
                           .arg(m_block.lineNumbers.first())
                           .arg(what);
    }

    void leaveOut(const QString &what)
    {
        warn(what + QStringLiteral(" cannot be marked on a practice paper; left out"));
    }

    QString m_fileName;
    QStringList *m_warnings;
    QStringList *m_changes;
    Block m_block; // as read: a question marked [html] in plain words
    // Offset of the answer's "{" in the joined text, set by read() before any answer is parsed.
    qsizetype m_answerAt = 0;
};

// where is the category line, or the first question's line when no category came before it.
// questions counts every question read, pages only those kept; a count of zero marks a category
// that holds none.
struct GiftTopic {
    QString name;
    SourceLine where;
    int questions = 0; // every question, left out or not
    QList<GiftPage> pages;
};

// Writes the topic header and then kPapersPerTopic "paper" sections, each holding the pages dealt
// to it, in the order they were read.
QString TopicFile(const GiftTopic &topic, const QString &fileName)
{
    QString text = QStringLiteral("# Made from %1 by quillmark-bank gift.\ntopic %2\n")
                       .arg(QFileInfo(fileName).fileName(), topic.name);
    const qsizetype count = topic.pages.size();
    qsizetype next = 0;
    // Dealt in order: the first papers take one more page when the pages do
    // not share out evenly.
    for (int paper = 0; paper < kPapersPerTopic; ++paper) {
        // With five papers and 12 pages, 12/5 gives 2 each, and the first 12%5 = 2 papers take a
        // third: 3, 3, 2, 2, 2.
        const qsizetype pages = count / kPapersPerTopic + (paper < count % kPapersPerTopic ? 1 : 0);
        text += QStringLiteral("\npaper\n");
        for (qsizetype k = 0; k < pages; ++k, ++next) {
            const GiftPage &page = topic.pages[next];
            text += u'\n';
            if (!page.title.isEmpty())
                text += QStringLiteral("# ") + page.title + u'\n';
            text += QStringLiteral("page\n") + page.lines.join(u'\n') + u'\n';
        }
    }
    return text;
}

// Counts only kept pages. A topic whose questions were all left out fails the first test, at its
// category line.
void CheckTopicSize(const GiftTopic &topic)
{
    if (topic.pages.size() < kPapersPerTopic)
        throw BankError(topic.where, QStringLiteral("the topic \"%1\" has %2 question(s) that can "
                                                    "be marked; it needs at least five, one for "
                                                    "each of its papers")
                                         .arg(topic.name)
                                         .arg(topic.pages.size()));
    if (topic.pages.size() > kPapersPerTopic * kMaxSlotsPerPaper)
        throw BankError(topic.where, QStringLiteral("the topic \"%1\" has %2 questions; its five "
                                                    "papers hold at most %3")
                                         .arg(topic.name)
                                         .arg(topic.pages.size())
                                         .arg(kPapersPerTopic * kMaxSlotsPerPaper));
}

// Only the last part of the category path names the topic: "$CATEGORY:
// $course$/top/Algebra/Linear" gives "Linear".
QString CategoryName(const QString &line, const SourceLine &where)
{
    const QString path = RestoreEscapes(line.trimmed().mid(QLatin1String("$CATEGORY:").size()));
    const QString name = path.section(u'/', -1).simplified();
    if (name.isEmpty())
        throw BankError(where, QStringLiteral("the category has no name"));
    CheckField(name, QStringLiteral("A topic's name"), where);
    return name;
}

bool IsCategory(const Block &block)
{
    return block.lines.first().trimmed().startsWith(QLatin1String("$CATEGORY:"));
}

// A category line starts (or goes back to) a topic; a question joins the
// topic of the category before it.
void readBlock(Block block, QList<GiftTopic> &topics, QuestionReader &reader,
               const QString &heading, const QString &fileName)
{
    // A category line may share its block with a question, so it is taken off before the rest is
    // read.
    if (IsCategory(block)) {
        const SourceLine where{fileName, block.lineNumbers.first()};
        const QString name = CategoryName(block.lines.first(), where);
        const auto same = std::find_if(topics.begin(), topics.end(),
                                       [&](const GiftTopic &t) { return t.name == name; });
        if (same == topics.end())
            topics << GiftTopic{name, where, 0, {}};
        else // the category again: its questions join the topic
            topics.move(same - topics.begin(), topics.size() - 1);
        block.lines.removeFirst();
        block.lineNumbers.removeFirst();
        if (block.lines.isEmpty())
            return;
    }
    // The topic takes the subject's heading for its name and the first question's line as its
    // place.
    if (topics.isEmpty()) // questions before any category: a topic named after the subject
        topics << GiftTopic{heading, {fileName, block.lineNumbers.first()}, 0, {}};
    // Counted before reading, so a left-out question or one with a fault still keeps its topic
    // from being dropped as empty.
    ++topics.last().questions;
    if (std::optional<GiftPage> page = reader.read(block))
        topics.last().pages << *page;
}

void FinishConversion(GiftConversion &conversion, const QList<GiftTopic> &topics,
                      const QString &fileName);

BankResult<GiftConversion> Conversion(const QString &text, const QString &fileName,
                                      const QString &heading)
{
    GiftConversion conversion;
    conversion.heading = heading.simplified();
    if (conversion.heading.isEmpty())
        throw BankError({fileName, 0}, QStringLiteral("the subject needs a name"));
    CheckField(conversion.heading, QStringLiteral("The subject's name"), {fileName, 0});

    QString source = text;
    // A byte-order mark at the start would otherwise become part of the first block's text.
    if (source.startsWith(QChar(0xFEFF)))
        source.remove(0, 1);
    QList<GiftTopic> topics;
    QuestionReader reader(fileName, &conversion.warnings, &conversion.changes);
    // Every question is read: one with a fault in its syntax is left out,
    // named by its line, and the others are still converted. Everything
    // told about the file is kept in the file's order, to be shown whole
    // should the file be refused. A category line with a fault refuses the
    // file: its questions would join the wrong topic.
    QStringList told;
    std::optional<BankFault> refusal;
    for (Block block : Blocks(source)) {
        // The list sizes are noted before each block, so told receives only what this block added,
        // in file order.
        const qsizetype warned = conversion.warnings.size();
        const qsizetype changed = conversion.changes.size();
        try {
            readBlock(block, topics, reader, conversion.heading, fileName);
            told << conversion.changes.mid(changed) << conversion.warnings.mid(warned);
        } catch (const BankError &error) {
            told << conversion.changes.mid(changed) << conversion.warnings.mid(warned);
            // Only the first category fault is kept to refuse the file. Reading goes on, so every
            // later fault is still told.
            if (IsCategory(block)) {
                if (!refusal)
                    refusal = error.fault();
                told << error.fault().text();
            } else {
                conversion.faults << error.fault().text() + QStringLiteral("; left out");
                told << conversion.faults.last();
            }
        }
    }
    // The refusal is thrown again, so it takes the same path as FinishConversion's faults. A
    // category fault is already in told and is not added twice.
    try {
        if (refusal)
            throw BankError(refusal->where, refusal->reason);
        FinishConversion(conversion, topics, fileName);
    } catch (const BankError &error) {
        BankFault fault = error.fault();
        if (!told.contains(fault.text()))
            told << fault.text();
        fault.told = told;
        return fault;
    }
    return conversion;
}

// The topic files of the topics read, or the fault that refuses the file.
void FinishConversion(GiftConversion &conversion, const QList<GiftTopic> &topics,
                      const QString &fileName)
{
    // A topic with no questions is skipped unchecked; any other topic must pass CheckTopicSize or
    // the whole file is refused.
    QList<GiftTopic> kept;
    for (const GiftTopic &topic : std::as_const(topics)) {
        if (topic.questions == 0) // a category that only holds others
            continue;
        CheckTopicSize(topic);
        kept << topic;
    }
    // Reached when every topic was skipped, for example a file with only category lines.
    if (kept.isEmpty())
        throw BankError({fileName, 1}, QStringLiteral("the file has no question that can be "
                                                      "marked on a practice paper"));
    // The topic files come out in the order the categories first appear.
    std::sort(kept.begin(), kept.end(),
              [](const GiftTopic &a, const GiftTopic &b) { return a.where.line < b.where.line; });
    // Tested after sorting, so the fault names the first category, in file order, beyond the
    // limit.
    if (kept.size() > kMaxTopics)
        throw BankError(kept[kMaxTopics].where, QStringLiteral("a subject has at most %1 topics; "
                                                               "this is the %2th category")
                                                    .arg(kMaxTopics)
                                                    .arg(kMaxTopics + 1));
    for (const GiftTopic &topic : std::as_const(kept)) {
        conversion.topicFiles << TopicFile(topic, fileName);
        // Told here, at its category, rather than by the reader of the topic
        // file, which the teacher never sees.
        if (conversion.topicFiles.last().toUtf8().size() > kMaxSourceFileBytes)
            throw BankError(topic.where, QStringLiteral("the topic \"%1\" is too long for one "
                                                        "topic (more than %2 KB); share its "
                                                        "questions out between two categories")
                                             .arg(topic.name)
                                             .arg(kMaxSourceFileBytes / 1024));
    }
}

// Refuses a non-empty folder without subject.txt, but replaces an existing bank. Its old topic
// files are removed first, so a shorter conversion leaves none behind.
std::monostate WriteFolder(const GiftConversion &conversion, const QString &folder)
{
    QDir dir(folder);
    if (dir.exists() && !dir.isEmpty() && !dir.exists(QStringLiteral("subject.txt")))
        throw BankError({folder, 0}, QStringLiteral("the folder is not empty and holds no bank; "
                                                    "choose another"));
    if (!QDir().mkpath(folder))
        throw BankError({folder, 0}, QStringLiteral("the folder cannot be made"));
    for (const QString &old : dir.entryList({QStringLiteral("topic*.txt")}, QDir::Files))
        dir.remove(old);
    auto write = [&](const QString &name, const QString &text) {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves the earlier file in place.
        QSaveFile file(dir.filePath(name));
        const QByteArray bytes = text.toUtf8();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw BankError({file.fileName(), 0}, QStringLiteral("cannot be written"));
    };
    write(QStringLiteral("subject.txt"), conversion.subjectFile());
    for (qsizetype k = 0; k < conversion.topicFiles.size(); ++k)
        write(QStringLiteral("topic%1.txt").arg(k + 1), conversion.topicFiles[k]);
    // The empty value lets Caught be handed this function's result.
    return {};
}

} // namespace

// QString::arg fills the lowest placeholder first, so the heading goes to %1, kFirstTeacherPage to
// %2 and kTeacherSubject to %3.
QString GiftConversion::subjectFile() const
{
    return QStringLiteral("# Made by quillmark-bank gift.\nsubject %3\nheading %1\nfirst page %2\n")
        .arg(heading)
        .arg(kFirstTeacherPage)
        .arg(kTeacherSubject);
}

BankResult<GiftConversion> ConvertGift(const QString &text, const QString &fileName,
                                       const QString &heading)
{
    // A fault in the file as a whole unwinds from the checks; faults in its
    // questions are gathered and returned with everything told.
    try {
        return Conversion(text, fileName, heading);
    } catch (const BankError &error) {
        return error.fault();
    }
}

// Looks only at the first category line and returns the text after "Default for " in the first
// part that has it. "$CATEGORY: $course$/top/Default for Physics 9/Forces" gives "Physics 9";
// otherwise the result is empty.
QString GiftCourseName(const QString &text)
{
    // Escapes are hidden first, so an escaped "/" does not split a part.
    for (const QString &line : SourceLines(HideEscapes(text))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(QLatin1String("$CATEGORY:")))
            continue;
        const QString prefix = QStringLiteral("Default for ");
        for (const QString &part : trimmed.mid(QLatin1String("$CATEGORY:").size()).split(u'/')) {
            const QString name = RestoreEscapes(part).simplified();
            if (name.startsWith(prefix) && name.size() > prefix.size())
                return name.mid(prefix.size());
        }
        return {};
    }
    return {};
}

// A file over kMaxGiftFileBytes is refused before it is converted. Without a heading, the name
// comes from the file: "physics.quiz.txt" gives "physics.quiz".
BankResult<GiftConversion> ConvertGiftFile(const QString &path, const QString &heading)
{
    QString text;
    try {
        text = ReadSourceText(path, kMaxGiftFileBytes,
                              QStringLiteral("is larger than %1 MB, more than a subject of ten "
                                             "topics needs; is it the right file?")
                                  .arg(kMaxGiftFileBytes / (1024 * 1024)));
    } catch (const BankError &error) {
        return error.fault();
    }
    return ConvertGift(text, path,
                       heading.isEmpty() ? QFileInfo(path).completeBaseName() : heading);
}

// WriteFolder reports every failure by throwing BankError; Caught is given it as a callable.
BankStatus WriteBankFolder(const GiftConversion &conversion, const QString &folder)
{
    return Caught([&] { return WriteFolder(conversion, folder); });
}

} // namespace quillmark::bank
