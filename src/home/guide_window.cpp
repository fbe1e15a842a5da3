#include "home/guide_window.h"

#include "practice/page_viewer.h"
#include "shell/accessible_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace quillmark {

QString UserGuidePath()
{
    // Without "..": the page viewer opens only the very address it was given.
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath())
            .absoluteFilePath(QStringLiteral(QUILLMARK_GUIDE_FROM_PROGRAM "/user-guide.html")));
}

GuideWindow *GuideWindow::showGuide(QWidget *opener, const QString &programName)
{
    auto *window = opener->findChild<GuideWindow *>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new GuideWindow(opener, programName);
        window->show();
    }
    window->raise();
    window->activateWindow();
    return window;
}

GuideWindow::GuideWindow(QWidget *opener, const QString &programName) : QWidget(opener, Qt::Window)
{
    setObjectName(QStringLiteral("UserGuide"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("%1 user guide").arg(programName));
    MakeAccessibleFrame(this);
    m_viewer = PageViewer::makeOwn(this);
    // Escape closes the guide wherever its focus is: the page takes every
    // key it is given, so a key press of the window's own never sees it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    m_viewer->setAccessibleName(windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
    // Over the middle of the screen, as large as reads comfortably.
    const QRect screen = opener->screen()->availableGeometry();
    const QSize size(std::min(860, screen.width() * 9 / 10),
                     std::min(680, screen.height() * 9 / 10));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, screen));

    const QString guide = UserGuidePath();
    if (QFileInfo(guide).isFile())
        m_viewer->showPage(guide);
    else
        m_viewer->showMessage(
            QStringLiteral("The user guide is missing from this computer (it belongs in \"%1\"). "
                           "Please ask a grown-up to install Quillmark again.")
                .arg(QDir::toNativeSeparators(guide)));
    m_viewer->setFocus();
}

} // namespace quillmark
