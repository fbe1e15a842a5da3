/*
 * Works out a subject report's figures from a pupil's SubjectSummary. Each topic's paper
 * percentages are tallied per attempt, giving each topic's row of average texts and bar fractions
 * as well as the overall averages. The tallies also give the count of papers done and the weakest
 * and strongest topics, which name ties rather than picking one. Trend records are split into
 * scores and, where recorded, their days. LoadReport reads both trend records from the trend file,
 * calls ComputeReport and then adds the days through TrendOf. The remaining functions phrase the
 * figures as caption lines and as sentences for a screen reader.
 */
#include "report/report_figures.h"

#include "data/keyed_record_file.h"
#include "results/percentages.h"
#include "results/result_files.h"

#include <functional>

namespace quillmark {

namespace {

// Count and sum of the percentages of one topic's papers in one attempt.
struct Tally {
    int count = 0;
    double sum = 0;

    void add(const QString &stored, const QLocale &locale)
    {
        // An empty or unreadable percentage is not counted, so it neither lowers the average nor
        // counts as a paper done.
        if (std::optional<double> value = ReadPercentage(stored, locale)) {
            ++count;
            sum += *value;
        }
    }
    // Each caller here checks that count is above zero before asking for the average.
    double average() const { return sum / count; }
};

struct TopicTallies {
    std::array<Tally, kMaxTopics> first;
    std::array<Tally, kMaxTopics> second;
};

TopicTallies TallyTopics(const SubjectSummary &summary, const QLocale &locale)
{
    TopicTallies tallies;
    const int topics = std::min(summary.topicCount, kMaxTopics);
    for (int t = 1; t <= topics; ++t) {
        for (int k = 1; k <= kPapersPerTopic; ++k) {
            // The same paper indexing as the report card's: the topic's first paper reads index
            // TopicFirstPaper(t) - 1.
            const int i = TopicFirstPaper(t) + k - 2;
            tallies.first[t - 1].add(summary.firstScores.value(i), locale);
            tallies.second[t - 1].add(summary.secondScores.value(i), locale);
        }
    }
    return tallies;
}

QString AverageText(const Tally &tally, const QLocale &locale)
{
    return ShownPercentageText(tally.average(), locale) + QLatin1Char('%');
}

TopicRow MakeRow(const QString &name, const Tally &first, const Tally &second, bool visible,
                 const QLocale &locale)
{
    TopicRow row;
    row.name = name;
    row.visible = visible;
    if (first.count > 0) {
        row.firstText = AverageText(first, locale);
        // The bar's share of its full length, for example an 85% average gives 0.85.
        row.firstFraction = first.average() / 100.0;
    }
    if (second.count > 0) {
        row.secondText = AverageText(second, locale);
        row.secondFraction = second.average() / 100.0;
    }
    return row;
}

// A topic's standing: first and second attempts together, each paper's
// attempt weighing the same.
double TopicScore(const Tally &first, const Tally &second)
{
    // A topic with no first attempt scores 0, and RankedTopics leaves such topics out in any case.
    if (first.count == 0)
        return 0;
    if (second.count > 0)
        return (first.sum + second.sum) / (first.count + second.count);
    return first.average();
}

// The topics that may be named weakest or strongest, with their standing: the
// attempted ones, never "Mock Examination".
QList<std::pair<QString, double>> RankedTopics(const SubjectSummary &summary,
                                               const TopicTallies &tallies)
{
    QList<std::pair<QString, double>> ranked;
    const int topics = std::min(summary.topicCount, kMaxTopics);
    for (int t = 1; t <= topics; ++t) {
        const QString &name = summary.topicNames.value(t - 1);
        // Unattempted topics and the mock examination are never named weakest or strongest.
        if (tallies.first[t - 1].count == 0 || name == kMockExamination)
            continue;
        ranked.append({name, TopicScore(tallies.first[t - 1], tallies.second[t - 1])});
    }
    return ranked;
}

// The weakest or strongest topic, named honestly when topics tie: every
// topic at that standing ("Grammar and Vocabulary"), or, when all of them
// stand equal, "All topics equal: 75%", so that one topic is never both the
// weakest and the strongest. The name comes bare: its label indents it as it
// does every other value.
QString ExtremeTopic(const QList<std::pair<QString, double>> &ranked, bool strongest,
                     const QLocale &locale)
{
    if (ranked.isEmpty())
        return QStringLiteral("-");
    double extreme = ranked.first().second;
    // First finds the lowest or highest standing, then collects every topic at it.
    for (const auto &[name, score] : ranked)
        extreme = strongest ? std::max(extreme, score) : std::min(extreme, score);
    QStringList names;
    for (const auto &[name, score] : ranked) {
        // Standings are shown to a tenth: closer than that reads as equal.
        if (TenthsHalfEven(score) == TenthsHalfEven(extreme))
            names << name;
    }
    const QString shown = ShownPercentageText(extreme, locale) + u'%';
    // This applies only when two or more topics all share one standing; a single ranked topic
    // comes back by its own name.
    if (names.size() == ranked.size() && names.size() > 1)
        return QStringLiteral("All topics equal: %1").arg(shown);
    if (names.size() == 1)
        return names.first();
    // Joins the names as "A, B and C"; two names give "A and B".
    const QString listed = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) +
                           QStringLiteral(" and ") + names.last();
    // Two lines of the report hold about forty letters.
    return listed.size() <= 40 ? listed
                               : QStringLiteral("%1 topics equal: %2").arg(names.size()).arg(shown);
}

} // namespace

namespace {

// The fields of a trend record after its key, without the empty one a line
// ending in ">" would give.
QStringList TrendFields(QString line)
{
    // A record such as "key>80>75>" would otherwise give an empty last field.
    if (line.endsWith(u'>'))
        line.chop(1);
    const qsizetype first = line.indexOf(u'>');
    // A line with no ">" has no fields; otherwise everything after the key is split, so
    // "key>80>75" gives "80" and "75".
    return first < 0 ? QStringList() : line.mid(first + 1).split(u'>');
}

} // namespace

Trend TrendOf(const QString &trendLine, const QString &papersLine)
{
    // A long record keeps its newest values. The papers record was begun
    // later than the scores in older files: the two line up from their ends.
    const QStringList scores = TrendFields(trendLine);
    const QStringList papers = TrendFields(papersLine);
    // This pairs the two lists from their ends. For example, with 10 scores and 7 papers the
    // offset is 3, score 5 pairs with paper 2, and scores 0 to 2 get no paper and an invalid date.
    const qsizetype offset = scores.size() - papers.size();
    Trend trend;
    // Only the last kTrendLength scores are read.
    for (qsizetype i = std::max<qsizetype>(0, scores.size() - kTrendLength); i < scores.size();
         ++i) {
        const std::optional<double> value = ReadPercentage(scores[i]);
        // Skipping a score here also skips its day, so values and days always stay the same length
        // and in step.
        if (!value)
            continue;
        trend.values << *value;
        const QString paper = i - offset >= 0 ? papers.value(i - offset) : QString();
        // The day is the second space-separated word of the paper field, in ISO form; anything
        // else gives an invalid QDate.
        trend.days << QDate::fromString(paper.section(u' ', 1, 1), Qt::ISODate);
    }
    return trend;
}

QList<double> TrendValuesOf(const QString &trendLine)
{
    // With no papers record, only the values are of use.
    return TrendOf(trendLine, QString()).values;
}

ReportFigures ComputeReport(const SubjectSummary &summary, const QString &trendLine,
                            const QLocale &locale)
{
    ReportFigures figures;
    const TopicTallies tallies = TallyTopics(summary, locale);

    Tally allFirst;
    Tally allSecond;
    int attemptedTopics = 0;
    // Every one of kMaxTopics rows is filled. Rows past topicCount are marked not visible, and
    // their tallies are empty, because TallyTopics stops at topicCount.
    for (int t = 1; t <= kMaxTopics; ++t) {
        const Tally &first = tallies.first[t - 1];
        const Tally &second = tallies.second[t - 1];
        figures.rows[t - 1] = MakeRow(summary.topicNames.value(t - 1), first, second,
                                      t <= summary.topicCount, locale);
        allFirst.count += first.count;
        allFirst.sum += first.sum;
        allSecond.count += second.count;
        allSecond.sum += second.sum;
        if (first.count > 0)
            ++attemptedTopics;
    }

    figures.OScore1 = allFirst.count < 1 ? QStringLiteral("-") : AverageText(allFirst, locale);
    figures.OScore2 = allSecond.count < 1 ? QStringLiteral("-") : AverageText(allSecond, locale);
    if (allFirst.count > 0)
        figures.firstAverage = allFirst.average();
    if (allSecond.count > 0)
        figures.secondAverage = allSecond.average();
    // Counts readable first-attempt scores against all the subject's papers, for example "12 /
    // 40".
    figures.PCNum = QStringLiteral("%1 / %2").arg(allFirst.count).arg(summary.paperCount);
    // With fewer than two attempted topics, no weakest or strongest is named.
    if (attemptedTopics < 2) {
        figures.WT = figures.ST = QStringLiteral("-");
    } else {
        const QList<std::pair<QString, double>> ranked = RankedTopics(summary, tallies);
        figures.WT = ExtremeTopic(ranked, false, locale);
        figures.ST = ExtremeTopic(ranked, true, locale);
    }
    figures.TrendValues = TrendValuesOf(trendLine);
    return figures;
}

Result<ReportFigures> LoadReport(const QString &folder, const SubjectSummary &summary, int subject,
                                 const QString &productCode, const QLocale &locale)
{
    const QString path = ResultFilePath(folder, ResultFileKind::Trend, subject, productCode);
    Result<QString> trendLine = ReadRecordLine(path, kTrendKey);
    // Without the scores record the report fails, but a missing papers record only leaves the days
    // invalid.
    if (!trendLine)
        return trendLine.error();
    ReportFigures figures = ComputeReport(summary, trendLine.value(), locale);
    const Result<QString> papersLine = ReadRecordLine(path, kTrendPapersKey);
    figures.TrendDays =
        TrendOf(trendLine.value(), papersLine ? papersLine.value() : QString()).days;
    return figures;
}

const std::array<QString, 5> &SummaryCaptions()
{
    static const std::array<QString, 5> captions{
        QStringLiteral("1st Attempt Average Score:"), QStringLiteral("2nd Attempt Average Score:"),
        QStringLiteral("Number of Papers Completed:"), QStringLiteral("Weakest Topic:"),
        QStringLiteral("Strongest Topic:")};
    return captions;
}

std::array<QString, 5> SummaryValues(const ReportFigures &figures)
{
    return {figures.OScore1, figures.OScore2, figures.PCNum, figures.WT, figures.ST};
}

std::array<QString, 5> SummaryInWords(const ReportFigures &figures)
{
    auto average = [](const std::optional<double> &value) {
        return value ? SpokenPercentage(*value) : QStringLiteral("no papers marked yet");
    };
    auto topic = [](const QString &name) {
        // The "-" placed by ComputeReport is spoken as words.
        return name == QLatin1String("-") ? QStringLiteral("not known yet") : name;
    };
    const std::array<QString, 5> said{average(figures.firstAverage), average(figures.secondAverage),
                                      QString(figures.PCNum).replace(u'/', QStringLiteral("of")),
                                      topic(figures.WT), topic(figures.ST)};
    std::array<QString, 5> lines;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = QStringLiteral("%1 %2").arg(SummaryCaptions()[i], said[i]);
    return lines;
}

QString TopicRowInWords(const TopicRow &row)
{
    auto attempt = [](const QString &shown, double fraction) {
        // The spoken figure is worked back from the bar fraction: 0.85 is spoken as 85.
        return shown.isEmpty() ? QStringLiteral("not tried yet") : SpokenPercentage(fraction * 100);
    };
    return QStringLiteral("%1: 1st attempts %2, 2nd attempts %3")
        .arg(row.name, attempt(row.firstText, row.firstFraction),
             attempt(row.secondText, row.secondFraction));
}

namespace {

QString TrendWords(const QList<double> &values, const std::function<QString(double)> &score)
{
    // Tells an empty trend apart from a single score and from several.
    if (values.isEmpty())
        return QStringLiteral("No paper has been marked yet.");
    QStringList scores;
    for (double value : values)
        scores << score(value);
    if (values.size() == 1)
        return QStringLiteral("One first-attempt score: %1.").arg(scores.first());
    return QStringLiteral("The last %1 first-attempt scores, oldest first: %2.")
        .arg(values.size())
        .arg(scores.join(QStringLiteral(", ")));
}

} // namespace

QString TrendInWords(const QList<double> &values, const QLocale &locale)
{
    return TrendWords(
        values, [&locale](double value) { return ShownPercentageText(value, locale) + u'%'; });
}

QString SpokenTrend(const QList<double> &values)
{
    // The same sentences as TrendInWords, with each score spoken instead of shown in the locale's
    // form.
    return TrendWords(values, SpokenPercentage);
}

} // namespace quillmark
