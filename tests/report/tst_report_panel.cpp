// The report panel and the printed report card on the real home window, in a
// temporary working folder with the fixture bank (English: 3 topics, 15
// papers).

#include "data/keyed_record_file.h"
#include "dialog_answerer.h"
#include "home/home_window.h"
#include "practice/page_viewer.h"
#include "report/report_panel.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

class TestReportPanel : public QObject
{
    Q_OBJECT

public:
    static void initMain() { PreparePageViewerEnvironment(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DialogAnswerer> m_dialogs;
    std::unique_ptr<HomeWindow> m_home;

    QString folder() const { return m_dir->path(); }
    QString file(ResultFileKind kind, int subject) const
    {
        return ResultFilePath(folder(), kind, subject, "QT");
    }
    QLabel *label(const QString &name) const { return m_home->findChild<QLabel *>(name); }
    QWidget *widget(const QString &name) const { return m_home->findChild<QWidget *>(name); }
    void click(const QString &name)
    {
        QVERIFY2(label(name), qPrintable(name));
        QTest::mouseClick(label(name), Qt::LeftButton);
    }
    // English marks: paper index → {first score, second score}.
    void writeEnglishMarks(const QMap<int, QPair<QString, QString>> &scores)
    {
        std::array<QStringList, 6> lists;
        for (auto &list : lists)
            list = QStringList(15);
        lists[4] = lists[5] = QStringList(15, "0");
        for (auto it = scores.cbegin(); it != scores.cend(); ++it) {
            const int i = it.key() - 1;
            lists[0][i] = it.value().first;
            lists[2][i] = "0:12:5";
            lists[3][i] = "03/12/2026";
            lists[4][i] = "1";
            if (!it.value().second.isEmpty()) {
                lists[1][i] = it.value().second;
                lists[5][i] = "1";
            }
        }
        QVERIFY(SaveSixRecords(lists, kMarksKeys, 15, file(ResultFileKind::Marks, 1)).ok());
    }
    void start()
    {
        m_home = std::make_unique<HomeWindow>(folder());
        QVERIFY(m_home->StartUp());
        m_home->show();
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_unique<DialogAnswerer>();
        MakeFixtureStore(folder());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void cleanup()
    {
        m_home.reset();
        m_dialogs.reset();
    }

    void figuresReachThePanel();
    void pagesOpenLikeAnAccordion();
    void trendChartPixels_data();
    void trendChartPixels();
    void reportCardPrintsToPdf();
};

void TestReportPanel::figuresReachThePanel()
{
    // Topic 1: 80 and 60; topic 2: 90, tried again for 100.
    writeEnglishMarks({{1, {"80", ""}}, {2, {"60", ""}}, {6, {"90", "100"}}});
    WriteBytes(file(ResultFileKind::Trend, 1), "#TRD#>80>60>90\r\n");
    start();
    click("ToolBar02"); // Report
    QVERIFY(widget("Body_Report")->isVisible());
    QCOMPARE(label("OScore1")->text(), "76.7%");
    QCOMPARE(label("OScore2")->text(), "100%");
    QCOMPARE(label("PCNum")->text(), "3 / 15");
    QCOMPARE(label("WT")->text(), " Grammar");
    QCOMPARE(label("ST")->text(), " Vocabulary");
    QCOMPARE(label("TopLab1")->text(), "Grammar");
    QCOMPARE(label("TMark1A")->text(), "70%");
    QCOMPARE(label("TMark1B")->text(), QString());
    QCOMPARE(label("TMark2A")->text(), "90%");
    QCOMPARE(label("TMark2B")->text(), "100%");
    QCOMPARE(label("TBar2B")->width(), widget("TBack2B")->width()); // 100 % fills its cell
    QCOMPARE(label("TBar1A")->width(), qRound(widget("TBack1A")->width() * 0.7));
    QCOMPARE(label("TBar1B")->width(), 0);
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(label(QStringLiteral("TopLab%1").arg(n))->isHidden(), n > 3);
        QCOMPARE(widget(QStringLiteral("TBack%1A").arg(n))->isHidden(), n > 3);
    }

    // Computed afresh at every opening.
    writeEnglishMarks({{1, {"80", ""}}});
    click("ToolBar01");
    click("ToolBar02");
    QCOMPARE(label("OScore1")->text(), "80%");
    QCOMPARE(label("OScore2")->text(), "-");
    QCOMPARE(label("WT")->text(), "-");
    QCOMPARE(label("TMark2A")->text(), QString());
}

void TestReportPanel::pagesOpenLikeAnAccordion()
{
    start();
    click("ToolBar02");
    auto *panel = widget("Body_Report");
    const int h = panel->height();
    auto top = [this](const QString &name) { return widget(name)->y(); };
    // Overall Results open: the other two bars at the bottom.
    QCOMPARE(top("RCBar1"), 0);
    QCOMPARE(top("RCBar3"), h - 17);
    QCOMPARE(top("RCBar2"), h - 34);
    QCOMPARE(top("RC1Summary"), 17);
    QCOMPARE(widget("RC1Summary")->height(), h - 51);

    click("lblRCBar2");
    QCOMPARE(m_home->state().txtReportPos, 2);
    QCOMPARE(top("RCBar2"), 17);
    QCOMPARE(top("RCBar3"), h - 17);
    QCOMPARE(top("RC2Topical"), 34);

    click("RCBar3");
    QCOMPARE(top("RCBar3"), 34);
    QCOMPARE(top("RC3Trend"), 51);
    const QRect open = widget("RC3Trend")->geometry();
    click("RCBar3"); // the open page's bar changes nothing
    QCOMPARE(widget("RC3Trend")->geometry(), open);
    QCOMPARE(top("RCBar2"), 17);

    click("ToolBar01"); // Home, then Report again: the same page
    click("ToolBar02");
    QCOMPARE(top("RC3Trend"), 51);
    click("Tab01"); // a tab click starts from Overall Results
    QCOMPARE(m_home->state().txtReportPos, 1);
    click("ToolBar02");
    QCOMPARE(top("RC1Summary"), 17);

    // From the keyboard: a header bar takes the focus and Space opens its page.
    widget("RCBar2")->setFocus();
    QTest::keyClick(widget("RCBar2"), Qt::Key_Space);
    QCOMPARE(m_home->state().txtReportPos, 2);
    QCOMPARE(top("RC2Topical"), 34);
}

void TestReportPanel::trendChartPixels_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::newRow("empty") << QList<double>();
    QTest::newRow("100 then 0") << QList<double>{100, 0};
}

void TestReportPanel::trendChartPixels()
{
    QFETCH(QList<double>, values);
    const QSize size(337, 265);
    const QImage chart = TrendChart(values, size);
    const double stepX = size.width() / 21.0;
    const double stepY = size.height() / 100.0;
    auto colour = [&chart](double x, double y) {
        return chart.pixelColor(int(x), std::min(int(y), chart.height() - 1));
    };
    const QColor grid(224, 224, 224), blue(0, 0, 255);
    auto blueish = [](const QColor &c) {
        return c.blue() > 200 && c.red() < 120 && c.green() < 120;
    };
    for (int k = 10; k <= 90; k += 10)
        QCOMPARE(colour(size.width() - 3, k * stepY), grid);
    if (values.isEmpty()) {
        // Nothing but white and the grid.
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x)
                QVERIFY(chart.pixelColor(x, y) == Qt::white || chart.pixelColor(x, y) == grid);
        return;
    }
    // 100: the dot on the top edge, its black line through the whole height.
    QVERIFY(blueish(colour(stepX, 0)));
    for (double y : {size.height() * 0.25, size.height() * 0.5, size.height() * 0.95})
        QCOMPARE(colour(stepX, y).lightness() < 80, true);
    // 0: the dot on the bottom edge; its line has no length.
    QVERIFY(blueish(colour(2 * stepX, size.height() - 1)));
    QCOMPARE(colour(2 * stepX, size.height() * 0.35), QColor(Qt::white));
    // The blue line from the bottom-left corner to the first point.
    QVERIFY(blueish(colour(stepX / 2, size.height() / 2)));
    // Nothing right of the last point.
    QCOMPARE(colour(3 * stepX, size.height() * 0.55), QColor(Qt::white));
}

void TestReportPanel::reportCardPrintsToPdf()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("This machine has a printer: the card would go to it.");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian's poppler-utils) is needed to read the card");
    writeEnglishMarks({{1, {"80", ""}}, {6, {"90", "100"}}});
    start();
    const QString pdf = QDir(folder()).filePath("card.pdf");
    FileDialogAnswerer chooser(pdf);
    m_dialogs->answer({true, true});
    click("ToolBar03"); // Print
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QVERIFY(m_dialogs->seen().first().startsWith("Print: No printer is set up"));
    QVERIFY(widget("Body_Home")->isVisible()); // the panel on show stays

    QProcess reader;
    reader.start(pdftotext, {"-layout", pdf, "-"});
    QVERIFY(reader.waitForFinished(20000));
    QStringList lines;
    for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    QStringList expected{"Quillmark Test Papers"};
    const QStringList topics{"Grammar", "Vocabulary", "Grammar Cloze"};
    for (int t = 0; t < 3; ++t) {
        expected << topics[t] << "RULE"
                 << "Papers First take Time taken Date Second take"
                 << "score score"
                 << "RULE";
        for (int k = 1; k <= 5; ++k) {
            if (t == 0 && k == 1)
                expected << "Paper 1 80% 0:12:05 03/12/2026 %";
            else if (t == 1 && k == 1)
                expected << "Paper 1 90% 0:12:05 03/12/2026 100%";
            else
                expected << QStringLiteral("Paper %1 % %").arg(k);
        }
    }
    for (QString &line : lines) {
        if (line.startsWith("--------"))
            line = "RULE";
    }
    QCOMPARE(lines, expected);
}

QTEST_MAIN(TestReportPanel)
#include "tst_report_panel.moc"
