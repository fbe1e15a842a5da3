#include "practice/page_viewer.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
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

#include <unistd.h>

namespace quillmark {

namespace {

// The page files on show: the only local files the viewers may load.
QSet<QUrl> &ShownPages()
{
    static QSet<QUrl> pages;
    return pages;
}

// The empty page a viewer shows between papers.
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

// How long a page that never draws (its window not on screen) keeps its
// cover: then there is no frame of another page on show either.
constexpr int kPaintAskMs = 8;
constexpr int kPaintAsks = 250;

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

// A question page: it shows what the viewer opens and follows no link.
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

// The run's viewer.
QPointer<PageViewer> &RunViewer()
{
    static QPointer<PageViewer> viewer;
    return viewer;
}

} // namespace

QWebEngineProfile *PageProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        // Off the record: nothing of the pages is kept on disk.
        profile = new QWebEngineProfile(qApp);
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setSpellCheckEnabled(false);
        profile->setUrlRequestInterceptor(new PageRequestFilter(profile));
        LockDown(profile->settings());
    }
    return profile;
}

void WarmUpPageViewer()
{
    PageViewer::Borrow(nullptr)->giveBack();
}

namespace {

class WarmUpAfterPaint : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &WarmUpPageViewer);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void PreparePageViewerEnvironment()
{
    // The question pages are there for a screen reader too: the web engine
    // shows them to the desktop's accessibility bus only when told so.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // The web engine's sandbox cannot run for the root user, and the engine
    // then refuses to start; the pages it shows come from the program itself.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The question pages are still pictures: the page viewer draws them
    // without the graphics card, which opens a paper several times faster
    // than setting up OpenGL for each practice window, and works where the
    // graphics drivers do not.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
}

void WarmUpPageViewerAfterShowing(QWidget *window)
{
    window->installEventFilter(new WarmUpAfterPaint(window));
}

void TakeDownPageViewer()
{
    QPointer<PageViewer> &viewer = RunViewer();
    // The print goes on in a thread of the engine's own, on the printer of
    // the window going away; no close path lets that happen, and should the
    // program end all the same, it waits rather than pull the printer away.
    if (viewer && viewer->isPrinting()) {
        QEventLoop printing;
        QObject::connect(viewer, &QWebEngineView::printFinished, &printing, &QEventLoop::quit);
        QObject::connect(viewer->page(), &QWebEnginePage::pdfPrintingFinished, &printing,
                         &QEventLoop::quit);
        // An engine that never answers (its process gone) does not keep
        // the program from ending.
        QTimer::singleShot(30000, &printing, &QEventLoop::quit);
        printing.exec(QEventLoop::ExcludeUserInputEvents);
    }
    delete viewer;
}

PageViewer *PageViewer::Borrow(QWidget *window)
{
    QPointer<PageViewer> &viewer = RunViewer();
    if (!viewer) {
        viewer = new PageViewer;
        viewer->load(BlankPage());
    }
    viewer->setParent(window);
    return viewer;
}

void PageViewer::giveBack()
{
    hide();
    setParent(nullptr);
    ++*m_shown; // words and paints still on their way belong to no window now
    // Whatever the next window shows first, it is not this page: covered,
    // and under the cover nothing of it is left for a frame to show.
    showMessage(QString());
    m_settled = false;
    ShownPages().remove(QUrl::fromLocalFile(m_path));
    m_path.clear();
    // A page still printing is blanked once the print is done.
    if (!m_printing)
        load(BlankPage());
}

void PageViewer::printingDone()
{
    m_printing = false;
    if (m_path.isEmpty())
        load(BlankPage());
}

PageViewer::PageViewer()
{
    setObjectName(QStringLiteral("brwWebBrowser"));
    setPage(new QuestionPage(PageProfile(), this));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblPageMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setMargin(24);
    m_message->setAutoFillBackground(true);
    m_message->setStyleSheet(
        QStringLiteral("background: #fffdf7; color: #1d2a3a; font-size: 15px;"));
    m_message->hide();

    // Connected before anyone else is told, so that whoever hears of the
    // end of a print finds the viewer free.
    connect(this, &QWebEngineView::printFinished, this, &PageViewer::printingDone);
    connect(page(), &QWebEnginePage::pdfPrintingFinished, this, &PageViewer::printingDone);

    connect(page(), &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo &info) {
                // The blank page between papers is nobody's page: it stays covered,
                // and cut short by the next paper's page it is no failure either.
                if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus ||
                    info.url() == BlankPage())
                    return;
                if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus) {
                    m_settled = true;
                    showMessage(
                        QStringLiteral("This question page cannot be shown. Please answer the "
                                       "other questions, or close the paper and open it again."));
                    emit pageShown(false);
                    return;
                }
                // Until the page has drawn itself, the view still holds the frame of
                // the page before: the cover stays on until then.
                uncoverWhenPainted(*m_shown, kPaintAsks);
            });
}

void PageViewer::uncoverWhenPainted(int shown, int asksLeft)
{
    page()->runJavaScript(PaintedYet(), QWebEngineScript::ApplicationWorld,
                          [viewer = QPointer<PageViewer>(this), asked = std::weak_ptr<int>(m_shown),
                           shown, asksLeft](const QVariant &painted) {
                              // An answer for a page no longer asked for, or from a viewer
                              // gone, changes nothing.
                              const std::shared_ptr<int> now = asked.lock();
                              if (!viewer || !now || *now != shown)
                                  return;
                              if (painted.toBool() || asksLeft <= 0) {
                                  viewer->uncover();
                                  return;
                              }
                              QTimer::singleShot(kPaintAskMs, viewer, [viewer, shown, asksLeft] {
                                  viewer->uncoverWhenPainted(shown, asksLeft - 1);
                              });
                          });
}

void PageViewer::uncover()
{
    if (m_settled)
        return;
    m_settled = true;
    m_message->hide();
    emit pageShown(true);
    // The words arrive later: by then another page may be on show, or
    // the viewer may be going (the engine answers every request even
    // then, with nothing).
    page()->toPlainText([viewer = this, asked = std::weak_ptr<int>(m_shown),
                         shown = *m_shown](const QString &text) {
        if (const std::shared_ptr<int> now = asked.lock(); now && *now == shown)
            emit viewer->pageTextRead(text.simplified());
    });
}

void PageViewer::printPage(QPrinter *printer)
{
    m_printing = true;
    print(printer);
}

void PageViewer::printPageToPdf(const QString &path)
{
    m_printing = true;
    page()->printToPdf(path);
}

PageViewer::~PageViewer()
{
    m_shown.reset();
    ShownPages().remove(QUrl::fromLocalFile(m_path));
}

void PageViewer::showPage(const QString &path)
{
    const QUrl url = QUrl::fromLocalFile(path);
    ShownPages().remove(QUrl::fromLocalFile(m_path));
    m_path = path;
    ShownPages().insert(url);
    m_settled = false;
    ++*m_shown;
    load(url);
}

void PageViewer::showMessage(const QString &message)
{
    m_message->setText(message);
    m_message->setGeometry(rect());
    m_message->show();
    m_message->raise();
}

QString PageViewer::message() const
{
    return m_message->isHidden() ? QString() : m_message->text();
}

void PageViewer::resizeEvent(QResizeEvent *event)
{
    QWebEngineView::resizeEvent(event);
    m_message->setGeometry(rect());
}

} // namespace quillmark
