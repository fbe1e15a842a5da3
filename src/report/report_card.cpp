#include "report/report_card.h"

#include "data/product_configuration.h"
#include "results/dates_and_times.h"
#include "results/percentages.h"

namespace quillmark {

namespace {

// A stored percentage in the locale's form with its "%"; anything unreadable
// as it stands, and nothing for a paper not done.
QString ShownScore(const QString &stored, const QLocale &locale)
{
    if (stored.trimmed().isEmpty())
        return {};
    const std::optional<double> value = ReadPercentage(stored, locale);
    return (value ? ShownPercentageText(*value, locale) : stored) + u'%';
}

CardTopic TopicOf(const SubjectSummary &summary, const ReportFigures &figures, int t,
                  const QLocale &locale)
{
    const TopicRow &row = figures.rows[std::size_t(t - 1)];
    CardTopic topic{summary.topicNames.value(t - 1),
                    row.firstText,
                    row.secondText,
                    row.firstFraction,
                    row.secondFraction,
                    {}};
    for (int k = 1; k <= kPapersPerTopic; ++k) {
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
    const std::array<QString, 5> values = SummaryValues(figures);
    for (std::size_t i = 0; i < values.size(); ++i)
        card.summary.append({SummaryCaptions()[i], values[i]});
    card.trend = figures.TrendValues;
    card.trendInWords = TrendInWords(figures.TrendValues, locale);
    for (int t = 1; t <= std::min(summary.topicCount, kMaxTopics); ++t)
        card.topics << TopicOf(summary, figures, t, locale);
    return card;
}

QList<int> PagesOfBlocks(const QList<double> &heights, double pageHeight)
{
    QList<int> pages;
    int page = 0;
    double used = 0;
    for (double height : heights) {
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
