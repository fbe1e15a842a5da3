/*
 * Turns a bank into numbered resources and writes them out. BankResources puts the configuration
 * under 30000 and merges in each subject's tables, templates and question pages from
 * SubjectResources. WriteResources then writes that map into a folder with a bank.qrc listing
 * every number. BankStats summarises the same bank as text. Paper keys count from 101 in topic
 * order, then paper order, in every place that needs them, so tables, templates and stats agree.
 */
#include "bank/bank_output.h"

#include "bank/bank_pages.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>

namespace quillmark::bank {

namespace {

const QByteArray kCrLf = "\r\n";
const QByteArray kDots = "...";
const char *const kHeadingKeys[] = {"LAH", "LBH", "LCH"};

// A record is "#key#" followed by ">field" for each field: Record("NME", {"Maths"}) gives
// "#NME#>Maths". It is converted to Latin-1, so text outside Latin-1 does not come through
// unchanged.
QByteArray Record(const QString &key, const QStringList &fields)
{
    QString line = QLatin1Char('#') + key + QLatin1Char('#');
    for (const QString &field : fields)
        line += QLatin1Char('>') + field;
    return line.toLatin1();
}

// A delivered data file: a "..." line, the records, and a last "..." line
// without CR LF.
QByteArray DottedFile(const QList<QByteArray> &records)
{
    // Every record ends in CR LF, but the closing "..." does not.
    QByteArray file = kDots + kCrLf;
    for (const QByteArray &record : records)
        file += record + kCrLf;
    return file + kDots;
}

QByteArray Configuration(const Bank &bank)
{
    QList<QByteArray> records{Record("NME", {bank.productName}), Record("COD", {bank.productCode})};
    if (!bank.webAddress.isEmpty())
        records << Record("WEB", {bank.webAddress});
    // The heading key is picked by subject number minus one: subject 2 gets "LBH". Only numbers 1
    // to 3 have a key.
    for (const Subject &subject : bank.subjects)
        records << Record(kHeadingKeys[subject.number - 1], {subject.heading});
    // A line of 31 dashes, not a record, parts the headings from the per-subject counts.
    records << QByteArray(31, '-');
    for (const Subject &subject : bank.subjects) {
        const QString digit = QString::number(subject.number);
        QStringList names;
        for (const Topic &topic : subject.topics)
            names << topic.name;
        // The keys end in the subject's digit: subject 1 with 3 topics and 12 papers gives
        // "#TT1#>3" and "#TP1#>12", then "#TN1#" with one field per topic name.
        records << Record("TT" + digit, {QString::number(subject.topics.size())})
                << Record("TP" + digit, {QString::number(subject.paperCount())})
                << Record("TN" + digit, names);
    }
    return DottedFile(records);
}

// The four content tables of a subject: paper list, expected answers, answer
// types and marks.
QList<QByteArray> ContentTables(const Subject &subject)
{
    QList<QByteArray> paperList, answers, types, marks;
    // Keys follow subject.papers(), which lists papers by topic and then by paper. ResultTemplates
    // and BankStats number them the same way, so a paper's key matches across files.
    int paperKey = 101;
    for (const Paper *paper : subject.papers()) {
        QStringList ids;
        for (const Page &page : paper->pages) {
            const QString id = QString::number(page.questionId);
            ids << id;
            QStringList expected, typeLetters, markTexts;
            for (const Answer &answer : page.answers) {
                expected << answer.expected;
                typeLetters << answer.type;
                markTexts << QString::number(answer.marks);
            }
            // Each page adds one record, keyed by its question id, to each of the three answer
            // tables. Each record has one field per answer in page order, so the tables line up
            // answer for answer.
            answers << Record(id, expected);
            types << Record(id, typeLetters);
            marks << Record(id, markTexts);
        }
        paperList << Record(QString::number(paperKey++), ids);
    }
    return {DottedFile(paperList), DottedFile(answers), DottedFile(types), DottedFile(marks)};
}

// The six result-file templates: marks, first, second, fresults, sresults,
// trend, every record in its unmarked state.
QList<QByteArray> ResultTemplates(const Subject &subject)
{
    const int papers = subject.paperCount();
    // One empty field per paper: with three papers, Record("FSE", empty) gives "#FSE#>>>".
    const QStringList empty(papers);
    const QStringList zeros(papers, QStringLiteral("0"));
    const QByteArray marks =
        DottedFile({Record("FSE", empty), Record("SSE", empty), Record("LTM", empty),
                    Record("CDD", empty), Record("FST", zeros), Record("SST", zeros)});
    QList<QByteArray> perPaper;
    int paperKey = 101;
    for (const Paper *paper : subject.papers())
        perPaper << Record(QString::number(paperKey++), QStringList(paper->slotCount()));
    const QByteArray slotRecords = DottedFile(perPaper);
    // The four slot templates are the same bytes. The trend template is only its key and CR LF,
    // without the "..." lines.
    return {marks, slotRecords, slotRecords, slotRecords, slotRecords, "#TRD#" + kCrLf};
}

} // namespace

QMap<int, Resource> SubjectResources(const Subject &subject)
{
    QMap<int, Resource> resources;
    const QList<QByteArray> tables = ContentTables(subject);
    // Content tables take 30000 + 10 × subject + 2 onward: subject 1 gets 30012 to 30015.
    for (int k = 0; k < tables.size(); ++k)
        resources.insert(30000 + 10 * subject.number + 2 + k, {tables[k], "txt"});
    const QList<QByteArray> templates = ResultTemplates(subject);
    // Templates take 30100 + 10 × subject + 1 onward: subject 1 gets 30111 to 30116.
    for (int k = 0; k < templates.size(); ++k)
        resources.insert(30100 + 10 * subject.number + 1 + k, {templates[k], "txt"});
    for (const Paper *paper : subject.papers()) {
        for (const Page &page : paper->pages)
            resources.insert(page.questionId, {PageArchive(page), "mht"});
    }
    return resources;
}

QMap<int, Resource> BankResources(const Bank &bank)
{
    QMap<int, Resource> resources;
    resources.insert(30000, {Configuration(bank), "txt"});
    for (const Subject &subject : bank.subjects)
        resources.insert(SubjectResources(subject));
    return resources;
}

BankStatus WriteResources(const QMap<int, Resource> &resources, const QString &folder)
{
    QDir dir(folder);
    // Only a folder the builder made before is emptied: one that holds its
    // bank.qrc, or none at all.
    if (dir.exists() && !dir.isEmpty() && !dir.exists(QStringLiteral("bank.qrc")))
        return BankFault{{folder, 0},
                         QStringLiteral("the output folder is not empty and was not "
                                        "made by the builder; choose another"),
                         {}};
    // A folder that is empty or holds a bank.qrc is removed whole, so no file from an earlier
    // build stays among the new ones.
    if (dir.exists() && !dir.removeRecursively())
        return BankFault{{folder, 0}, QStringLiteral("the output folder cannot be emptied"), {}};
    // mkpath also makes any missing parent folders.
    if (!QDir().mkpath(folder))
        return BankFault{{folder, 0}, QStringLiteral("the output folder cannot be made"), {}};
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/custom\">\n";
    // QMap iterates in ascending key order, so files are written and listed in bank.qrc by number.
    for (auto it = resources.cbegin(); it != resources.cend(); ++it) {
        const QString name = QStringLiteral("%1.%2").arg(it.key()).arg(it->extension);
        QFile file(dir.filePath(name));
        // A short write fails just as a failed open does. The files written before it stay in the
        // folder.
        if (!file.open(QIODevice::WriteOnly) || file.write(it->bytes) != it->bytes.size())
            return BankFault{{file.fileName(), 0}, QStringLiteral("cannot be written"), {}};
        // The alias is the bare number, so a file is reached as ":/custom/<number>" while the file
        // on disk keeps its extension.
        qrc += "    <file alias=\"" + QByteArray::number(it.key()) + "\">" + name.toLatin1() +
               "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    QFile qrcFile(dir.filePath("bank.qrc"));
    // bank.qrc is written last, only once every resource file has been written.
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc) != qrc.size())
        return BankFault{{qrcFile.fileName(), 0}, QStringLiteral("cannot be written"), {}};
    return std::monostate{};
}

QString BankStats(const Bank &bank)
{
    QString text;
    QTextStream out(&text);
    for (const Subject &subject : bank.subjects) {
        // Each map counts how often a value occurs, keyed by that value, and prints in ascending
        // key order.
        QMap<QString, int> types;
        QMap<int, int> marks;
        QMap<int, int> slotsPerPage;
        QMap<int, int> slotsPerPaper;
        int pages = 0;
        for (const Paper *paper : subject.papers()) {
            pages += int(paper->pages.size());
            ++slotsPerPaper[paper->slotCount()];
            for (const Page &page : paper->pages) {
                ++slotsPerPage[int(page.answers.size())];
                for (const Answer &answer : page.answers) {
                    ++types[answer.type];
                    ++marks[answer.marks];
                }
            }
        }
        // The range printed runs from the first page's id over the page count: first id 1001 with
        // 40 pages prints "1001 to 1040". first() needs at least one topic, paper and page in each
        // subject.
        const int firstId = subject.topics.first().papers.first().pages.first().questionId;
        out << "Subject " << subject.number << ": " << subject.heading << "\n";
        out << "  topics " << subject.topics.size() << ", papers " << subject.paperCount()
            << ", pages " << pages << " (" << firstId << " to " << firstId + pages - 1 << ")\n";
        out << "  answers per paper:";
        for (auto it = slotsPerPaper.cbegin(); it != slotsPerPaper.cend(); ++it)
            out << " " << it.key() << " (" << it.value() << " papers)";
        out << "\n  answers per page:";
        for (auto it = slotsPerPage.cbegin(); it != slotsPerPage.cend(); ++it)
            out << " " << it.key() << " (" << it.value() << " pages)";
        out << "\n  answer types:";
        for (auto it = types.cbegin(); it != types.cend(); ++it)
            out << " " << it.key() << " " << it.value();
        out << "\n  marks per answer:";
        for (auto it = marks.cbegin(); it != marks.cend(); ++it)
            out << " " << it.key() << " (" << it.value() << " answers)";
        out << "\n";
        // Counted again from 101 in topic, then paper, order, matching the paper-list and
        // slot-template keys.
        int paperKey = 101;
        for (const Topic &topic : subject.topics) {
            for (const Paper &paper : topic.papers)
                out << "  paper " << paperKey++ << "  " << topic.name << ": pages "
                    << paper.pages.size() << ", answers " << paper.slotCount() << ", marks "
                    << paper.totalMarks() << "\n";
        }
    }
    return text;
}

} // namespace quillmark::bank
