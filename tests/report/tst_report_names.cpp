// Every topic name of the product's own bank shown whole in the report, at
// the panel's real size on the real home window: in its row of the topical
// results, and as the strongest and the weakest topic. The product's names
// are longer than the fixture bank's ("Addition and Subtraction within 100").

#include "data/keyed_record_file.h"
#include "dialog_answerer.h"
#include "home/home_window.h"
#include "home_window_fixture.h"
#include "label_checks.h"
#include "practice/page_viewer.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

class TestReportNames : public HomeWindowFixture
{
    Q_OBJECT

private:
    void verifyWhole(const QString &name)
    {
        QVERIFY2(label(name), qPrintable(name));
        QVERIFY2(WhyNotWhole(label(name)).isEmpty(), qPrintable(WhyNotWhole(label(name))));
    }
    // First attempts of the subject: paper index → score.
    void writeFirstScores(int subject, int papers, const QMap<int, QString> &scores)
    {
        std::array<QStringList, 6> lists;
        lists.fill(QStringList(papers));
        lists[4] = lists[5] = QStringList(papers, "0");
        for (auto it = scores.cbegin(); it != scores.cend(); ++it) {
            const int i = it.key() - 1;
            lists[0][i] = it.value();
            lists[2][i] = "0:12:05";
            lists[3][i] = "2026-03-12";
            lists[4][i] = "1";
        }
        const QString path = ResultFilePath(folder(), ResultFileKind::Marks, subject, "QP");
        QVERIFY(SaveSixRecords(lists, kMarksKeys, papers, path).ok());
    }

private slots:
    void init()
    {
        setUpWindowTest();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void cleanup() { tearDownWindowTest(); }

    void everyTopicNameWhole_data();
    void everyTopicNameWhole();
};

void TestReportNames::everyTopicNameWhole_data()
{
    QTest::addColumn<int>("subject");
    // clang-format off
    QTest::newRow("English") << 1;
    QTest::newRow("Mathematics") << 2;
    // clang-format on
}

void TestReportNames::everyTopicNameWhole()
{
    QFETCH(int, subject);
    m_home = std::make_unique<HomeWindow>(folder());
    QVERIFY(m_home->startUp());
    m_home->show();
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    QVERIFY(configuration.ok());
    const Subject &bank = configuration.value().subject(subject);
    QVERIFY(bank.topicCount >= 2);

    click(QStringLiteral("Tab0%1").arg(subject));
    click("ToolBar02"); // Report
    click("lblRCBar2"); // Topical Results
    for (int t = 1; t <= bank.topicCount; ++t) {
        QCOMPARE(label(QStringLiteral("TopLab%1").arg(t))->text(), bank.topicNames[t - 1]);
        verifyWhole(QStringLiteral("TopLab%1").arg(t));
    }

    // Each topic in turn the strongest, the one after it the weakest.
    for (int t = 1; t <= bank.topicCount; ++t) {
        const int next = t % bank.topicCount + 1;
        writeFirstScores(subject, bank.paperCount,
                         {{TopicFirstPaper(t), "100"}, {TopicFirstPaper(next), "10"}});
        click("ToolBar01"); // Home, and the report again: computed afresh
        click("ToolBar02");
        click("lblRCBar1"); // Overall Results
        QCOMPARE(label("ST")->text(), bank.topicNames[t - 1]);
        QCOMPARE(label("WT")->text(), bank.topicNames[next - 1]);
        verifyWhole("ST");
        verifyWhole("WT");
    }
}

QTEST_MAIN(TestReportNames)
#include "tst_report_names.moc"
