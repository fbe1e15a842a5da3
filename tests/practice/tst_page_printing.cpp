// Printing a question page on the run's printer, as the pupil chose it in
// Setup on the home window, and the paper staying open while its page
// prints. The printer is set to a PDF file in the test's folder, so what was
// printed can be read back. Without a printer the page is saved as a PDF file
// instead, whose words pdftotext reads. Fixture bank: paper 101 opens on a
// page of its own.

#include "dialog_answerer.h"
#include "home/home_window.h"
#include "home_window_fixture.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "practice/voice.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace quillmark;
using namespace quillmark::testing;

class TestPagePrinting : public HomeWindowFixture
{
    Q_OBJECT

private:
    QString pdf() const { return m_dir->filePath("page.pdf"); }
    PageViewer *viewer() const { return window()->findChild<PageViewer *>("brwWebBrowser"); }
    // "home:Name" or "paper:Name": a clickable label of either window.
    void click(const QString &where)
    {
        const QString name = where.section(':', 1);
        QWidget *in = where.startsWith("home:") ? static_cast<QWidget *>(m_home.get()) : window();
        QLabel *target = in ? in->findChild<QLabel *>(name) : nullptr;
        QVERIFY2(target, qPrintable(where));
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // Setup on the help tab, its Printer button: printing to the PDF file.
    void setUpPrinter()
    {
        click("home:Tab04");
        click("home:ToolBar05");
        PrintDialogAnswerer answering(pdf());
        click("home:ButPrinter");
        QVERIFY(answering.answered());
        click("home:Tab01");
    }
    void openFirstPaper()
    {
        click("home:P1a");
        QVERIFY(window());
        QTRY_VERIFY_WITH_TIMEOUT(viewer()->pageSettled(), 20000);
        QCOMPARE(viewer()->message(), QString());
    }
    bool pdfIsWhole() const
    {
        const QByteArray bytes = ReadBytes(pdf());
        return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF");
    }
    // The printed words, line by line, as pdftotext reads them.
    QStringList printedLines() const
    {
        QProcess reader;
        reader.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf(), "-"});
        reader.waitForFinished(20000);
        return QString::fromUtf8(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    // The words of the page on screen, as the engine reads them; empty when
    // none come.
    QString shownWords() const
    {
        auto words = std::make_shared<QString>();
        auto *web = viewer()->findChild<QWebEngineView *>();
        web->page()->toPlainText([words](const QString &text) { *words = text.simplified(); });
        return QTest::qWaitFor([words] { return !words->isEmpty(); }, 10000) ? *words : QString();
    }

private slots:
    void init()
    {
        // The Setup panel asks the speech service for its voices: none here.
        Voice::listenInstead([](const QString &) {});
        setUpWindowTest();
        m_home = std::make_unique<HomeWindow>(m_dir->path());
        QVERIFY(m_home->startUp());
        m_home->show();
    }
    void cleanup()
    {
        tearDownWindowTest();
        Voice::listenInstead({});
    }

    void pageGoesToTheSetupPrinter();
    void headingIsOnPaperOnly();
    void paperStaysOpenWhileItsPagePrints_data();
    void paperStaysOpenWhileItsPagePrints();
};

void TestPagePrinting::pageGoesToTheSetupPrinter()
{
    setUpPrinter();
    openFirstPaper();
    PrintDialogAnswerer answering;
    click("paper:ToolBar03");
    QTRY_VERIFY_WITH_TIMEOUT(answering.answered(), 20000);
    QCOMPARE(answering.offeredFile(), pdf()); // the print dialog starts from Setup's choice
    QTRY_VERIFY_WITH_TIMEOUT(!window()->isPrinting(), 20000);
    QVERIFY2(pdfIsWhole(), ReadBytes(pdf()).left(20).constData());
    QCOMPARE(m_dialogs->seen(), QStringList()); // nothing went wrong
}

// The page saved as a PDF file, for want of a printer, starts with the paper
// (as its window's caption names it), the question and the day; the page on
// screen, and what a screen reader is given of it, stay without them.
void TestPagePrinting::headingIsOnPaperOnly()
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("This machine has a printer: the print dialog would show.");
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(),
             "pdftotext (Debian's poppler-utils) is needed to read the page");
    openFirstPaper();
    const QString day = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    FileDialogAnswerer chooser(pdf());
    m_dialogs->answer({true, true}); // saved as a PDF file instead; told so
    click("paper:ToolBar03");
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->pending(), 0, 20000);
    QVERIFY2(m_dialogs->last().contains("was saved"), qPrintable(m_dialogs->last()));

    const QStringList printed = printedLines();
    const QString heading = printed.value(0);
    QVERIFY2(heading.contains("Grammar - Paper 1") && heading.contains("Question 1") &&
                 heading.contains(day),
             qPrintable(printed.join('|')));
    QVERIFY2(printed.value(1).startsWith("Which word is a noun?"), qPrintable(printed.join('|')));
    const QString shown = shownWords();
    QVERIFY2(shown.startsWith("Which word is a noun?") && !shown.contains("Paper 1") &&
                 !shown.contains(day),
             qPrintable(shown));
}

void TestPagePrinting::paperStaysOpenWhileItsPagePrints_data()
{
    QTest::addColumn<QStringList>("before");     // clicked before printing
    QTest::addColumn<QString>("closing");        // clicked at once
    QTest::addColumn<QStringList>("afterwards"); // clicked once printed: the paper closes
    QTest::addColumn<int>("asked");              // dialogs those clicks bring up
    // clang-format off
    QTest::newRow("close button") << QStringList() << "paper:ToolBar04" << QStringList{"paper:ToolBar04"} << 1;
    QTest::newRow("title bar close") << QStringList() << "paper:imgProgClose" << QStringList{"paper:imgProgClose"} << 1;
    QTest::newRow("another paper") << QStringList() << "home:P2a" << QStringList{"home:P2a"} << 1;
    QTest::newRow("erasing results") << QStringList{"home:Tab04", "home:ToolBar02", "home:ButTrash"} << "home:ButTrash_Yes" << QStringList{"home:ButTrash", "home:ButTrash_Yes"} << 1;
    // clang-format on
}

// The engine prints the page on the run's printer in a thread of its own:
// a paper that closed under it would take the page away mid-print.
void TestPagePrinting::paperStaysOpenWhileItsPagePrints()
{
    QFETCH(QStringList, before);
    QFETCH(QString, closing);
    QFETCH(QStringList, afterwards);
    QFETCH(int, asked);
    setUpPrinter();
    openFirstPaper();
    QTest::keyClicks(window()->findChild<QWidget *>("FA1"), "2");
    for (const QString &where : before)
        click(where);
    const HomeState state = m_home->state();
    const QByteArray answers =
        ReadBytes(ResultFilePath(m_dir->path(), ResultFileKind::FirstAnswers, 1, "QT"));

    QPointer<PracticeWindow> paper = window();
    bool printingAtOnce = false;
    m_dialogs->answer({true}); // "wait until the page has printed"
    PrintDialogAnswerer answering(QString(), [&] {
        printingAtOnce = paper->isPrinting();
        click(closing);
    });
    click("paper:ToolBar03");
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogs->pending(), 0, 20000);
    QVERIFY(printingAtOnce);
    QVERIFY2(m_dialogs->last().contains("still being printed"), qPrintable(m_dialogs->last()));
    QCOMPARE(window(), paper.data());
    QCOMPARE(m_home->state().paperNumber, state.paperNumber);
    QCOMPARE(ReadBytes(ResultFilePath(m_dir->path(), ResultFileKind::FirstAnswers, 1, "QT")),
             answers);

    QTRY_VERIFY_WITH_TIMEOUT(!paper->isPrinting(), 20000);
    QVERIFY2(pdfIsWhole(), ReadBytes(pdf()).left(20).constData());
    for (int n = 0; n < asked; ++n)
        m_dialogs->answer({true});
    for (const QString &where : afterwards)
        click(where);
    QTRY_VERIFY(!paper);
    QTRY_COMPARE(m_dialogs->pending(), 0);
}

QTEST_MAIN(TestPagePrinting)
#include "tst_page_printing.moc"
