#include "practice/page_viewer.h"

#include "practice/page_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QPluginLoader>
#include <QPointer>
#include <QTimer>

#include <unistd.h>

namespace quillmark {

namespace {

const QString kEngineFile = QStringLiteral("quillmark-page-engine.so");

QStringList &EngineFolders()
{
    static QStringList folders;
    return folders;
}

// Opened once, on the first viewer, and kept open to the end of the run: its
// views and the web engine's processes live that long.
PageEngine *OpenPageEngine()
{
    QStringList folders = EngineFolders();
    const QDir programFolder(QCoreApplication::applicationDirPath());
    folders << programFolder.absolutePath()
            << programFolder.absoluteFilePath(QStringLiteral(QUILLMARK_ENGINE_FROM_PROGRAM));
    for (const QString &folder : folders) {
        const QString path = QDir(folder).absoluteFilePath(kEngineFile);
        if (!QFileInfo(path).isFile())
            continue;
        QPluginLoader loader(path);
        if (auto *engine = qobject_cast<PageEngine *>(loader.instance()))
            return engine;
        qWarning("The page engine %s cannot be opened: %s", qPrintable(path),
                 qPrintable(loader.errorString()));
    }
    return nullptr;
}

PageEngine *RunPageEngine()
{
    static PageEngine *engine = OpenPageEngine();
    return engine;
}

const QString &EngineMissingMessage()
{
    static const QString message =
        QStringLiteral("The question pages cannot be shown, because a part of Quillmark is "
                       "missing (%1). Please ask a grown-up to install Quillmark again.")
            .arg(kEngineFile);
    return message;
}

// The run's viewer.
QPointer<PageViewer> &RunViewer()
{
    static QPointer<PageViewer> viewer;
    return viewer;
}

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
    // Nothing else of the program draws with OpenGL, so on X11 it is not set
    // up at all: loading the graphics drivers (on a machine without a
    // graphics card, a whole compiler) cost more than the home window. Where
    // something is drawn with OpenGL after all, it is left on.
    if (qgetenv("QT_QUICK_BACKEND") == "software" &&
        qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        // The engine's report of how it draws then says only that it draws
        // without OpenGL: not worth a page of output at every start.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    }
    // The web engine opened later, from its library, counts on the
    // application to have readied OpenGL's sharing (on X11 without OpenGL,
    // an empty context that costs nothing).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void AddPageEngineFolder(const QString &folder)
{
    EngineFolders() << folder;
}

void WarmUpPageViewer()
{
    PageViewer::borrow(nullptr)->giveBack();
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
        QObject::connect(viewer, &PageViewer::printFinished, &printing, &QEventLoop::quit);
        QObject::connect(viewer, &PageViewer::pdfPrintingFinished, &printing, &QEventLoop::quit);
        // An engine that never answers (its process gone) does not keep
        // the program from ending.
        QTimer::singleShot(30000, &printing, &QEventLoop::quit);
        printing.exec(QEventLoop::ExcludeUserInputEvents);
    }
    delete viewer;
}

PageViewer *PageViewer::borrow(QWidget *window)
{
    QPointer<PageViewer> &viewer = RunViewer();
    if (!viewer)
        viewer = new PageViewer;
    viewer->setParent(window);
    return viewer;
}

PageViewer *PageViewer::makeOwn(QWidget *window)
{
    auto *viewer = new PageViewer;
    viewer->setParent(window);
    return viewer;
}

PageViewer::PageViewer()
{
    setObjectName(QStringLiteral("brwWebBrowser"));
    if (PageEngine *engine = RunPageEngine()) {
        PageEngineEvents events;
        events.shown = [this](bool ok) { pageDrawn(ok); };
        events.textRead = [this](const QString &text) {
            if (!m_path.isEmpty())
                emit pageTextRead(text);
        };
        // The viewer is free again before anyone hears of the end of a print.
        events.printed = [this](bool printed) {
            printingDone();
            emit printFinished(printed);
        };
        events.pdfWritten = [this](const QString &path, bool ok) {
            printingDone();
            emit pdfPrintingFinished(path, ok);
        };
        m_view = engine->makeView(this, events);
        setFocusProxy(m_view->widget());
        m_view->load(QString());
    }

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblPageMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setMargin(24);
    m_message->setAutoFillBackground(true);
    m_message->setStyleSheet(
        QStringLiteral("background: #fffdf7; color: #1d2a3a; font-size: 15px;"));
    m_message->hide();
}

PageViewer::~PageViewer()
{
    // The view goes first, while the viewer it tells is still whole.
    if (m_view)
        delete m_view->widget();
}

void PageViewer::giveBack()
{
    hide();
    setParent(nullptr);
    // Whatever the next window shows first, it is not this page: covered,
    // and under the cover nothing of it is left for a frame to show.
    showMessage(QString());
    m_settled = false;
    m_path.clear();
    // A page still printing is blanked once the print is done.
    if (m_view && !m_printing)
        m_view->load(QString());
}

void PageViewer::showPage(const QString &path)
{
    m_path = path;
    m_settled = false;
    if (m_view) {
        m_view->load(path);
        return;
    }
    QTimer::singleShot(0, this, [this] { pageDrawn(false); });
}

void PageViewer::pageDrawn(bool ok)
{
    // A page given back, or one already settled, changes nothing now.
    if (m_path.isEmpty() || m_settled)
        return;
    m_settled = true;
    if (!ok) {
        showMessage(m_view ? QStringLiteral("This question page cannot be shown. Please answer "
                                            "the other questions, or close the paper and open "
                                            "it again.")
                           : EngineMissingMessage());
        emit pageShown(false);
        return;
    }
    m_message->hide();
    emit pageShown(true);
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

void PageViewer::printPage(QPrinter *printer, const QString &heading)
{
    m_printing = true;
    if (m_view) {
        m_view->print(printer, heading);
        return;
    }
    QTimer::singleShot(0, this, [this] {
        printingDone();
        emit printFinished(false);
    });
}

void PageViewer::printPageToPdf(const QString &path, const QString &heading)
{
    m_printing = true;
    if (m_view) {
        m_view->printToPdf(path, heading);
        return;
    }
    QTimer::singleShot(0, this, [this, path] {
        printingDone();
        emit pdfPrintingFinished(path, false);
    });
}

void PageViewer::printingDone()
{
    m_printing = false;
    if (m_view && m_path.isEmpty())
        m_view->load(QString());
}

void PageViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->widget()->setGeometry(rect());
    m_message->setGeometry(rect());
}

} // namespace quillmark
