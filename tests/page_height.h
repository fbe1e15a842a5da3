#pragma once

// Measures a loaded page from its own layout: the height of its document, as
// the page's isolated script world reports it. Script is off for the pages'
// own world, and the isolated world answers even so. Used by the tests and
// the benchmarks alike.

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <memory>

namespace quillmark {

// The page's content height in pixels, once it has laid itself out; -1 when
// it does not answer within the time allowed. Waits in an event loop, so
// nothing spins while the page works.
inline int PageContentHeight(QWebEnginePage *page, int timeoutMs = 20000)
{
    auto height = std::make_shared<int>(-1);
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    page->runJavaScript(QStringLiteral("document.documentElement.scrollHeight"),
                        QWebEngineScript::ApplicationWorld,
                        [height, waiting](const QVariant &result) {
                            bool ok = false;
                            const int value = result.toInt(&ok);
                            *height = ok ? value : -1;
                            if (waiting)
                                waiting->quit();
                        });
    loop.exec();
    return *height;
}

} // namespace quillmark
