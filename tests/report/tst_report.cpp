/*
 * Checks the report figures and the printable report card built from a subject's stored scores,
 * with no window. A helper in the anonymous namespace builds a SubjectSummary from scores keyed by
 * paper index. Each test passes that summary and a trend line to ComputeReport, and the resulting
 * ReportFigures then feed the spoken summaries and MakeReportCard. Other tests call the trend
 * parsers, LoadReport on a temporary folder, and PagesOfBlocks directly. Each data-driven test has
 * a _data twin that adds the rows, and the test fetches each row's columns in turn.
 */
#include "report/report_card.h"
#include "report/report_figures.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

// British English gives a point for decimals and day/month/year dates, the form most expected
// strings here assume.
const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

// A summary of three topics (15 papers) with the given first and second
// scores, by paper index.
SubjectSummary Summary(const QMap<int, QString> &first, const QMap<int, QString> &second = {},
                       const QStringList &names = {"Grammar", "Vocabulary", "Grammar Cloze"})
{
    SubjectSummary summary;
    summary.topicCount = int(names.size());
    // Five papers per topic, so three names give 15 papers and paper index 6 is the first paper of
    // topic 2.
    summary.paperCount = 5 * summary.topicCount;
    for (int t = 0; t < names.size(); ++t)
        summary.topicNames[t] = names[t];
    // Keys are paper indexes from 1, so paper 6 lands in slot 5.
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        summary.firstScores[it.key() - 1] = it.value();
    for (auto it = second.cbegin(); it != second.cend(); ++it)
        summary.secondScores[it.key() - 1] = it.value();
    return summary;
}

// Builds a trend line of the scores 1 to count; for example 3 gives "#TRD#>1>2>3".
QString TrendOf(int count)
{
    QString line = "#TRD#";
    for (int i = 1; i <= count; ++i)
        line += ">" + QString::number(i);
    return line;
}

} // namespace

// Each slot with a _data twin runs once for every row that twin adds.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void figuresOfTwoTopics();
    void weakestAndStrongest_data();
    void weakestAndStrongest();
    void nothingDoneYet();
    void averagesRoundHalfToEven_data();
    void averagesRoundHalfToEven();
    void trend_data();
    void trend();
    void trendDays_data();
    void trendDays();
    void reportInWords();
    void loadReportReadsTrendFile();
    void reportCard();
    void reportCardShowsStoredDatesAndTimes_data();
    void reportCardShowsStoredDatesAndTimes();
    void pagesOfBlocks_data();
    void pagesOfBlocks();
};

void TestReport::figuresOfTwoTopics()
{
    // Papers 1 and 2 fall in Grammar and paper 6 in Vocabulary; only paper 6 has a second score.
    const SubjectSummary summary = Summary({{1, "80"}, {2, "60"}, {6, "90"}}, {{6, "100"}});
    const ReportFigures figures = ComputeReport(summary, "#TRD#>80>60>90", kBritish);
    // (80 + 60 + 90) / 3 = 76.67, shown to one decimal.
    QCOMPARE(figures.OScore1, "76.7%");
    QCOMPARE(figures.OScore2, "100%");
    // Three papers have a first score, out of the 15 that three topics hold.
    QCOMPARE(figures.PCNum, "3 / 15");
    QCOMPARE(figures.ST, "Vocabulary"); // (90 + 100) / 2 = 95
    QCOMPARE(figures.WT, "Grammar");    // 70

    const TopicRow &grammar = figures.rows[0];
    QCOMPARE(grammar.name, "Grammar");
    QCOMPARE(grammar.firstText, "70%");
    QCOMPARE(grammar.secondText, QString());
    QCOMPARE(grammar.firstFraction, 0.7);
    QCOMPARE(grammar.secondFraction, 0.0);
    QCOMPARE(figures.rows[1].firstText, "90%");
    QCOMPARE(figures.rows[1].secondText, "100%");
    QCOMPARE(figures.rows[1].secondFraction, 1.0);
    // A named topic with nothing done still shows its row, only with empty text, while rows past
    // the topic count stay hidden.
    QVERIFY(figures.rows[2].visible);
    QCOMPARE(figures.rows[2].firstText, QString());
    for (int row = 3; row < kMaxTopics; ++row)
        QVERIFY(!figures.rows[row].visible);
    QCOMPARE(figures.TrendValues, (QList<double>{80, 60, 90}));

    // A bare trend header leaves the overall average unchanged, here written with the German
    // decimal comma.
    const ReportFigures comma = ComputeReport(summary, "#TRD#", QLocale(QLocale::German));
    QCOMPARE(comma.OScore1, "76,7%");
}

void TestReport::weakestAndStrongest_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("firstScores"); // by paper index from 1, "" not done
    QTest::addColumn<QString>("weakest");
    QTest::addColumn<QString>("strongest");

    const QStringList three{"Grammar", "Vocabulary", "Grammar Cloze"};
    const QStringList mockSecond{"Grammar", "Mock Examination", "Vocabulary"};
    const QStringList mockFirst{"Mock Examination", "Grammar", "Vocabulary"};
    // clang-format off
    QTest::newRow("two equal: neither is both") << three << QStringList{"80", "", "", "", "", "80"} << "All topics equal: 80%" << "All topics equal: 80%";
    QTest::newRow("three equal") << three << QStringList{"75", "", "", "", "", "75", "", "", "", "", "75"} << "All topics equal: 75%" << "All topics equal: 75%";
    QTest::newRow("two share the bottom") << three << QStringList{"60", "", "", "", "", "60", "", "", "", "", "90"} << "Grammar and Vocabulary" << "Grammar Cloze";
    QTest::newRow("two share the top") << three << QStringList{"90", "", "", "", "", "60", "", "", "", "", "90"} << "Vocabulary" << "Grammar and Grammar Cloze";
    // 66.67 and 66.66 both show as 66.7, so the two topics count as sharing the bottom.
    QTest::newRow("equal to a tenth") << three << QStringList{"66.67", "", "", "", "", "66.66", "", "", "", "", "90"} << "Grammar and Vocabulary" << "Grammar Cloze";
    // Papers 1 and 2 both belong to Grammar, so only one topic has a score and neither weakest nor
    // strongest is named.
    QTest::newRow("one topic attempted") << three << QStringList{"80", "90"} << "-" << "-";
    QTest::newRow("topic 1 not attempted is never named") << three << QStringList{"", "", "", "", "", "70", "", "", "", "", "90"} << "Vocabulary" << "Grammar Cloze";
    // Topic 1's missing average is not counted as 0: the two done topics, both at 0, are all
    // equal.
    QTest::newRow("topic 1 not attempted, others at 0") << three << QStringList{"", "", "", "", "", "0", "", "", "", "", "0"} << "All topics equal: 0%" << "All topics equal: 0%";
    // A topic named Mock Examination is left out whether it scores lowest (10 here) or highest
    // (100 in the next row).
    QTest::newRow("mock examination never named") << mockSecond << QStringList{"60", "", "", "", "", "10", "", "", "", "", "90"} << "Grammar" << "Vocabulary";
    QTest::newRow("mock examination as topic 1") << mockFirst << QStringList{"100", "", "", "", "", "60", "", "", "", "", "90"} << "Grammar" << "Vocabulary";
    // clang-format on
}

void TestReport::weakestAndStrongest()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, firstScores);
    QFETCH(QString, weakest);
    QFETCH(QString, strongest);
    QMap<int, QString> first;
    // Empty entries are skipped, so those papers stay not done rather than being scored with empty
    // text.
    for (int i = 0; i < firstScores.size(); ++i) {
        if (!firstScores[i].isEmpty())
            first[i + 1] = firstScores[i];
    }
    const ReportFigures figures = ComputeReport(Summary(first, {}, names), "#TRD#", kBritish);
    QCOMPARE(figures.WT, weakest);
    QCOMPARE(figures.ST, strongest);
}

void TestReport::nothingDoneYet()
{
    // An empty summary: every figure is "-", but the paper count still shows 15 from the three
    // topics.
    const ReportFigures figures = ComputeReport(Summary({}), "#TRD#", kBritish);
    QCOMPARE(figures.OScore1, "-");
    QCOMPARE(figures.OScore2, "-");
    QCOMPARE(figures.WT, "-");
    QCOMPARE(figures.ST, "-");
    QCOMPARE(figures.PCNum, "0 / 15");
    for (int row = 0; row < 3; ++row) {
        QVERIFY(figures.rows[row].visible);
        QCOMPARE(figures.rows[row].firstText, QString());
        QCOMPARE(figures.rows[row].firstFraction, 0.0);
    }
    QVERIFY(figures.TrendValues.isEmpty());
}

void TestReport::averagesRoundHalfToEven_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QLocale>("locale");

    const QLocale english(QLocale::English);
    const QLocale german(QLocale::German);
    // (87.5 + 87) / 2 = 87.25 is an exact half and goes down to the even 2; in the next row (88 +
    // 87.5) / 2 = 87.75 goes up to the even 8.
    QTest::newRow("87.25") << "87.5"
                           << "87"
                           << "87.2%" << english;
    QTest::newRow("87.75") << "88"
                           << "87.5"
                           << "87.8%" << english;
    // A whole average shows with no decimals.
    QTest::newRow("80") << "85"
                        << "75"
                        << "80%" << english;
    QTest::newRow("comma locale") << "87.5"
                                  << "87"
                                  << "87,2%" << german;
    // A score stored as "87,5" still reads as 87.5 under a German locale.
    QTest::newRow("stored with a comma") << "87,5"
                                         << "87"
                                         << "87,2%" << german;
}

void TestReport::averagesRoundHalfToEven()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, average);
    QFETCH(QLocale, locale);
    const ReportFigures figures = ComputeReport(Summary({{1, a}, {2, b}}), "#TRD#", locale);
    QCOMPARE(figures.OScore1, average);
    // The Grammar row, made of papers 1 and 2 only, shows the same average as the overall score.
    QCOMPARE(figures.rows[0].firstText, average);
}

void TestReport::trend_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<double>>("values");

    // Of 25 scores the trend keeps the last twenty, 6 to 25.
    QList<double> last20;
    for (int i = 6; i <= 25; ++i)
        last20 << i;
    QList<double> all20;
    for (int i = 1; i <= 20; ++i)
        all20 << i;
    QTest::newRow("fresh") << "#TRD#" << QList<double>{};
    // An empty line, as when the record is absent, gives no values rather than failing.
    QTest::newRow("missing record") << "" << QList<double>{};
    QTest::newRow("three") << "#TRD#>85>90>66.7" << QList<double>{85, 90, 66.7};
    QTest::newRow("exactly twenty") << TrendOf(20) << all20;
    QTest::newRow("twenty-five: the last twenty") << TrendOf(25) << last20;
    // A separator with nothing after it adds no value.
    QTest::newRow("a trailing separator") << "#TRD#>85>90>" << QList<double>{85, 90};
    QList<double> last20of60;
    for (int i = 41; i <= 60; ++i)
        last20of60 << i;
    QTest::newRow("more than fifty") << TrendOf(60) << last20of60;
}

void TestReport::trend()
{
    QFETCH(QString, line);
    QFETCH(QList<double>, values);
    QCOMPARE(TrendValuesOf(line), values);
}

void TestReport::trendDays_data()
{
    QTest::addColumn<QString>("scores");
    QTest::addColumn<QString>("papers");
    QTest::addColumn<QList<QDate>>("days");
    const QDate none;
    QTest::newRow("scores alone, as older files keep them") << "#TRD#>80>90"
                                                            << "" << QList<QDate>{none, none};
    // Three scores and two dated papers: days line up from the end, so the oldest score gets an
    // invalid date.
    QTest::newRow("papers begun later: lined up from the newest")
        << "#TRD#>80>90>70"
        << "#TRP#>105 2026-12-02>103 2026-12-03"
        << QList<QDate>{none, QDate(2026, 12, 2), QDate(2026, 12, 3)};
    // A day that does not parse gives an invalid date but keeps its place.
    QTest::newRow("a day that cannot be read")
        << "#TRD#>80>90"
        << "#TRP#>101 someday>102 2026-12-05" << QList<QDate>{none, QDate(2026, 12, 5)};
    QString scores = "#TRD#", papers = "#TRP#";
    QList<QDate> newest;
    // Twenty-five papers dated 1 to 25 November 2026; the expected days are those of the newest
    // twenty, 6 to 25, matching the twenty values the trend keeps.
    for (int i = 1; i <= 25; ++i) {
        scores += QStringLiteral(">%1").arg(i);
        papers += QStringLiteral(">%1 2026-11-%2").arg(100 + i).arg(i, 2, 10, QLatin1Char('0'));
        if (i > 5)
            newest << QDate(2026, 11, i);
    }
    QTest::newRow("twenty-five: the days of the newest twenty") << scores << papers << newest;
}

void TestReport::trendDays()
{
    QFETCH(QString, scores);
    QFETCH(QString, papers);
    QFETCH(QList<QDate>, days);
    const Trend trend = TrendOf(scores, papers);
    // The combined trend's values equal those parsed from the score line alone, whatever the paper
    // line holds.
    QCOMPARE(trend.values, TrendValuesOf(scores));
    QCOMPARE(trend.days, days);
}

// What a screen reader says of the report: each figure with its caption, the
// percentages in whole numbers, and only a full score as 100 (or none as 0).
void TestReport::reportInWords()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // TrendInWords keeps the locale's decimal form and one decimal, while SpokenTrend reads whole
    // percents.
    QCOMPARE(TrendInWords({}, kBritish), "No paper has been marked yet.");
    QCOMPARE(TrendInWords({85}, kBritish), "One first-attempt score: 85%.");
    QCOMPARE(TrendInWords({85, 90, 66.7}, kBritish),
             "The last 3 first-attempt scores, oldest first: 85%, 90%, 66.7%.");
    QCOMPARE(TrendInWords({62.5, 100}, german),
             "The last 2 first-attempt scores, oldest first: 62,5%, 100%.");
    QCOMPARE(SpokenTrend({}), "No paper has been marked yet.");
    QCOMPARE(SpokenTrend({85}), "One first-attempt score: 85 percent.");
    // 66.7 and 82.5 round up to 67 and 83, but 99.6 stays 99 and 0.4 becomes 1, so only an exact
    // 100 or 0 is read as such.
    QCOMPARE(SpokenTrend({85, 99.6, 66.7, 0.4, 0, 82.5, 100}),
             "The last 7 first-attempt scores, oldest first: 85 percent, 99 percent, 67 percent, "
             "1 percent, 0 percent, 83 percent, 100 percent.");

    const ReportFigures figures = ComputeReport(
        Summary({{1, "80"}, {2, "60"}, {6, "90"}}, {{6, "100"}}), "#TRD#>80>60>90", kBritish);
    // The written 76.7% is spoken as 77 percent, and "3 / 15" as "3 of 15".
    QCOMPARE(SummaryInWords(figures),
             (std::array<QString, 5>{"1st Attempt Average Score: 77 percent",
                                     "2nd Attempt Average Score: 100 percent",
                                     "Number of Papers Completed: 3 of 15",
                                     "Weakest Topic: Grammar", "Strongest Topic: Vocabulary"}));
    QCOMPARE(TopicRowInWords(figures.rows[0]),
             "Grammar: 1st attempts 70 percent, 2nd attempts not tried yet");
    QCOMPARE(TopicRowInWords(figures.rows[1]),
             "Vocabulary: 1st attempts 90 percent, 2nd attempts 100 percent");

    const ReportFigures nothing = ComputeReport(Summary({}, {}), "#TRD#", kBritish);
    QCOMPARE(SummaryInWords(nothing)[0], "1st Attempt Average Score: no papers marked yet");
    QCOMPARE(SummaryInWords(nothing)[3], "Weakest Topic: not known yet");
}

void TestReport::loadReportReadsTrendFile()
{
    QTemporaryDir dir;
    // Both lines end in CRLF; the #TRP# line dates only the newer of the two scores.
    WriteBytes(dir.filePath("trend2QP.txt"), "#TRD#>85>90\r\n#TRP#>104 2026-12-12\r\n");
    Result<ReportFigures> figures = LoadReport(dir.path(), Summary({}), 2, "QP", kBritish);
    QVERIFY(figures.ok());
    QCOMPARE(figures->TrendValues, (QList<double>{85, 90}));
    QCOMPARE(figures->TrendDays, (QList<QDate>{QDate(), QDate(2026, 12, 12)}));
    // No trend file exists for subject 1, so loading fails rather than giving an empty trend.
    QVERIFY(!LoadReport(dir.path(), Summary({}), 1, "QP", kBritish).ok());
}

void TestReport::reportCard()
{
    // Five topics give 25 papers; paper 1 has both scores, and paper 6 has a first score only.
    SubjectSummary summary =
        Summary({{1, "87.5"}, {6, "60"}}, {{1, "100"}},
                {"Grammar", "Vocabulary", "Grammar Cloze", "Vocabulary Cloze", "Word Order"});
    // The stored seconds field is not padded; the card shows it padded.
    summary.timesTaken[0] = "0:12:5";
    summary.dates[0] = "30/12/2025";
    const ReportFigures figures = ComputeReport(summary, "#TRD#>87.5>60", kBritish);
    const ReportCard card = MakeReportCard("Quillmark Practice Papers", "English", summary, figures,
                                           QDate(2026, 12, 13), kBritish);
    QCOMPARE(card.title, "Quillmark Practice Papers");
    QCOMPARE(card.subject, "English");
    // The print day is the date passed in, written in the British long form.
    QCOMPARE(card.printedOn, "Printed on Sunday, 13 December 2026");
    QCOMPARE(card.summary.size(), 5);
    QCOMPARE(card.summary[0],
             std::make_pair(QString("1st Attempt Average Score:"), figures.OScore1));
    QCOMPARE(card.summary[2],
             std::make_pair(QString("Number of Papers Completed:"), QString("2 / 25")));
    // Grammar (87.5) outscores Vocabulary (60), the only other topic with a score.
    QCOMPARE(card.summary[4], std::make_pair(QString("Strongest Topic:"), QString("Grammar")));
    QCOMPARE(card.trend, (QList<double>{87.5, 60}));
    QCOMPARE(card.trendInWords, "The last 2 first-attempt scores, oldest first: 87.5%, 60%.");

    QCOMPARE(card.topics.size(), 5);
    const CardTopic &grammar = card.topics[0];
    QCOMPARE(grammar.name, "Grammar");
    QCOMPARE(grammar.firstAverage, "87.5%");
    QCOMPARE(grammar.secondAverage, "100%");
    QCOMPARE(grammar.papers.size(), 5);
    QCOMPARE(grammar.papers[0].cells(),
             (QStringList{"Paper 1", "87.5%", "0:12:05", "30/12/2025", "100%"}));
    // A paper not done has empty cells, never a lone "%".
    QCOMPARE(grammar.papers[1].cells(), (QStringList{"Paper 2", "", "", "", ""}));
    // Done once: no second score.
    QCOMPARE(card.topics[1].papers[0].cells().value(4), QString());
    // Paper numbers start again in every topic.
    QCOMPARE(card.topics[1].papers[0].name, "Paper 1");
    // Headings and cells must stay the same length so that every column has a heading.
    QCOMPARE(CardColumnHeadings().size(), grammar.papers[0].cells().size());

    const ReportCard comma = MakeReportCard("Quillmark", "English", summary, figures,
                                            QDate(2026, 12, 13), QLocale(QLocale::German));
    // Scores on the card follow the locale passed to MakeReportCard.
    QCOMPARE(comma.topics[0].papers[0].firstScore, "87,5%");
}

void TestReport::reportCardShowsStoredDatesAndTimes_data()
{
    QTest::addColumn<QString>("storedDate");
    QTest::addColumn<QString>("storedTime");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");

    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // clang-format off
    QTest::newRow("4 March, British") << "2026-03-04" << "0:01:47" << kBritish << "04/03/2026" << "0:01:47";
    // An ISO date is rewritten in the locale's short form.
    QTest::newRow("4 March, American") << "2026-03-04" << "0:01:47" << american << "3/4/26" << "0:01:47";
    QTest::newRow("4 March, German") << "2026-03-04" << "0:01:47" << german << "04.03.26" << "0:01:47";
    // Text that is not an ISO date stays as stored, while the time still gets its fields padded.
    QTest::newRow("earlier locale text stays") << "12/12/26" << "0:5:3" << german << "12/12/26" << "0:05:03";
    // An ISO-shaped date that is not a real day is kept as stored.
    QTest::newRow("not a day of the year") << "2026-02-30" << "1:00:00" << kBritish << "2026-02-30" << "1:00:00";
    // Hours past 24 are not wrapped into days.
    QTest::newRow("sittings past a day") << "2026-03-04" << "27:03:09" << kBritish << "04/03/2026" << "27:03:09";
    QTest::newRow("unreadable time stays") << "2026-03-04" << "about 5 minutes" << kBritish << "04/03/2026" << "about 5 minutes";
    // clang-format on
}

void TestReport::reportCardShowsStoredDatesAndTimes()
{
    QFETCH(QString, storedDate);
    QFETCH(QString, storedTime);
    QFETCH(QLocale, locale);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // Paper 6 is the first paper of topic 2, hence topics[1].papers[0] below.
    SubjectSummary summary = Summary({{6, "80"}});
    summary.dates[5] = storedDate;
    summary.timesTaken[5] = storedTime;
    const CardPaper paper =
        MakeReportCard("Quillmark", "English", summary, ComputeReport(summary, {}, locale),
                       QDate(2026, 3, 4), locale)
            .topics[1]
            .papers[0];
    QCOMPARE(paper.name, "Paper 1");
    QCOMPARE(paper.timeTaken, time);
    QCOMPARE(paper.date, date);
}

void TestReport::pagesOfBlocks_data()
{
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<QList<int>>("pages");

    QTest::newRow("all on one page") << QList<double>{100, 200, 300} << QList<int>{0, 0, 0};
    // 350 + 350 fills the page height of 700 exactly, so the third block starts page 1.
    QTest::newRow("exactly a page") << QList<double>{350, 350, 10} << QList<int>{0, 0, 1};
    // 300 + 300 = 600, and a third 300 would reach 900, so it opens page 1; the fifth block opens
    // page 2 the same way.
    QTest::newRow("a block that does not fit starts the next page")
        << QList<double>{300, 300, 300, 300, 300} << QList<int>{0, 0, 1, 1, 2};
    // A block taller than 700 takes a page alone, and the block after it starts a new page.
    QTest::newRow("a block taller than a page has its own")
        << QList<double>{100, 800, 100} << QList<int>{0, 1, 2};
    // An oversized first block stays on page 0 and pushes the next block to page 1.
    QTest::newRow("the first block taller than a page")
        << QList<double>{800, 100} << QList<int>{0, 1};
    QTest::newRow("no blocks") << QList<double>{} << QList<int>{};
}

void TestReport::pagesOfBlocks()
{
    QFETCH(QList<double>, heights);
    QFETCH(QList<int>, pages);
    QCOMPARE(PagesOfBlocks(heights, 700), pages);
}

// No widgets are built, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
