// The floor of opening a paper and of Next: a bare QWebEngineView, with
// nothing of the program in the process, run the same way as the program's
// page viewer and timed the same way (screen_watch.h). It is made at the
// start and given a blank page, out of sight, while a bare window of the home
// window's size is on screen; then for each paper a new top-level window of
// the practice window's size and place is made (the last one closed), the
// view put in it at the page viewer's size and given the paper's first page;
// then, for Next, the following pages are loaded in the same view. The view
// is drawn with the web engine's settings that the program uses too: software
// drawing without OpenGL, which are also its fastest here.
//
// bench_bare_page PAGES x y width height viewX viewY viewWidth viewHeight
//   PAGES holds the pages 00.mht, 01.mht, ... in the order the program showed
//   them: eleven papers' first pages, then the pages Next led to. Prints the
//   times as bench_practice_window's children do.

#include "screen_watch.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineView>

#include <unistd.h>

using namespace quillmark::bench;

namespace {

constexpr int kPapers = 11;

void Idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Until the view has loaded its page, without spinning.
void WaitForLoad(QWebEngineView *view)
{
    QEventLoop loop;
    QObject::connect(view, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
}

// The moment the page first showed as it settled (-1 when it did not), and
// how many of the pictures showed the page before.
double Seen(ScreenWatch &watch, qint64 clicked, const QString &what, QImage *before,
            int *earlier = nullptr, int *pictures = nullptr)
{
    Idle(500); // the page settles; every drawing meanwhile is a picture
    const QList<ScreenSample> samples = watch.takeSamples();
    const QImage settled = watch.grab().picture;
    DescribeSamples(what, samples, settled, clicked);
    if (earlier && pictures) {
        *pictures = int(samples.size());
        *earlier = 0;
        for (const ScreenSample &sample : samples)
            *earlier += ShowsEarlierPicture(sample.picture, *before, settled, {});
    }
    *before = settled;
    if (DrawnPixels(settled) < 200)
        return -1;
    const qint64 shown = FirstShown(samples, settled, {});
    return shown < 0 ? -1 : (shown - clicked) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 10)
        return 2;
    const QDir pages(arguments[1]);
    const QStringList files = pages.entryList({QStringLiteral("*.mht")}, QDir::Files, QDir::Name);
    const QRect frame(arguments[2].toInt(), arguments[3].toInt(), arguments[4].toInt(),
                      arguments[5].toInt());
    const QRect area(arguments[6].toInt(), arguments[7].toInt(), arguments[8].toInt(),
                     arguments[9].toInt());
    if (files.size() <= kPapers)
        return 2;

    QWidget opener;
    opener.resize(405, 492);
    opener.show();
    ScreenWatch watch;
    if (!watch.ok())
        return 1;
    watch.movePointer(0, 0);
    auto *view = new QWebEngineView;
    view->load(QUrl(QStringLiteral("about:blank")));
    Idle(3000);

    QTextStream out(stdout);
    QWidget *window = nullptr;
    QImage before;
    for (int paper = 0; paper < kPapers; ++paper) {
        watch.stop();
        watch.takeSamples();
        const qint64 clicked = NowNs();
        if (window) {
            view->setParent(nullptr);
            window->close();
            window->deleteLater();
        }
        // As the program's practice window: the view in it, loading, then
        // the window shown.
        window = new QWidget;
        window->setGeometry(frame);
        view->setParent(window);
        view->setGeometry(area);
        view->show();
        view->load(QUrl::fromLocalFile(pages.filePath(files[paper])));
        window->show();
        watch.watchWindow(window->winId(), area);
        WaitForLoad(view);
        int earlier = 0;
        int pictures = 0;
        out << (paper == 0 ? "first " : "later ")
            << Seen(watch, clicked, QStringLiteral("bare paper"), &before, &earlier, &pictures)
            << "\n";
        if (paper > 0)
            out << "earlier " << earlier << " " << pictures << "\n";
        Idle(200);
    }
    for (qsizetype next = kPapers; next < files.size(); ++next) {
        watch.takeSamples();
        const qint64 clicked = NowNs();
        view->load(QUrl::fromLocalFile(pages.filePath(files[next])));
        WaitForLoad(view);
        out << "next " << Seen(watch, clicked, QStringLiteral("bare next"), &before) << "\n";
        Idle(100);
    }
    out.flush();
    watch.stop();
    delete window;
    return 0;
}
