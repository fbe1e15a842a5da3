/*
 * Parses the product configuration, a list of keyed records, into a ProductConfiguration, and
 * answers paper numbering questions for it. ReadProductConfiguration takes the lines from a file
 * on disk and LoadProductConfiguration takes them from the built-in resource. Both hand the lines,
 * with the name to quote in errors, to one parser. The parser reads the product's name, code and
 * web address. Then, for each subject place whose heading record is not empty, it reads the topic
 * count, paper count and topic names, and stops at the first error. The numbering helpers rest on
 * five papers per topic, so a topic's papers run in consecutive blocks of five.
 */
#include "data/product_configuration.h"

#include "data/keyed_record_file.h"
#include "data/resources.h"

namespace quillmark {

namespace {

// Heading keys of subject places 1 to 3, indexed by place minus one; the other records of a place
// carry the place number as a suffix instead.
const std::array<QString, kMaxSubjects> kHeadingKeys = {
    QStringLiteral("LAH"), QStringLiteral("LBH"), QStringLiteral("LCH")};

// The lines of a configuration and what its errors call them: the file on
// disk, or the built-in data they were read from in place.
struct ConfigurationText {
    // Both members are references, not copies, so the lines and the source name must outlive the
    // parse they are passed to.
    const QStringList &lines;
    const QString &source;
};

// A count record of a subject, which must be a whole number in [1, limit].
Result<int> ReadCount(const ConfigurationText &text, const QString &key, const QString &what,
                      int limit)
{
    // The value is trimmed before conversion, so " 12 " reads as 12; an empty or missing value
    // fails toInt and is reported just like zero or a count above limit.
    const QString value = RecordValueIn(text.lines, key);
    bool isNumber = false;
    const int count = value.trimmed().toInt(&isNumber);
    if (!isNumber || count < 1 || count > limit)
        return DataError::badData(text.source, key,
                                  QStringLiteral("The product configuration gives \"%1\" as the "
                                                 "number of %2 (record %3); it must be a whole "
                                                 "number from 1 to %4.")
                                      .arg(value, what, key)
                                      .arg(limit));
    return count;
}

Result<Subject> ReadSubject(const ConfigurationText &text, int s, const QString &heading)
{
    Subject subject;
    subject.heading = heading;
    // For place 2 the records read are TT2 for topics, TP2 for papers and TN2 for topic names.
    const QString digit = QString::number(s);
    Result<int> topics = ReadCount(text, QStringLiteral("TT") + digit,
                                   QStringLiteral("topics of %1").arg(heading), kMaxTopics);
    if (!topics)
        return topics.error();
    Result<int> papers = ReadCount(text, QStringLiteral("TP") + digit,
                                   QStringLiteral("papers of %1").arg(heading), kMaxPapers);
    if (!papers)
        return papers.error();
    // Asks for as many topic name fields as the topic count just read; the subject is filled only
    // after all three reads succeed, so a failure returns nothing partly built.
    Result<QStringList> names =
        ShortRecordFieldsIn(text.lines, QStringLiteral("TN") + digit, topics.value(), text.source);
    if (!names)
        return names.error();
    subject.topicCount = topics.value();
    subject.paperCount = papers.value();
    subject.topicNames = names.value();
    return subject;
}

// The one parser of a configuration, wherever its lines came from. The
// subject records of a subject without a heading are never looked at.
Result<ProductConfiguration> ParseProductConfiguration(const ConfigurationText &text)
{
    ProductConfiguration configuration;
    // Name and code are kept exactly as read; only the web address is trimmed.
    configuration.productName = RecordValueIn(text.lines, QStringLiteral("NME"));
    configuration.productCode = RecordValueIn(text.lines, QStringLiteral("COD"));
    configuration.webAddress = RecordValueIn(text.lines, QStringLiteral("WEB")).trimmed();
    for (int s = 1; s <= kMaxSubjects; ++s) {
        const QString heading = RecordValueIn(text.lines, kHeadingKeys[std::size_t(s - 1)]);
        // An empty heading leaves the place at its default Subject, whose exists() is false.
        if (heading.isEmpty())
            continue;
        Result<Subject> subject = ReadSubject(text, s, heading);
        // The first failing subject ends the parse, and later places are not read.
        if (!subject)
            return subject.error();
        configuration.subject(s) = subject.value();
    }
    return configuration;
}

} // namespace

QList<int> ProductConfiguration::existingSubjects() const
{
    QList<int> numbers;
    // Walks the places in order, so the list is ascending: [1, 3] when place 2 has no heading.
    for (int s = 1; s <= kMaxSubjects; ++s) {
        if (subject(s).exists())
            numbers << s;
    }
    return numbers;
}

Result<ProductConfiguration> ReadProductConfiguration(const QString &path)
{
    Result<QStringList> lines = ReadRecordFileLines(path);
    if (!lines)
        return lines.error();
    return ParseProductConfiguration({lines.value(), path});
}

Result<ProductConfiguration> LoadProductConfiguration()
{
    Result<QByteArray> bytes = ReadResource(kConfigurationResource, {});
    if (!bytes)
        return bytes.error();
    const QStringList lines = SplitRecordLines(bytes.value());
    return ParseProductConfiguration({lines, ResourceName(kConfigurationResource, {})});
}

int TopicFirstPaper(int topic)
{
    // Topic 3 gives 5 × 2 + 1 = 11.
    return kPapersPerTopic * (topic - 1) + 1;
}

std::optional<int> TopicStartingAt(int paperIndex)
{
    // Only indexes 1, 6, 11, ... start a topic: index 12 gives 11 % 5 = 1, so nullopt.
    if (paperIndex < 1 || (paperIndex - 1) % kPapersPerTopic != 0)
        return std::nullopt;
    const int topic = (paperIndex - 1) / kPapersPerTopic + 1;
    // Index 51 would be topic 11, past the ten topics a subject may have, so it too gives nullopt.
    return topic <= kMaxTopics ? std::optional<int>(topic) : std::nullopt;
}

QString PaperId(int paperIndex)
{
    // Index 7 gives "107".
    return QString::number(kPaperNumberBase + paperIndex);
}

QString PaperName(const Subject &subject, int paperIndex)
{
    // For index 7 the topic position is 6 / 5 = 1, the second name, and the paper within it is 6 %
    // 5 + 1 = 2; QStringList::value gives an empty name for a position past the list.
    const int topic = (paperIndex - 1) / kPapersPerTopic;
    return QStringLiteral("%1, paper %2")
        .arg(subject.topicNames.value(topic))
        .arg((paperIndex - 1) % kPapersPerTopic + 1);
}

} // namespace quillmark
