// Every question page of the product's bank, rendered as the page viewer of a
// practice window on a 1366 × 768 screen shows it (805 × 506 pixels), fits
// without scrolling.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

// Counts the frames the view paints: a page's size is known with its first
// frame, which comes after loadFinished.
class FrameCounter : public QObject
{
public:
    int frames = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            ++frames;
        return false;
    }
};

class TestPageFit : public QObject
{
    Q_OBJECT

private slots:
    void everyPageFitsTheViewer();
};

void TestPageFit::everyPageFitsTheViewer()
{
    const QSize viewer(805, 506);
    QTemporaryDir folder;
    QWebEngineView view;
    view.resize(viewer);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    FrameCounter counter;
    QVERIFY(view.focusProxy());
    view.focusProxy()->installEventFilter(&counter);

    QStringList pages;
    for (const QString &name : QDir(QStringLiteral(":/custom")).entryList()) {
        const int number = name.toInt();
        if (number >= 10000 && number < 30000)
            pages << name;
    }
    QVERIFY(pages.size() > 800);

    QStringList tooTall;
    for (const QString &page : std::as_const(pages)) {
        const QString path = folder.filePath(page + ".mht");
        QVERIFY(QFile::copy(":/custom/" + page, path));
        QSignalSpy loaded(view.page(), &QWebEnginePage::loadFinished);
        view.load(QUrl::fromLocalFile(path));
        QVERIFY2(loaded.wait(10000), qPrintable(page));
        QVERIFY2(loaded.first().first().toBool(), qPrintable(page));
        // Until the page's first frame, the size is still the last page's.
        const int framesBefore = counter.frames;
        view.focusProxy()->update();
        QElapsedTimer patience;
        patience.start();
        while (counter.frames <= framesBefore + 1 && patience.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        QVERIFY2(counter.frames > framesBefore + 1, qPrintable(page + " was never drawn"));
        const int height = qCeil(view.page()->contentsSize().height());
        if (height > viewer.height())
            tooTall << QStringLiteral("%1 (%2 px)").arg(page).arg(height);
    }
    QVERIFY2(tooTall.isEmpty(), qPrintable(QStringLiteral("%1 pages are taller than %2 px: %3")
                                               .arg(tooTall.size())
                                               .arg(viewer.height())
                                               .arg(tooTall.join(", "))));
}

QTEST_MAIN(TestPageFit)
#include "tst_page_fit.moc"
