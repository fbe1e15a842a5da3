// Every question page of the product's bank, rendered as the page viewer of a
// practice window on a 1366 × 768 screen shows it (805 × 506 pixels), fits
// without scrolling.

#include "page_height.h"
#include "practice/page_viewer.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace quillmark;

class TestPageFit : public QObject
{
    Q_OBJECT

public:
    static void initMain() { PreparePageViewerEnvironment(); }

private slots:
    void initTestCase();
    void everyPageFitsTheViewer();

private:
    // Loads the page into the view and measures it; -1 when it does not load.
    int heightOf(const QString &path);

    QTemporaryDir m_folder;
    QWebEngineView m_view;
    QStringList m_pages;
};

void TestPageFit::initTestCase()
{
    m_view.resize(805, 506);
    m_view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_view));
    for (const QString &name : QDir(QStringLiteral(":/custom")).entryList()) {
        const int number = name.toInt();
        if (number >= 10000 && number < 30000)
            m_pages << name;
    }
    QVERIFY(m_pages.size() > 800);
}

int TestPageFit::heightOf(const QString &path)
{
    QSignalSpy loaded(m_view.page(), &QWebEnginePage::loadFinished);
    m_view.load(QUrl::fromLocalFile(path));
    if (!loaded.wait(20000) || !loaded.first().first().toBool())
        return -1;
    return PageContentHeight(m_view.page());
}

void TestPageFit::everyPageFitsTheViewer()
{
    // The measure itself: a page known to be tall is measured tall, so a
    // measure that answers nothing cannot pass every page.
    const QString tall = m_folder.filePath(QStringLiteral("tall.html"));
    {
        QFile file(tall);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><div style=\"height: 2000px\">tall</div></body></html>");
    }
    QVERIFY(heightOf(tall) >= 2000);

    QStringList tooTall;
    for (const QString &page : std::as_const(m_pages)) {
        const QString path = m_folder.filePath(page + ".mht");
        QVERIFY(QFile::copy(":/custom/" + page, path));
        const int height = heightOf(path);
        QVERIFY2(height > 0, qPrintable(page + " could not be measured"));
        if (height > m_view.height())
            tooTall << QStringLiteral("%1 (%2 px)").arg(page).arg(height);
    }
    QVERIFY2(tooTall.isEmpty(), qPrintable(QStringLiteral("%1 pages are taller than %2 px: %3")
                                               .arg(tooTall.size())
                                               .arg(m_view.height())
                                               .arg(tooTall.join(", "))));
}

QTEST_MAIN(TestPageFit)
#include "tst_page_fit.moc"
