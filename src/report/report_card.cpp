#include "report/report_card.h"

#include "data/product_configuration.h"
#include "results/dates_and_times.h"
#include "results/percentages.h"

namespace quillmark {

namespace {

const QString kSpace = QStringLiteral(" ");

int ZoneStart(int zone)
{
    return kPrintZoneWidth * (zone - 1);
}

PrintLine TitleLine(const QString &text)
{
    return {{1, kSpace}, {2, text}};
}

PrintLine RuleLine()
{
    return TitleLine(QString(kRuleLength, u'-'));
}

// The five visible columns (zones 2, 4, 5, 6, 8) with their spacer zones.
PrintLine ColumnLine(const QString &paper, const QString &firstScore, const QString &time,
                     const QString &date, const QString &secondScore)
{
    return {{1, kSpace}, {2, paper}, {3, kSpace}, {4, firstScore},
            {5, time},   {6, date},  {7, kSpace}, {8, secondScore}};
}

// A stored percentage in the locale's form; anything unreadable as it stands.
QString ShownScore(const QString &stored, const QLocale &locale)
{
    const std::optional<double> value = ReadPercentage(stored, locale);
    return value ? ShownPercentageText(*value, locale) : stored;
}

void AppendTopicHeader(QList<PrintLine> &lines, const QString &topicName)
{
    lines << PrintLine() << PrintLine() << TitleLine(topicName) << RuleLine();
    lines << ColumnLine(QStringLiteral("Papers"), QStringLiteral("First take"),
                        QStringLiteral("Time taken"), QStringLiteral("Date"),
                        QStringLiteral("Second take"));
    lines << PrintLine{{1, kSpace},
                       {3, kSpace},
                       {4, QStringLiteral("score")},
                       {7, kSpace},
                       {8, QStringLiteral("score")}};
    lines << RuleLine();
}

} // namespace

QList<PrintLine> ReportCardLines(const QString &title, const SubjectSummary &summary,
                                 const QLocale &locale)
{
    QList<PrintLine> lines;
    lines << PrintLine() << PrintLine() << TitleLine(title) << PrintLine() << PrintLine();
    for (int t = 1; t <= std::min(summary.topicCount, kMaxTopics); ++t) {
        AppendTopicHeader(lines, summary.topicNames.value(t - 1));
        for (int k = 1; k <= kPapersPerTopic; ++k) {
            const int i = TopicFirstPaper(t) + k - 2;
            lines << ColumnLine(QStringLiteral("Paper %1").arg(k),
                                ShownScore(summary.firstScores.value(i), locale) + '%',
                                ShownTimeTaken(summary.timesTaken.value(i)),
                                ShownDateText(summary.dates.value(i), locale),
                                ShownScore(summary.secondScores.value(i), locale) + '%');
        }
    }
    return lines;
}

QList<int> ZoneColumns(const PrintLine &line)
{
    QList<int> columns;
    int end = 0; // the column just after the previous item
    for (const PrintItem &item : line) {
        int start = ZoneStart(item.zone);
        while (start < end)
            start += kPrintZoneWidth;
        columns << start;
        end = start + int(item.text.size());
    }
    return columns;
}

} // namespace quillmark
