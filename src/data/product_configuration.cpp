#include "data/product_configuration.h"

#include "data/keyed_record_file.h"
#include "data/resources.h"
#include "data/working_folder.h"

#include <QFile>

namespace quillmark {

namespace {

const QString kConfigurationFile = QStringLiteral("temptext30000.txt");
const std::array<QString, kMaxSubjects> kHeadingKeys = {
    QStringLiteral("LAH"), QStringLiteral("LBH"), QStringLiteral("LCH")};

// A count record of a subject, which must be a whole number in [1, limit].
Result<int> ReadCount(const QString &path, const QString &key, const QString &what, int limit)
{
    Result<QString> text = ReadRecordValue(path, key);
    if (!text)
        return text.error();
    bool isNumber = false;
    const int count = text->trimmed().toInt(&isNumber);
    if (!isNumber || count < 1 || count > limit)
        return DataError::badData(path, key,
                                  QStringLiteral("The product configuration gives \"%1\" as the "
                                                 "number of %2 (record %3); it must be a whole "
                                                 "number from 1 to %4.")
                                      .arg(text.value(), what, key)
                                      .arg(limit));
    return count;
}

Result<Subject> ReadSubject(const QString &path, int s, const QString &heading)
{
    Subject subject;
    subject.heading = heading;
    const QString digit = QString::number(s);
    Result<int> topics = ReadCount(path, QStringLiteral("TT") + digit,
                                   QStringLiteral("topics of %1").arg(heading), kMaxTopics);
    if (!topics)
        return topics.error();
    Result<int> papers = ReadCount(path, QStringLiteral("TP") + digit,
                                   QStringLiteral("papers of %1").arg(heading), kMaxPapers);
    if (!papers)
        return papers.error();
    Result<QStringList> names = ReadFields10(path, QStringLiteral("TN") + digit, topics.value());
    if (!names)
        return names.error();
    subject.topicCount = topics.value();
    subject.paperCount = papers.value();
    subject.topicNames = names.value();
    return subject;
}

} // namespace

QList<int> ProductConfiguration::existingSubjects() const
{
    QList<int> numbers;
    for (int s = 1; s <= kMaxSubjects; ++s) {
        if (subject(s).exists())
            numbers << s;
    }
    return numbers;
}

Result<ProductConfiguration> ReadProductConfiguration(const QString &path)
{
    ProductConfiguration configuration;
    Result<QString> name = ReadRecordValue(path, QStringLiteral("NME"));
    if (!name)
        return name.error();
    Result<QString> code = ReadRecordValue(path, QStringLiteral("COD"));
    if (!code)
        return code.error();
    configuration.productName = name.value();
    configuration.productCode = code.value();
    Result<QString> web = ReadRecordValue(path, QStringLiteral("WEB"));
    if (!web)
        return web.error();
    configuration.webAddress = web->trimmed();

    std::array<QString, kMaxSubjects> headings;
    for (int s = 1; s <= kMaxSubjects; ++s) {
        Result<QString> heading = ReadRecordValue(path, kHeadingKeys[std::size_t(s - 1)]);
        if (!heading)
            return heading.error();
        headings[std::size_t(s - 1)] = heading.value();
    }
    for (int s = 1; s <= kMaxSubjects; ++s) {
        const QString &heading = headings[std::size_t(s - 1)];
        if (heading.isEmpty())
            continue;
        Result<Subject> subject = ReadSubject(path, s, heading);
        if (!subject)
            return subject.error();
        configuration.subject(s) = subject.value();
    }
    return configuration;
}

Result<ProductConfiguration> LoadProductConfiguration(const QString &folder)
{
    const QString path = FileInFolder(folder, OwnWorkingFileName(kConfigurationFile));
    if (Status written = WriteResourceFile(kConfigurationResource, path, FileUse::Working);
        !written)
        return written.error();
    Result<ProductConfiguration> configuration = ReadProductConfiguration(path);
    QFile::remove(path);
    return configuration;
}

int TopicFirstPaper(int topic)
{
    return kPapersPerTopic * (topic - 1) + 1;
}

QString PaperId(int paperIndex)
{
    return QString::number(100 + paperIndex);
}

} // namespace quillmark
