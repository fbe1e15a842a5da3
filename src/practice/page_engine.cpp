// quillmark-page-engine: the question page views, drawn by Qt WebEngine.
// JavaScript is off; every request that is not the page on show or one of
// its "cid:" parts is blocked, links do not navigate and there is no context
// menu.

#include "practice/page_engine.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <memory>

namespace quillmark {

namespace {

// The page files on show: the only local files the views may load.
QSet<QUrl> &ShownPages()
{
    static QSet<QUrl> pages;
    return pages;
}

// The empty page a view shows between papers.
const QUrl &BlankPage()
{
    static const QUrl blank(QStringLiteral("about:blank"));
    return blank;
}

bool IsAllowed(const QUrl &url)
{
    return url.scheme() == QLatin1String("cid") || ShownPages().contains(url) || url == BlankPage();
}

// True once the page has been drawn, false until then. The first animation
// frame comes before the page is painted, the second only after that paint.
// The engine hands back a promise unresolved, so the answer is asked for
// again until it is true; the first asking sets the frames going.
const QString &PaintedYet()
{
    static const QString script =
        QStringLiteral("(() => {"
                       "  if (!('quillmarkPainted' in window)) {"
                       "    window.quillmarkPainted = false;"
                       "    requestAnimationFrame(() => requestAnimationFrame(() => {"
                       "      window.quillmarkPainted = true;"
                       "    }));"
                       "  }"
                       "  return window.quillmarkPainted;"
                       "})()");
    return script;
}

// How long a page that never draws (its window not on screen) is waited
// for: then there is no frame of another page on show either.
constexpr int kPaintAskMs = 4;
constexpr int kPaintAsks = 500;

// `text` as a script's string literal: every character escaped, so nothing
// in it can end the string or be read as script.
QString ScriptString(const QString &text)
{
    QString literal = QStringLiteral("'");
    for (const QChar c : text)
        literal += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return literal + QLatin1Char('\'');
}

// Puts `heading` at the top of the page, where only a print shows it: on
// screen it is not drawn, and so not in what a screen reader is given of the
// page either. Made once per page and kept in the script world's own window,
// which the page cannot reach; a later print only changes its words. The
// words go in as text, never as markup.
QString PrintedHeadingScript(const QString &heading)
{
    static const QString script =
        QStringLiteral("(() => {"
                       "  if (!document.body)"
                       "    return;"
                       "  if (!window.quillmarkHeading) {"
                       "    const style = document.createElement('style');"
                       "    style.textContent ="
                       "      '#quillmark-printed-heading { display: none; }'"
                       "      + ' @media print { #quillmark-printed-heading {'"
                       "      + ' display: block; margin: 0 0 16pt; padding: 0 0 4pt;'"
                       "      + ' border-bottom: 0.75pt solid #1d2a3a; color: #1d2a3a;'"
                       "      + ' font-size: 11pt; font-weight: bold; line-height: 1.3;'"
                       "      + ' white-space: pre-wrap; } }';"
                       "    (document.head || document.documentElement).append(style);"
                       "    window.quillmarkHeading = document.createElement('div');"
                       "    window.quillmarkHeading.id = 'quillmark-printed-heading';"
                       "    document.body.prepend(window.quillmarkHeading);"
                       "  }"
                       "  window.quillmarkHeading.textContent = %1;"
                       "})()");
    return script.arg(ScriptString(heading));
}

// Lets through the page on show and its "cid:" parts; nothing else leaves.
class PageRequestFilter : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!IsAllowed(info.requestUrl()))
            info.block(true);
    }
};

// A question page: it shows what the view opens and follows no link.
class QuestionPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool) override
    {
        return type != NavigationTypeLinkClicked && IsAllowed(url);
    }
};

void LockDown(QWebEngineSettings *settings)
{
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
}

// The web profile of every view: off the record, so nothing of the pages is
// kept on disk, and no network. It lives as long as the application, after
// every view.
QWebEngineProfile *PageProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setSpellCheckEnabled(false);
        profile->setUrlRequestInterceptor(new PageRequestFilter(profile));
        LockDown(profile->settings());
    }
    return profile;
}

class WebPageView : public QWebEngineView, public PageEngineView
{
public:
    WebPageView(QWidget *parent, const PageEngineEvents &events)
        : QWebEngineView(parent), m_events(events)
    {
        setPage(new QuestionPage(PageProfile(), this));
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        connect(this, &QWebEngineView::printFinished, this,
                [this](bool printed) { m_events.printed(printed); });
        connect(page(), &QWebEnginePage::pdfPrintingFinished, this,
                [this](const QString &path, bool ok) { m_events.pdfWritten(path, ok); });
        connect(page(), &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo &info) { loadingChanged(info); });
    }

    ~WebPageView() override
    {
        m_loads.reset();
        ShownPages().remove(m_url);
    }

    QWidget *widget() override { return this; }

    void load(const QString &path) override
    {
        ShownPages().remove(m_url);
        m_url = path.isEmpty() ? BlankPage() : QUrl::fromLocalFile(path);
        ShownPages().insert(m_url);
        ++*m_loads; // what is still on its way for the page before is nobody's now
        QWebEngineView::load(m_url);
    }

    void print(QPrinter *printer, const QString &heading) override
    {
        printHeaded(heading, [this, printer] { QWebEngineView::print(printer); });
    }

    void printToPdf(const QString &path, const QString &heading) override
    {
        printHeaded(heading, [this, path] { page()->printToPdf(path); });
    }

private:
    // The print starts once the heading is on the page, so none goes out
    // without it.
    void printHeaded(const QString &heading, const std::function<void()> &print)
    {
        page()->runJavaScript(PrintedHeadingScript(heading), QWebEngineScript::ApplicationWorld,
                              [view = QPointer<WebPageView>(this), print](const QVariant &) {
                                  if (view)
                                      print();
                              });
    }

    void loadingChanged(const QWebEngineLoadingInfo &info)
    {
        // The blank page between papers is nobody's page, and cut short by the
        // next paper's page it is no failure either.
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus ||
            info.url() == BlankPage() || info.url() != m_url)
            return;
        if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus) {
            m_events.shown(false);
            return;
        }
        // Loaded is not yet drawn: until the page has drawn itself, the view
        // still holds the frame of the page before.
        tellWhenPainted(*m_loads, kPaintAsks);
    }

    void tellWhenPainted(int load, int asksLeft)
    {
        page()->runJavaScript(PaintedYet(), QWebEngineScript::ApplicationWorld,
                              [view = QPointer<WebPageView>(this),
                               loads = std::weak_ptr<int>(m_loads), load,
                               asksLeft](const QVariant &painted) {
                                  // An answer for a page no longer asked for, or from a view
                                  // gone, changes nothing.
                                  const std::shared_ptr<int> now = loads.lock();
                                  if (!view || !now || *now != load)
                                      return;
                                  if (painted.toBool() || asksLeft <= 0) {
                                      view->m_events.shown(true);
                                      view->readText(load);
                                      return;
                                  }
                                  QTimer::singleShot(kPaintAskMs, view, [view, load, asksLeft] {
                                      view->tellWhenPainted(load, asksLeft - 1);
                                  });
                              });
    }

    void readText(int load)
    {
        // The words arrive later: by then another page may be on show, or the
        // view may be going (the engine answers every request even then, with
        // nothing).
        page()->toPlainText([view = QPointer<WebPageView>(this),
                             loads = std::weak_ptr<int>(m_loads), load](const QString &text) {
            if (const std::shared_ptr<int> now = loads.lock(); view && now && *now == load)
                view->m_events.textRead(text.simplified());
        });
    }

    PageEngineEvents m_events;
    QUrl m_url;
    // Counts the loads asked for; gone with the view.
    std::shared_ptr<int> m_loads = std::make_shared<int>(0);
};

} // namespace

class WebPageEngine : public QObject, public PageEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuillmarkPageEngine_iid)
    Q_INTERFACES(quillmark::PageEngine)

public:
    PageEngineView *makeView(QWidget *parent, const PageEngineEvents &events) override
    {
        return new WebPageView(parent, events);
    }
};

} // namespace quillmark

#include "page_engine.moc"
