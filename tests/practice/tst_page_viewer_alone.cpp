// The page viewer of a program whose page engine library is missing: every
// page, and every print of one, ends with a message instead of a page, and
// nothing waits for an engine that is not there. This program is built
// without the engine beside it and is not told where the engine was built.

#include "practice/page_viewer.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace quillmark;

class TestPageViewerAlone : public QObject
{
    Q_OBJECT

private slots:
    void pageSaysWhatIsMissing();
    void printEndsAtOnce();
    void cleanupTestCase() { TakeDownPageViewer(); }
};

void TestPageViewerAlone::pageSaysWhatIsMissing()
{
    QWidget window;
    PageViewer *viewer = PageViewer::borrow(&window);
    QSignalSpy shown(viewer, &PageViewer::pageShown);
    viewer->showPage(QStringLiteral("/nowhere/page.mht"));
    QVERIFY(shown.wait(5000));
    QCOMPARE(shown.first().first().toBool(), false);
    QVERIFY(viewer->pageSettled());
    QVERIFY2(viewer->message().contains(QStringLiteral("quillmark-page-engine")),
             qPrintable(viewer->message()));
    viewer->giveBack();
    QCOMPARE(viewer->parent(), nullptr);
    QCOMPARE(viewer->message(), QString());
}

void TestPageViewerAlone::printEndsAtOnce()
{
    QWidget window;
    PageViewer *viewer = PageViewer::borrow(&window);
    QSignalSpy printed(viewer, &PageViewer::printFinished);
    viewer->printPage(nullptr, QStringLiteral("Heading"));
    QVERIFY(viewer->isPrinting());
    QVERIFY(printed.wait(5000));
    QCOMPARE(printed.first().first().toBool(), false);
    QVERIFY(!viewer->isPrinting());

    QSignalSpy written(viewer, &PageViewer::pdfPrintingFinished);
    viewer->printPageToPdf(QStringLiteral("/nowhere/page.pdf"), QStringLiteral("Heading"));
    QVERIFY(written.wait(5000));
    QCOMPARE(written.first().at(1).toBool(), false);
    QVERIFY(!viewer->isPrinting());
    viewer->giveBack();
}

QTEST_MAIN(TestPageViewerAlone)
#include "tst_page_viewer_alone.moc"
