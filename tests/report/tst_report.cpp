#include "report/report_card.h"
#include "report/report_figures.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

namespace {

const QLocale kBritish(QLocale::English, QLocale::UnitedKingdom);

// A summary of three topics (15 papers) with the given first and second
// scores, by paper index.
SubjectSummary Summary(const QMap<int, QString> &first, const QMap<int, QString> &second = {},
                       const QStringList &names = {"Grammar", "Vocabulary", "Grammar Cloze"})
{
    SubjectSummary summary;
    summary.topicCount = int(names.size());
    summary.paperCount = 5 * summary.topicCount;
    for (int t = 0; t < names.size(); ++t)
        summary.topicNames[t] = names[t];
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        summary.firstScores[it.key() - 1] = it.value();
    for (auto it = second.cbegin(); it != second.cend(); ++it)
        summary.secondScores[it.key() - 1] = it.value();
    return summary;
}

QString TrendOf(int count)
{
    QString line = "#TRD#";
    for (int i = 1; i <= count; ++i)
        line += ">" + QString::number(i);
    return line;
}

QStringList Texts(const PrintLine &line)
{
    QStringList texts;
    for (const PrintItem &item : line)
        texts << QString::number(item.zone) + ":" + item.text;
    return texts;
}

} // namespace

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
    void trendInWords();
    void loadReportReadsTrendFile();
    void reportCardLines();
    void reportCardShowsStoredDatesAndTimes_data();
    void reportCardShowsStoredDatesAndTimes();
    void zoneColumns_data();
    void zoneColumns();
};

void TestReport::figuresOfTwoTopics()
{
    const SubjectSummary summary = Summary({{1, "80"}, {2, "60"}, {6, "90"}}, {{6, "100"}});
    const ReportFigures figures = ComputeReport(summary, "#TRD#>80>60>90", kBritish);
    QCOMPARE(figures.OScore1, "76.7%");
    QCOMPARE(figures.OScore2, "100%");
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
    QVERIFY(figures.rows[2].visible);
    QCOMPARE(figures.rows[2].firstText, QString());
    for (int row = 3; row < kMaxTopics; ++row)
        QVERIFY(!figures.rows[row].visible);
    QCOMPARE(figures.TrendValues, (QList<double>{80, 60, 90}));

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
    QTest::newRow("equal scores: the later topic") << three << QStringList{"80", "", "", "", "", "80"} << "Vocabulary" << "Vocabulary";
    QTest::newRow("one topic attempted") << three << QStringList{"80", "90"} << "-" << "-";
    QTest::newRow("topic 1 not attempted is never named") << three << QStringList{"", "", "", "", "", "70", "", "", "", "", "90"} << "Vocabulary" << "Grammar Cloze";
    QTest::newRow("topic 1 not attempted, others at 0") << three << QStringList{"", "", "", "", "", "0", "", "", "", "", "0"} << "Grammar Cloze" << "Grammar Cloze";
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
    QTest::newRow("87.25") << "87.5"
                           << "87"
                           << "87.2%" << english;
    QTest::newRow("87.75") << "88"
                           << "87.5"
                           << "87.8%" << english;
    QTest::newRow("80") << "85"
                        << "75"
                        << "80%" << english;
    QTest::newRow("comma locale") << "87.5"
                                  << "87"
                                  << "87,2%" << german;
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
    QCOMPARE(figures.rows[0].firstText, average);
}

void TestReport::trend_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<double>>("values");

    QList<double> last20;
    for (int i = 6; i <= 25; ++i)
        last20 << i;
    QList<double> all20;
    for (int i = 1; i <= 20; ++i)
        all20 << i;
    QTest::newRow("fresh") << "#TRD#" << QList<double>{};
    QTest::newRow("missing record") << "" << QList<double>{};
    QTest::newRow("three") << "#TRD#>85>90>66.7" << QList<double>{85, 90, 66.7};
    QTest::newRow("exactly twenty") << TrendOf(20) << all20;
    QTest::newRow("twenty-five: the last twenty") << TrendOf(25) << last20;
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

void TestReport::trendInWords()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QCOMPARE(TrendInWords({}, kBritish), "No paper has been marked yet.");
    QCOMPARE(TrendInWords({85}, kBritish), "One first-attempt score: 85 %.");
    QCOMPARE(TrendInWords({85, 90, 66.7}, kBritish),
             "The last 3 first-attempt scores, oldest first: 85 %, 90 %, 66.7 %.");
    QCOMPARE(TrendInWords({62.5, 100}, german),
             "The last 2 first-attempt scores, oldest first: 62,5 %, 100 %.");
}

void TestReport::loadReportReadsTrendFile()
{
    QTemporaryDir dir;
    WriteBytes(dir.filePath("trend2QP.txt"), "#TRD#>85>90\r\n");
    Result<ReportFigures> figures = LoadReport(dir.path(), Summary({}), 2, "QP", kBritish);
    QVERIFY(figures.ok());
    QCOMPARE(figures->TrendValues, (QList<double>{85, 90}));
    QVERIFY(!LoadReport(dir.path(), Summary({}), 1, "QP", kBritish).ok());
}

void TestReport::reportCardLines()
{
    SubjectSummary summary =
        Summary({{1, "87.5"}}, {{1, "100"}},
                {"Grammar", "Vocabulary", "Grammar Cloze", "Vocabulary Cloze", "Word Order"});
    summary.timesTaken[0] = "0:12:5";
    summary.dates[0] = "30/12/2025";
    const QList<PrintLine> lines = ReportCardLines("Quillmark Practice Papers", summary, kBritish);
    QCOMPARE(lines.size(), 5 + 5 * (7 + 5));

    QCOMPARE(Texts(lines[2]), (QStringList{"1: ", "2:Quillmark Practice Papers"}));
    QVERIFY(lines[0].isEmpty() && lines[1].isEmpty() && lines[3].isEmpty() && lines[4].isEmpty());
    // The first topic block.
    QVERIFY(lines[5].isEmpty() && lines[6].isEmpty());
    QCOMPARE(Texts(lines[7]), (QStringList{"1: ", "2:Grammar"}));
    QCOMPARE(Texts(lines[8]), (QStringList{"1: ", "2:" + QString(128, '-')}));
    QCOMPARE(Texts(lines[9]), (QStringList{"1: ", "2:Papers", "3: ", "4:First take", "5:Time taken",
                                           "6:Date", "7: ", "8:Second take"}));
    QCOMPARE(Texts(lines[10]), (QStringList{"1: ", "3: ", "4:score", "7: ", "8:score"}));
    QCOMPARE(lines[11], lines[8]);
    QCOMPARE(Texts(lines[12]), (QStringList{"1: ", "2:Paper 1", "3: ", "4:87.5%", "5:0:12:05",
                                            "6:30/12/2025", "7: ", "8:100%"}));
    QCOMPARE(Texts(lines[13]),
             (QStringList{"1: ", "2:Paper 2", "3: ", "4:%", "5:", "6:", "7: ", "8:%"}));
    // Paper numbers start again in every topic.
    QCOMPARE(Texts(lines[7 + 12]), (QStringList{"1: ", "2:Vocabulary"}));
    QCOMPARE(lines[12 + 12][1].text, "Paper 1");

    const QList<PrintLine> comma = ReportCardLines("Quillmark", summary, QLocale(QLocale::German));
    QCOMPARE(comma[12][3].text, "87,5%");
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
    QTest::newRow("4 March, American") << "2026-03-04" << "0:01:47" << american << "3/4/26" << "0:01:47";
    QTest::newRow("4 March, German") << "2026-03-04" << "0:01:47" << german << "04.03.26" << "0:01:47";
    QTest::newRow("earlier locale text stays") << "12/12/26" << "0:5:3" << german << "12/12/26" << "0:05:03";
    QTest::newRow("not a day of the year") << "2026-02-30" << "1:00:00" << kBritish << "2026-02-30" << "1:00:00";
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
    SubjectSummary summary = Summary({{6, "80"}});
    summary.dates[5] = storedDate;
    summary.timesTaken[5] = storedTime;
    const PrintLine paper = ReportCardLines("Quillmark", summary, locale).value(12 + 12);
    QCOMPARE(paper.value(1).text, "Paper 1");
    QCOMPARE(paper.value(4).text, time);
    QCOMPARE(paper.value(5).text, date);
}

void TestReport::zoneColumns_data()
{
    QTest::addColumn<QStringList>("texts"); // "zone:text"
    QTest::addColumn<QList<int>>("columns");

    QTest::newRow("paper line") << QStringList{"1: ",      "2:Paper 1",    "3: ", "4:87.5%",
                                               "5:0:12:5", "6:30/12/2025", "7: ", "8:100%"}
                                << QList<int>{0, 14, 28, 42, 56, 70, 84, 98};
    QTest::newRow("long title pushes nothing after it")
        << QStringList{"1: ", "2:A long title"} << QList<int>{0, 14};
    QTest::newRow("long name pushes the next items")
        << QStringList{"1: ", "2:Addition and Subtraction", "3: ", "4:x"}
        << QList<int>{0, 14, 42, 56};
}

void TestReport::zoneColumns()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, columns);
    PrintLine line;
    for (const QString &text : texts)
        line << PrintItem{text.section(':', 0, 0).toInt(), text.section(':', 1)};
    QCOMPARE(ZoneColumns(line), columns);
}

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
