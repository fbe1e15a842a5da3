/*
 * Turns a pupil's SubjectSummary and computed ReportFigures into the ready-made texts of a
 * printable report card. MakeReportCard fills the heading, the five summary lines and the trend,
 * then one CardTopic per topic through TopicOf, with a row for each of the topic's papers.
 * MakeClassReportCards walks the class's pupils, reads each one's summary and figures, and gathers
 * the cards, listing the pupils whose results failed to read. PagesOfBlocks gives the page of each
 * printed block.
 */
#include "report/report_card.h"

#include "data/product_configuration.h"
#include "results/dates_and_times.h"
#include "results/percentages.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "results/teacher_quiz_results.h"

#include <QFileInfo>

namespace quillmark {

namespace {

// A stored percentage in the locale's form with its "%"; anything unreadable
// as it stands, and nothing for a paper not done.
QString ShownScore(const QString &stored, const QLocale &locale)
{
    // A blank score means the paper is not done: its cell stays empty, without a "%".
    if (stored.trimmed().isEmpty())
        return {};
    const std::optional<double> value = ReadPercentage(stored, locale);
    // A value that ReadPercentage cannot read is shown exactly as stored, still followed by "%".
    return (value ? ShownPercentageText(*value, locale) : stored) + u'%';
}

CardTopic TopicOf(const SubjectSummary &summary, const ReportFigures &figures, int t,
                  const QLocale &locale)
{
    // Topics count from 1 here, while figures.rows is indexed from 0.
    const TopicRow &row = figures.rows[std::size_t(t - 1)];
    CardTopic topic{summary.topicNames.value(t - 1),
                    row.firstText,
                    row.secondText,
                    row.firstFraction,
                    row.secondFraction,
                    {}};
    for (int k = 1; k <= kPapersPerTopic; ++k) {
        // The first paper (k = 1) reads index TopicFirstPaper(t) - 1 and each later paper the next
        // one. Entries missing from a list come back empty through QList::value, so they give
        // empty cells.
        const int i = TopicFirstPaper(t) + k - 2;
        topic.papers << CardPaper{QStringLiteral("Paper %1").arg(k),
                                  ShownScore(summary.firstScores.value(i), locale),
                                  ShownTimeTaken(summary.timesTaken.value(i)),
                                  ShownDateText(summary.dates.value(i), locale),
                                  ShownScore(summary.secondScores.value(i), locale)};
    }
    return topic;
}

} // namespace

const QStringList &CardColumnHeadings()
{
    static const QStringList headings{
        QStringLiteral("Paper"), QStringLiteral("1st Attempt score"), QStringLiteral("Time taken"),
        QStringLiteral("Date completed"), QStringLiteral("2nd Attempt score")};
    return headings;
}

ReportCard MakeReportCard(const QString &title, const QString &subject,
                          const SubjectSummary &summary, const ReportFigures &figures,
                          const QDate &printedOn, const QLocale &locale)
{
    ReportCard card;
    card.title = title;
    card.subject = subject;
    card.printedOn =
        QStringLiteral("Printed on %1").arg(locale.toString(printedOn, QLocale::LongFormat));
    // Captions and values line up by index, five of each, as on the on-screen report.
    const std::array<QString, 5> values = SummaryValues(figures);
    for (std::size_t i = 0; i < values.size(); ++i)
        card.summary.append({SummaryCaptions()[i], values[i]});
    card.trend = figures.TrendValues;
    card.trendDays = figures.TrendDays;
    card.trendInWords = TrendInWords(figures.TrendValues, locale);
    // Capped at kMaxTopics, the size of figures.rows, so that TopicOf's row index stays in range.
    for (int t = 1; t <= std::min(summary.topicCount, kMaxTopics); ++t)
        card.topics << TopicOf(summary, figures, t, locale);
    return card;
}

Result<ClassCards> MakeClassReportCards(const QString &dataFolder,
                                        const ProductConfiguration &configuration, int subject,
                                        const QDate &printedOn, const QLocale &locale)
{
    const Result<QList<Pupil>> pupils = SettlePupils(dataFolder, FirstPupilName());
    // If the class list cannot be settled, no cards are made and the error is returned.
    if (!pupils)
        return pupils.error();
    const QString &code = configuration.productCode;
    const QString heading = configuration.subject(subject).heading;
    ClassCards made;
    for (const Pupil &pupil : pupils.value()) {
        const QString folder = PupilFolder(dataFolder, pupil.id);
        // A pupil with no marks file gets no card and no line in notRead. For the teacher's
        // subject with a named quiz, the same is true when the results do not follow the quiz now
        // shown.
        if (!QFileInfo::exists(ResultFilePath(folder, ResultFileKind::Marks, subject, code)) ||
            (subject == kTeacherSubject && !configuration.subject(subject).quizName.isEmpty() &&
             !ResultsFollowShownQuiz(folder, configuration)))
            continue;
        const Result<SubjectSummary> summary =
            ReadSubjectSummary(folder, configuration, subject, code, SubjectSummary{});
        // A failed summary is carried into figures, so one check below covers both reads.
        const Result<ReportFigures> figures =
            summary ? LoadReport(folder, summary.value(), subject, code, locale)
                    : Result<ReportFigures>(summary.error());
        if (!figures) {
            made.notRead
                << QStringLiteral("%1's %2 results could not be read.").arg(pupil.name, heading);
            continue;
        }
        ReportCard card = MakeReportCard(configuration.productName, heading, summary.value(),
                                         figures.value(), printedOn, locale);
        card.pupil = pupil.name;
        made.cards << card;
    }
    return made;
}

QList<int> PagesOfBlocks(const QList<double> &heights, double pageHeight)
{
    QList<int> pages;
    int page = 0;
    double used = 0;
    for (double height : heights) {
        // Checking used > 0 lets a block taller than a page start a page of its own. For example,
        // heights 30, 50, 40 and 150, 20 on pages of 100 go to pages 0, 0, 1 and 2, 3.
        if (used > 0 && used + height > pageHeight) {
            ++page;
            used = 0;
        }
        pages << page;
        used += height;
    }
    return pages;
}

} // namespace quillmark
