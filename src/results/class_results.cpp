/*
 * Builds a class-wide table of results, one row per paper, from each pupil's marks files, and
 * writes it as CSV. ReadClassResults goes through pupils, then the configuration's subjects, then
 * papers. It turns stored scores and times into one stored form. Files it cannot read are noted by
 * sentence rather than failing the whole read. ClassResultsCsv serialises the rows, and
 * ExportClassResults chains the two and writes the file atomically.
 */
#include "results/class_results.h"

#include "data/file_io.h"
#include "results/dates_and_times.h"
#include "results/percentages.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "results/result_store.h"
#include "results/teacher_quiz_results.h"

#include <QFileInfo>
#include <QLocale>

namespace quillmark {

namespace {

// The header row. Its order must match the fields ClassResultsCsv writes for each row.
const QStringList kColumns = {QStringLiteral("Pupil"),           QStringLiteral("Subject"),
                              QStringLiteral("Topic"),           QStringLiteral("Paper"),
                              QStringLiteral("First attempt %"), QStringLiteral("Second attempt %"),
                              QStringLiteral("Time taken"),      QStringLiteral("Date marked")};

// A stored percentage in the stored form, whatever the locale that wrote it.
QString Percentage(const QString &stored)
{
    if (stored.trimmed().isEmpty())
        return {};
    // The C locale is tried first, so "66.7" reads the same everywhere. Only if that fails is the
    // current locale tried, so an older "66,7" still reads. Either way the value is written back
    // with a point. Text that reads as neither is passed through trimmed.
    const std::optional<double> value = ReadPercentage(stored, QLocale::c());
    const std::optional<double> local = value ? value : ReadPercentage(stored);
    return local ? StoredPercentageText(*local) : stored.trimmed();
}

QString TimeTaken(const QString &stored)
{
    // An older "0:5:3" reads as 303000 ms and comes out as "0:05:03".
    const std::optional<qint64> ms = ReadTimeTaken(stored);
    return ms ? TimeTakenText(*ms) : stored.trimmed();
}

QString CsvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    // Embedded quotes are doubled, so He said "hi" becomes "He said ""hi""".
    return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QByteArray CsvLine(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &field : fields)
        quoted << CsvField(field);
    return quoted.join(u',').toUtf8() + "\r\n";
}

} // namespace

Result<ClassResults> ReadClassResults(const QString &dataFolder,
                                      const ProductConfiguration &configuration)
{
    // Failing to settle the pupil list fails the whole read, and no partial table is returned.
    const Result<QList<Pupil>> pupils = SettlePupils(dataFolder, FirstPupilName());
    if (!pupils)
        return pupils.error();
    ClassResults results;
    results.pupils = int(pupils->size());
    for (const Pupil &pupil : pupils.value()) {
        const QString folder = PupilFolder(dataFolder, pupil.id);
        for (int s : configuration.existingSubjects()) {
            const Subject &subject = configuration.subject(s);
            // A subject with a quiz name is skipped for a pupil whose results do not follow the
            // quiz shown now.
            if (!subject.quizName.isEmpty() && !ResultsFollowShownQuiz(folder, configuration))
                continue;
            const QString marksPath =
                ResultFilePath(folder, ResultFileKind::Marks, s, configuration.productCode);
            if (!QFileInfo::exists(marksPath))
                continue; // not started
            // The six lists are used by index: 0 and 1 are the first and second scores, 2 the time
            // and 3 the date. Indices 4 and 5 say whether the first and second attempts are on
            // record.
            const Result<std::array<QStringList, 6>> marks =
                ReadMarkLists(marksPath, subject.paperCount);
            if (!marks) {
                results.notRead << QStringLiteral("%1's %2 results could not be read.")
                                       .arg(pupil.name, subject.heading);
                continue;
            }
            // Paper numbers run across the subject. Paper kPapersPerTopic + 1 becomes topic index
            // 1, paper 1. The value() calls give empty text for short lists or missing topic
            // names.
            for (int i = 1; i <= subject.paperCount; ++i) {
                PaperResultRow row;
                row.pupil = pupil.name;
                row.subject = subject.heading;
                row.topic = subject.topicNames.value((i - 1) / kPapersPerTopic);
                row.paper = (i - 1) % kPapersPerTopic + 1;
                const auto field = [&](std::size_t k) { return marks.value()[k].value(i - 1); };
                if (MarkedOnRecord(field(4))) {
                    row.firstScore = Percentage(field(0));
                    row.timeTaken = TimeTaken(field(2));
                    row.date = field(3).trimmed();
                }
                if (MarkedOnRecord(field(5)))
                    row.secondScore = Percentage(field(1));
                results.rows << row;
            }
        }
    }
    return results;
}

QByteArray ClassResultsCsv(const QList<PaperResultRow> &rows)
{
    // The UTF-8 byte-order mark lets a spreadsheet detect the encoding when the file is opened
    // directly.
    QByteArray csv = "\xEF\xBB\xBF" + CsvLine(kColumns);
    for (const PaperResultRow &row : rows)
        csv += CsvLine({row.pupil, row.subject, row.topic, QString::number(row.paper),
                        row.firstScore, row.secondScore, row.timeTaken, row.date});
    return csv;
}

Result<ClassResults> ExportClassResults(const QString &dataFolder,
                                        const ProductConfiguration &configuration,
                                        const QString &path)
{
    // Read errors return before anything is written. On success the results are returned too, so
    // the caller can report notRead and the pupil count.
    Result<ClassResults> results = ReadClassResults(dataFolder, configuration);
    if (!results)
        return results;
    if (const Status written = WriteFileAtomically(path, ClassResultsCsv(results->rows)); !written)
        return written.error();
    return results;
}

} // namespace quillmark
