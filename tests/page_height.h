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

// The number a script run in the page's isolated world answers; -1 when it
// does not answer within the time allowed. Waits in an event loop, so nothing
// spins while the page works.
inline int PageScriptNumber(QWebEnginePage *page, const QString &script, int timeoutMs = 20000)
{
    auto number = std::make_shared<int>(-1);
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                        [number, waiting](const QVariant &result) {
                            bool ok = false;
                            const int value = result.toInt(&ok);
                            *number = ok ? value : -1;
                            if (waiting)
                                waiting->quit();
                        });
    loop.exec();
    return *number;
}

// The page's content height in pixels, once it has laid itself out.
inline int PageContentHeight(QWebEnginePage *page, int timeoutMs = 20000)
{
    return PageScriptNumber(page, QStringLiteral("document.documentElement.scrollHeight"),
                            timeoutMs);
}

// The page's content height were all its words set in `family`, as on a
// computer without the font the page names first. The page keeps that font.
inline int PageContentHeightIn(QWebEnginePage *page, const QString &family)
{
    return PageScriptNumber(
        page, QStringLiteral("(() => {"
                             "  const style = document.createElement('style');"
                             "  style.textContent = 'body, body * { font-family: \"%1\" "
                             "!important; }';"
                             "  document.head.appendChild(style);"
                             "  return document.documentElement.scrollHeight;"
                             "})()")
                  .arg(family));
}

} // namespace quillmark
