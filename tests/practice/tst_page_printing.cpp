// Printing a question page on the run's printer, as the pupil chose it in
// Setup on the home window, and the paper staying open while its page
// prints. The printer is set to a PDF file in the test's folder, so what was
// printed can be read back. Fixture bank: paper 101 opens on a page of its own.

#include "dialog_answerer.h"
#include "home/home_window.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "results/result_files.h"
#include "test_support.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmark;
using namespace quillmark::testing;

class TestPagePrinting : public QObject
{
    Q_OBJECT

public:
    static void initMain() { PrepareTestPageViewer(); }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DialogAnswerer> m_dialogs;
    std::unique_ptr<HomeWindow> m_home;

    QString pdf() const { return m_dir->filePath("page.pdf"); }
    PracticeWindow *window() const { return m_home->practiceWindow(); }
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
    // Setup on the help tab: printing to the PDF file.
    void setUpPrinter()
    {
        click("home:Tab04");
        PrintDialogAnswerer answering(pdf());
        click("home:ToolBar04");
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

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_unique<DialogAnswerer>();
        m_home = std::make_unique<HomeWindow>(m_dir->path());
        QVERIFY(m_home->StartUp());
        m_home->show();
    }
    void cleanup()
    {
        m_home.reset();
        m_dialogs.reset();
    }

    void pageGoesToTheSetupPrinter();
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

void TestPagePrinting::paperStaysOpenWhileItsPagePrints_data()
{
    QTest::addColumn<QStringList>("before");     // clicked before printing
    QTest::addColumn<QString>("closing");        // clicked at once
    QTest::addColumn<QStringList>("afterwards"); // clicked once printed: the paper closes
    QTest::addColumn<int>("asked");              // dialogs those clicks bring up
    // clang-format off
    QTest::newRow("close button") << QStringList() << "paper:ToolBar04" << QStringList{"paper:ToolBar04"} << 1;
    QTest::newRow("title bar close") << QStringList() << "paper:imgProgClose" << QStringList{"paper:imgProgClose"} << 1;
    QTest::newRow("another paper") << QStringList() << "home:P2a" << QStringList{"home:P2a"} << 0;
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
    QCOMPARE(m_home->state().PaperNum, state.PaperNum);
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
