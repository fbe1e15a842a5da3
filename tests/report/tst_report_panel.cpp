// The report panel and the printed report card on the real home window, in a
// temporary working folder with the fixture bank (English: 3 topics, 15
// papers).

#include "data/keyed_record_file.h"
#include "dialog_answerer.h"
#include "home/home_window.h"
#include "home_window_fixture.h"
#include "label_checks.h"
#include "practice/page_viewer.h"
#include "report/report_panel.h"
#include "report/report_printing.h"
#include "results/pupils.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

// Drives the real home window's report panel and the printed report cards from a temporary working
// folder. Most tests first write marks and trend records with writeEnglishMarks or WriteBytes.
// They then call start(), or build the window themselves, and click named widgets to open panels
// and pages. The figures are read back from label texts, accessible text, grabbed pixels or, for
// printing, the text pdftotext pulls out of the saved PDF. init builds the fixture store and sets
// a UK English default locale before every test, so the expected number and date strings hold, and
// cleanup tears the window down.
class TestReportPanel : public HomeWindowFixture
{
    Q_OBJECT

private:
    // Finds the widget by object name anywhere under the home window; findChild gives null when
    // nothing matches, so every caller's -> depends on the name existing.
    QWidget *widget(const QString &name) const { return m_home->findChild<QWidget *>(name); }
    // English marks: paper index → {first score, second score}.
    void writeEnglishMarks(const QMap<int, QPair<QString, QString>> &scores)
    {
        // Six parallel lists, one entry per fixture paper: first score, second score, time taken,
        // date, and two 0/1 flags that become 1 when a first or a second score is given.
        std::array<QStringList, 6> lists;
        for (auto &list : lists)
            list = QStringList(15);
        lists[4] = lists[5] = QStringList(15, "0");
        for (auto it = scores.cbegin(); it != scores.cend(); ++it) {
            // Map keys are 1-based paper indices, so paper 1 lands in list position 0; a key above
            // 15 would fall outside the lists.
            const int i = it.key() - 1;
            lists[0][i] = it.value().first;
            // The time is written unpadded; reportCardPrintsToPdf expects it to appear on the card
            // as 0:12:05.
            lists[2][i] = "0:12:5";
            lists[3][i] = "03/12/2026";
            lists[4][i] = "1";
            // An empty second string leaves the second score blank and its flag at 0, so that
            // paper counts as tried once.
            if (!it.value().second.isEmpty()) {
                lists[1][i] = it.value().second;
                lists[5][i] = "1";
            }
        }
        // Each call saves over the whole subject 1 marks file, so a later call replaces every
        // earlier score rather than adding to them.
        QVERIFY(SaveSixRecords(lists, kMarksKeys, 15, file(ResultFileKind::Marks, 1)).ok());
    }

private slots:
    void init()
    {
        setUpWindowTest();
        // The fixture store goes into the working folder before any test builds the window, so the
        // bank is in place when the window starts.
        MakeFixtureStore(folder());
        // The default locale fixes how percentages and dates are formatted; the printed-date
        // expectation in reportCardPrintsToPdf is built with QLocale(), so it follows this
        // setting.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void cleanup() { tearDownWindowTest(); }

    void figuresReachThePanel();
    void figuresAreReachedAndSaid();
    void pagesOpenLikeAnAccordion();
    void attemptsNamedAsOnTheHomePanel();
    void headsInTheColoursOfTheirBars_data();
    void headsInTheColoursOfTheirBars();
    void tenLongNamesStayWhole();
    void trendPageReadsWhole();
    void cardHeadingsFitTheirColumns_data();
    void cardHeadingsFitTheirColumns();
    void reportCardPrintsToPdf();
    void everyPupilsCardInOnePdf();
};

// Papers 1 and 2 fall in topic 1 and paper 6 in topic 2 (five papers a topic). So topic 1 averages
// (80+60)/2 = 70%, topic 2 scores 90% then 100%, and the overall first-attempt average is
// (80+60+90)/3 = 76.67, shown as 76.7%.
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
    // Grammar at 70% is below Vocabulary at 90%; topic 3 has no marks and is shown as neither.
    QCOMPARE(label("WT")->text(), "Grammar");
    QCOMPARE(label("ST")->text(), "Vocabulary");
    QCOMPARE(label("TopLab1")->text(), "Grammar");
    QCOMPARE(label("TMark1A")->text(), "70%");
    QCOMPARE(label("TMark1B")->text(), QString());
    QCOMPARE(label("TMark2A")->text(), "90%");
    QCOMPARE(label("TMark2B")->text(), "100%");
    // A bar's width is its back cell's width times its fraction: 100% fills the cell, 70% takes
    // qRound(width × 0.7), and a blank second attempt gives width 0.
    QCOMPARE(label("TBar2B")->width(), widget("TBack2B")->width()); // 100 % fills its cell
    QCOMPARE(label("TBar1A")->width(), qRound(widget("TBack1A")->width() * 0.7));
    QCOMPARE(label("TBar1B")->width(), 0);
    // Rows beyond the bank's three topics, up to the ten the panel holds, are hidden together with
    // their bar cells.
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(label(QStringLiteral("TopLab%1").arg(n))->isHidden(), n > 3);
        QCOMPARE(widget(QStringLiteral("TBack%1A").arg(n))->isHidden(), n > 3);
    }

    // Computed afresh at every opening.
    writeEnglishMarks({{1, {"80", ""}}});
    // Going Home and back to Report recomputes from the rewritten file: with a single first score
    // of 80 and no second scores, the second average and the weakest topic show a dash and topic
    // 2's cell is empty.
    click("ToolBar01");
    click("ToolBar02");
    QCOMPARE(label("OScore1")->text(), "80%");
    QCOMPARE(label("OScore2")->text(), "-");
    QCOMPARE(label("WT")->text(), "-");
    QCOMPARE(label("TMark2A")->text(), QString());
}

// From the keyboard the report is heard: Report goes on to its first figure,
// Tab reaches every figure with its value, and a page opened with Space is
// named as the focus comes into it.
void TestReportPanel::figuresAreReachedAndSaid()
{
    writeEnglishMarks({{1, {"80", ""}}, {2, {"60", ""}}, {6, {"90", "100"}}});
    WriteBytes(file(ResultFileKind::Trend, 1), "#TRD#>80>60>90\r\n");
    start();
    // The window must be active for keyboard focus and synthetic key clicks to reach its widgets.
    m_home->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_home.get()));
    // Gives what a screen reader would announce, the accessible name and description joined by " |
    // "; an empty description leaves the trailing separator the expected strings contain.
    auto said = [](QWidget *widget) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible->text(QAccessible::Name) + " | " +
               accessible->text(QAccessible::Description);
    };
    auto focus = [] { return QApplication::focusWidget(); };
    label("ToolBar02")->setFocus();
    // Space on the focused Report item opens the panel and moves the focus to the first figure,
    // whose spoken value rounds 76.7% to a whole 77 percent.
    QTest::keyClick(focus(), Qt::Key_Space);
    QCOMPARE(focus(), widget("OScore1"));
    QCOMPARE(said(focus()), "1st Attempt Average Score: 77 percent | ");
    QCOMPARE(QAccessible::queryAccessibleInterface(widget("RC1Summary"))->text(QAccessible::Name),
             "Overall Results");
    QStringList heard;
    // Four Tabs visit the remaining summary figures in on-screen order; the spoken count says "3
    // of 15" where the label shows "3 / 15".
    for (int press = 0; press < 4; ++press) {
        QTest::keyClick(focus(), Qt::Key_Tab);
        heard << said(focus());
    }
    QCOMPARE(heard, (QStringList{"2nd Attempt Average Score: 100 percent | ",
                                 "Number of Papers Completed: 3 of 15 | ",
                                 "Weakest Topic: Grammar | ", "Strongest Topic: Vocabulary | "}));

    label("RCBar2")->setFocus();
    // Opening the topical page moves the focus to its first row, whose name carries both attempts;
    // a blank second attempt is read as not tried yet.
    QTest::keyClick(focus(), Qt::Key_Space);
    QVERIFY(widget("RC2Topical")->isVisible());
    QCOMPARE(focus(), widget("TopLab1"));
    QCOMPARE(said(focus()), "Grammar: 1st attempts 70 percent, 2nd attempts not tried yet | ");
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(said(focus()), "Vocabulary: 1st attempts 90 percent, 2nd attempts 100 percent | ");

    label("RCBar3")->setFocus();
    // The trend chart is announced by name, with the scores it plots listed in its description.
    QTest::keyClick(focus(), Qt::Key_Space);
    QCOMPARE(focus(), widget("RC3TrendPlot"));
    QCOMPARE(said(focus()), "Trend chart | The last 3 first-attempt scores, oldest first: 80 "
                            "percent, 60 percent, 90 percent.");
    // Nothing of the pages closed is reached.
    for (int press = 0; press < 12; ++press) {
        // Twelve Tabs go well past the trend page's own controls, and the focus must never land
        // inside either closed page.
        QTest::keyClick(focus(), Qt::Key_Tab);
        QVERIFY2(!widget("RC1Summary")->isAncestorOf(focus()) &&
                     !widget("RC2Topical")->isAncestorOf(focus()),
                 qPrintable(focus()->objectName()));
    }
}

void TestReportPanel::pagesOpenLikeAnAccordion()
{
    start();
    click("ToolBar02");
    auto *panel = widget("Body_Report");
    // Header bars are 17 pixels high: the open page's bar sits at the top, the closed bars stack
    // at the bottom at h − 34 and h − 17, and the open page fills the gap from 17, so its height
    // is h − 51.
    const int h = panel->height();
    auto top = [this](const QString &name) { return widget(name)->y(); };
    // Overall Results open: the other two bars at the bottom.
    QCOMPARE(top("RCBar1"), 0);
    QCOMPARE(top("RCBar3"), h - 17);
    QCOMPARE(top("RCBar2"), h - 34);
    QCOMPARE(top("RC1Summary"), 17);
    QCOMPARE(widget("RC1Summary")->height(), h - 51);

    click("lblRCBar2");
    QCOMPARE(m_home->state().reportPage, 2);
    // Opening page 2 lifts its bar to just under bar 1, so its page starts at 34, while bar 3
    // stays at the bottom.
    QCOMPARE(top("RCBar2"), 17);
    QCOMPARE(top("RCBar3"), h - 17);
    QCOMPARE(top("RC2Topical"), 34);

    click("RCBar3");
    QCOMPARE(top("RCBar3"), 34);
    QCOMPARE(top("RC3Trend"), 51);
    const QRect open = widget("RC3Trend")->geometry();
    // Clicking the bar of the page already open must neither close it nor move anything.
    click("RCBar3"); // the open page's bar changes nothing
    QCOMPARE(widget("RC3Trend")->geometry(), open);
    QCOMPARE(top("RCBar2"), 17);

    // reportPage in the window state keeps the open page across a trip to Home and back, while a
    // subject tab click resets it to 1.
    click("ToolBar01"); // Home, then Report again: the same page
    click("ToolBar02");
    QCOMPARE(top("RC3Trend"), 51);
    click("Tab01"); // a tab click starts from Overall Results
    QCOMPARE(m_home->state().reportPage, 1);
    click("ToolBar02");
    QCOMPARE(top("RC1Summary"), 17);

    // From the keyboard: a header bar takes the focus and Space opens its page.
    widget("RCBar2")->setFocus();
    // Space on a focused header bar opens its page just as a click does.
    QTest::keyClick(widget("RCBar2"), Qt::Key_Space);
    QCOMPARE(m_home->state().reportPage, 2);
    QCOMPARE(top("RC2Topical"), 34);
}

void TestReportPanel::attemptsNamedAsOnTheHomePanel()
{
    // The home panel's "1st Attempt:" and "2nd Attempt:", without the colon.
    start();
    // Collects the distinct home-panel label texts containing "Attempt" with their last character,
    // the colon, removed; the order they are found in decides which is first.
    QStringList homeWords;
    for (const QLabel *each : widget("Body_Home")->findChildren<QLabel *>()) {
        if (each->text().contains("Attempt") && !homeWords.contains(each->text().chopped(1)))
            homeWords << each->text().chopped(1);
    }
    QCOMPARE(homeWords.size(), 2); // first attempts, then second ones
    QCOMPARE(label("Label5")->text(), homeWords[0]);
    QCOMPARE(label("Label6")->text(), homeWords[1]);
    // The two summary figure texts must begin with those same words followed by a space.
    QVERIFY(label("SumyL1")->text().startsWith(homeWords[0] + " "));
    QVERIFY(label("SumyL2")->text().startsWith(homeWords[1] + " "));
    // No report label may spell the attempts out as First or Second.
    for (const QLabel *each : widget("Body_Report")->findChildren<QLabel *>()) {
        QVERIFY2(!each->text().contains("First") && !each->text().contains("Second"),
                 qPrintable(each->text()));
    }
}

void TestReportPanel::headsInTheColoursOfTheirBars_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("bar");
    // clang-format off
    QTest::newRow("1st attempt") << "Label5" << "TBar1A";
    QTest::newRow("2nd attempt") << "Label6" << "TBar1B";
    // clang-format on
}

void TestReportPanel::headsInTheColoursOfTheirBars()
{
    QFETCH(QString, head);
    QFETCH(QString, bar);
    writeEnglishMarks({{1, {"80", "90"}}});
    start();
    click("ToolBar02");
    click("lblRCBar2");
    QLabel *heading = label(head);
    QVERIFY2(WhyNotWhole(heading).isEmpty(), qPrintable(WhyNotWhole(heading)));
    // Pixel (1,1) of each grabbed widget is taken as its background; the heading's must equal its
    // bar's.
    const QColor ground = heading->grab().toImage().pixelColor(1, 1);
    QCOMPARE(ground, label(bar)->grab().toImage().pixelColor(1, 1));
    // The colours the head is given, and what they come to on the screen.
    const QPalette palette = heading->palette();
    QCOMPARE(palette.color(heading->backgroundRole()), ground);
    // Both the text colour the palette gives against that background and the contrast measured
    // from the drawn pixels must reach a ratio of 4.5.
    const double given = ContrastRatio(palette.color(heading->foregroundRole()), ground);
    QVERIFY2(given >= 4.5, qPrintable(QString::number(given)));
    QVERIFY2(DrawnContrast(heading) >= 4.5, qPrintable(QString::number(DrawnContrast(heading))));
}

// The trend page: its legend and axis words whole, the chart sharp on the
// screen it is on, with the days the papers were marked.
void TestReportPanel::trendPageReadsWhole()
{
    writeEnglishMarks({{1, {"80", ""}}, {2, {"100", ""}}});
    WriteBytes(file(ResultFileKind::Trend, 1),
               "#TRD#>80>100\r\n#TRP#>101 2026-12-01>102 2026-12-09\r\n");
    start();
    click("ToolBar02");
    click("RCBar3");
    QLabel *plot = label("RC3TrendPlot");
    QVERIFY(plot->isVisible());
    // The pixmap's device pixel ratio must match the label's and its logical size the label's
    // size, so the chart is drawn at full resolution and not scaled.
    QCOMPARE(plot->pixmap().devicePixelRatio(), plot->devicePixelRatioF());
    QCOMPARE(plot->pixmap().deviceIndependentSize(), QSizeF(plot->size()));
    QStringList legend;
    for (QLabel *level : widget("Label7")->findChildren<QLabel *>()) {
        QVERIFY2(WhyNotWhole(level).isEmpty(), qPrintable(WhyNotWhole(level)));
        legend << level->text();
    }
    // The legend holds eleven level labels, including 0% and 100%, and each was checked above to
    // show its text whole.
    QCOMPARE(legend.size(), 11);
    QVERIFY(legend.contains("100%") && legend.contains("0%"));
    QVERIFY2(WhyNotWhole(label("Label8")).isEmpty(), qPrintable(WhyNotWhole(label("Label8"))));
    // The newest day is written in the chart's bottom strip, under its dot.
    const QImage chart = plot->pixmap().toImage();
    const qreal ratio = chart.devicePixelRatio();
    bool inked = false;
    // Scans the bottom 14 logical pixels across a band 8 logical pixels wide that ends at two
    // twenty-firsts of the chart's width, both scaled by the device pixel ratio; any pixel with
    // lightness under 150 counts as written text.
    for (int y = int(chart.height() - 14 * ratio); y < chart.height() && !inked; ++y)
        for (int x = int(chart.width() * 2 / 21 - 8 * ratio); x < chart.width() * 2 / 21; ++x)
            inked = inked || chart.pixelColor(x, y).lightness() < 150;
    QVERIFY(inked);
}

void TestReportPanel::tenLongNamesStayWhole()
{
    start();
    click("ToolBar02");
    click("lblRCBar2");
    // The figures are handed to the panel directly, bypassing the marks files, so every one of the
    // kMaxTopics rows gets a long name and a 50% first bar.
    ReportFigures figures;
    for (int n = 0; n < kMaxTopics; ++n) {
        figures.rows[n].name =
            QStringLiteral("Addition and Subtraction of Numbers within %1 Thousand").arg(n + 1);
        figures.rows[n].visible = true;
        figures.rows[n].firstText = "50%";
        figures.rows[n].firstFraction = 0.5;
    }
    m_home->findChild<ReportPanel *>()->showFigures(figures);
    auto *rows = m_home->findChild<QScrollArea *>("TopicRows");
    // A positive scroll-bar maximum proves the rows overflow the page, so each row below must be
    // scrolled into view before it is checked.
    QVERIFY(rows->verticalScrollBar()->maximum() > 0); // more than the page holds

    QRect above;
    for (int n = 1; n <= kMaxTopics; ++n) {
        QLabel *name = label(QStringLiteral("TopLab%1").arg(n));
        // Scrolls the row into view with no margin, so the wholeness and in-sight checks judge it
        // on screen.
        rows->ensureWidgetVisible(name, 0, 0);
        QVERIFY2(WhyNotWhole(name).isEmpty(), qPrintable(WhyNotWhole(name)));
        // Each name must start at or below the bottom of the one before; above starts as an empty
        // rectangle at 0, so the first name needs only y ≥ 0.
        QVERIFY(name->y() >= above.y() + above.height());
        // Both bars in sight beside their name, within its lines.
        for (QChar column : {'A', 'B'}) {
            QWidget *back = widget(QStringLiteral("TBack%1%2").arg(n).arg(column));
            QVERIFY(WhollyInSight(back));
            const QRect cell = back->geometry();
            // Each bar cell lies to the right of its name and within the name's top and bottom,
            // even when the long name wraps onto several lines.
            QVERIFY(cell.left() > name->geometry().right());
            QVERIFY(cell.top() >= name->y() && cell.bottom() <= name->geometry().bottom());
        }
        above = name->geometry();
    }
}

void TestReportPanel::cardHeadingsFitTheirColumns_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("pageShare"); // of the width of an A4 page

    // Rows cover proportional, serif and monospace families, sizes up to 24 points, and tables
    // squeezed into half the page width.
    QTest::newRow("sans, 10 points, whole page") << "DejaVu Sans" << 10.0 << 1.0;
    QTest::newRow("serif, 14 points, whole page") << "DejaVu Serif" << 14.0 << 1.0;
    QTest::newRow("monospace, 12 points, whole page") << "DejaVu Sans Mono" << 12.0 << 1.0;
    QTest::newRow("sans, 24 points, whole page") << "DejaVu Sans" << 24.0 << 1.0;
    QTest::newRow("sans, 10 points, half a page") << "DejaVu Sans" << 10.0 << 0.5;
    QTest::newRow("serif, 16 points, half a page") << "DejaVu Serif" << 16.0 << 0.5;
}

void TestReportPanel::cardHeadingsFitTheirColumns()
{
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(double, pageShare);
    SubjectSummary summary;
    summary.topicCount = 1;
    summary.paperCount = 5;
    summary.topicNames[0] = "Addition and Subtraction";
    summary.firstScores[0] = "66.7";
    summary.secondScores[0] = "100";
    summary.timesTaken[0] = "12:34:56";
    summary.dates[0] = "30/12/2026";
    // One topic with one recorded paper is enough to put a value in every column of the first row.
    const ReportCard card = MakeReportCard("Quillmark", "Mathematics", summary,
                                           ComputeReport(summary, {}), QDate(2026, 12, 13));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The target width is the printable width of the page in printer device pixels, scaled by
    // pageShare.
    const double width =
        printer.pageLayout().paintRectPixels(printer.resolution()).width() * pageShare;
    QFont font(family);
    font.setPointSizeF(points);

    const CardTable table = LayOutCardTable(card, font, &printer, width);
    QCOMPARE(table.widths.size(), CardColumnHeadings().size());
    double sum = 0;
    for (double each : table.widths)
        sum += each;
    // The column widths must add up to the whole target width within one pixel.
    QVERIFY2(std::abs(sum - width) < 1, qPrintable(QString("%1 of %2").arg(sum).arg(width)));
    QFont bold = table.font;
    bold.setBold(true);
    // Headings are measured in bold of the font the layout chose, which may be smaller than the
    // one requested.
    const QFontMetricsF headings(bold, &printer);
    const QFontMetricsF cells(table.font, &printer);
    for (qsizetype c = 0; c < table.widths.size(); ++c) {
        // The room for text in a column is its width less the padding on both sides.
        const double inside = table.widths[c] - 2 * table.padding;
        const QString &heading = CardColumnHeadings()[c];
        const QRectF wrapped =
            headings.boundingRect(QRectF(0, 0, inside, 1e9), Qt::TextWordWrap, heading);
        QVERIFY2(wrapped.width() <= inside + 0.5 && wrapped.height() <= table.headingHeight,
                 qPrintable(QString("\"%1\" needs %2 × %3, has %4 × %5")
                                .arg(heading)
                                .arg(wrapped.width())
                                .arg(wrapped.height())
                                .arg(inside)
                                .arg(table.headingHeight)));
        // Every cell of the first row must fit on one line within the same inside width.
        const QString cell = card.topics[0].papers[0].cells()[c];
        QVERIFY2(cells.horizontalAdvance(cell) <= inside, qPrintable(cell));
    }
}

void TestReportPanel::reportCardPrintsToPdf()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("This machine has a printer: the card would go to it.");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian's poppler-utils) is needed to read the card");
    writeEnglishMarks({{1, {"80", ""}}, {6, {"90", "100"}}});
    WriteBytes(file(ResultFileKind::Trend, 1), "#TRD#>80>90\r\n");
    start();
    const QString pdf = QDir(folder()).filePath("card.pdf");
    // The answerer picks card.pdf in the file dialog and both message boxes are accepted; the
    // first must report that no printer is set up.
    FileDialogAnswerer chooser(pdf);
    m_dialogs->answer({true, true});
    click("ToolBar03"); // Print
    QTRY_COMPARE(m_dialogs->pending(), 0);
    QVERIFY(m_dialogs->seen().first().startsWith("Print: No printer is set up"));
    QVERIFY(widget("Body_Home")->isVisible()); // the panel on show stays

    // The words of each page, a line of the page to a string.
    auto pageText = [&](int page) {
        QProcess reader;
        // -layout keeps each printed row on one text line, so a paper's cells can be matched as
        // one line once simplified() collapses the column gaps to single spaces.
        reader.start(pdftotext, {"-layout", "-f", QString::number(page), "-l",
                                 QString::number(page), pdf, "-"});
        reader.waitForFinished(20000);
        QStringList lines;
        for (const QString &line : QString::fromUtf8(reader.readAllStandardOutput()).split('\n'))
            lines << line.simplified();
        // The printed "fi" is one letter, a ligature, in the PDF's text.
        return lines.join('\n').normalized(QString::NormalizationForm_KC);
    };
    const QString first = pageText(1);
    const QString second = pageText(2);
    const QString all = first + '\n' + second;
    // Page 3 gives no text, so the card is exactly two pages.
    QVERIFY(pageText(3).isEmpty());
    // The averages follow from the marks: (80+90)/2 = 85% first, 100% second, 2 of 15 papers done.
    // Paper 6 prints as Paper 1 of the second topic, and the written time 0:12:5 appears as
    // 0:12:05.
    for (const QString &expected :
         {QString("Quillmark Test Papers"), QString("Report card: English"),
          "Printed on " + QLocale().toString(QDate::currentDate(), QLocale::LongFormat),
          QString("1st Attempt Average Score: 85%"), QString("2nd Attempt Average Score: 100%"),
          QString("Number of Papers Completed: 2 / 15"), QString("Weakest Topic: Grammar"),
          QString("Strongest Topic: Vocabulary"),
          QString("The last 2 first-attempt scores, oldest first: 80%, 90%."),
          // Done once: no second score; done twice: both.
          QString("Paper 1 80% 0:12:05 03/12/2026\n"),
          QString("Paper 1 90% 0:12:05 03/12/2026 100%\n"), QString("Paper 5\n")})
        QVERIFY2(all.contains(expected), qPrintable(expected + " not in:\n" + all));
    // A paper not done is blank, not a lone "%".
    QVERIFY2(!all.contains(QRegularExpression("(^|\\s)%")), qPrintable(all));
    // Two pages, numbered, and no topic split between them: each page has
    // as many fifth papers as first ones.
    QVERIFY2(first.contains("Page 1 of 2") && second.contains("Page 2 of 2"), qPrintable(all));
    // Lines starting "Paper 1" and then a space or the line end count the topics on a page;
    // needing the same count of Paper 2 to Paper 5 lines shows that every topic begun on a page
    // also ends there.
    for (const QString &page : {first, second}) {
        const int topics = int(
            page.count(QRegularExpression("^Paper 1( |$)", QRegularExpression::MultilineOption)));
        QVERIFY(topics > 0);
        for (int k = 2; k <= 5; ++k)
            QCOMPARE(int(page.count(QRegularExpression(QString("^Paper %1( |$)").arg(k),
                                                       QRegularExpression::MultilineOption))),
                     topics);
    }
}

// The teacher of a class prints every pupil's card of the subject at once:
// one PDF, each pupil's card starting on a page of its own.
void TestReportPanel::everyPupilsCardInOnePdf()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("This machine has a printer: the cards would go to it.");
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (Debian's poppler-utils) is needed to read cards");
    const QString data = QDir(folder()).filePath("data");
    // SettlePupils gives the first pupil, then three more are added in order; the last, Dev, never
    // gets a marks store.
    const Result<QList<Pupil>> first = SettlePupils(data, "Ann Lee");
    QVERIFY(first.ok());
    QList<Pupil> pupils{first->first()};
    for (const char *name : {"Ben Okafor", "Cara Ó Sé", "Dev (not started)"})
        pupils << AddPupil(data, name).value();
    // Only the first three pupils get a store, each with one first score on paper 1, of 50, 60 and
    // 70, on a different day.
    for (qsizetype k = 0; k < 3; ++k) {
        const QString pupilFolder = PupilFolder(data, pupils[k].id);
        MakeFixtureStore(pupilFolder);
        std::array<QStringList, 6> lists;
        for (auto &list : lists)
            list = QStringList(15);
        lists[4] = lists[5] = QStringList(15, "0");
        lists[0][0] = QString::number(50 + 10 * k);
        lists[2][0] = "0:12:05";
        lists[3][0] = "2026-12-0" + QString::number(k + 1);
        lists[4][0] = "1";
        QVERIFY(SaveSixRecords(lists, kMarksKeys, 15,
                               ResultFilePath(pupilFolder, ResultFileKind::Marks, 1, "QT"))
                    .ok());
    }
    // The window works in the first pupil's folder, with that pupil set through setPupil before
    // startUp.
    m_home = std::make_unique<HomeWindow>(PupilFolder(data, pupils[0].id));
    m_home->setPupil(data, pupils[0], true);
    QVERIFY(m_home->startUp());
    m_home->show();
    click("Tab04");     // Help
    click("ToolBar03"); // Pupils
    const QString pdf = QDir(folder()).filePath("cards.pdf");
    {
        FileDialogAnswerer chooser(pdf);
        // Three message boxes are accepted in turn: the first asks to print every English card and
        // the last reports three saved; the file chooser answers only inside this block.
        m_dialogs->answer({true, true, true});
        click("ButCardsPrint");
        QTRY_COMPARE(m_dialogs->pending(), 0);
    }
    QVERIFY(m_dialogs->seen().value(0).startsWith("Pupils: Print every pupil's English report "
                                                  "card?"));
    QVERIFY2(m_dialogs->last().contains("The 3 report cards were saved as"),
             qPrintable(m_dialogs->last()));

    auto text = [&](int page) {
        QProcess reader;
        reader.start(pdftotext,
                     {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        reader.waitForFinished(20000);
        return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    };
    // Each card names its pupil on its first page, in the pupils' order,
    // with that pupil's own score.
    QList<int> firstPages;
    // Pages are read until four card starts are found or twelve pages are done. A matched pupil's
    // index must equal the number of cards already seen, which fixes the order, and the page must
    // carry that pupil's own 50 + 10 × k percent.
    for (int page = 1; page <= 12 && firstPages.size() < 4; ++page) {
        const QString words = text(page);
        for (qsizetype k = 0; k < pupils.size(); ++k) {
            if (words.contains(pupils[k].name)) {
                QCOMPARE(k, firstPages.size());
                QVERIFY2(words.contains(QString::number(50 + 10 * k) + "%"), qPrintable(words));
                firstPages << page;
            }
        }
    }
    // Only three starts appear because the fourth pupil, never given marks, gets no card; the
    // first card begins on page 1.
    QCOMPARE(firstPages.size(), 3); // Dev has no card: not started
    QCOMPARE(firstPages.first(), 1);
}

QTEST_MAIN(TestReportPanel)
#include "tst_report_panel.moc"
