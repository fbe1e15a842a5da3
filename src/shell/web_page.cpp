#include "shell/web_page.h"

#include <QProcess>

namespace quillmark {

WebPageOutcome OpenWebPage(const QUrl &address, const BrowserLauncher &launcher)
{
    if (!launcher.hasBrowser())
        return WebPageOutcome::BrowserNotFound;
    return launcher.open(address) ? WebPageOutcome::Opened : WebPageOutcome::NotOpened;
}

namespace {

bool DesktopHasBrowser()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/https")});
    if (!query.waitForFinished(3000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0)
        return false;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

// What the desktop services do on X11 and Wayland alike, here whatever the
// platform plugin.
bool OpenWithDesktop(const QUrl &address)
{
    return QProcess::startDetached(QStringLiteral("xdg-open"),
                                   {address.toString(QUrl::FullyEncoded)});
}

} // namespace

BrowserLauncher DesktopBrowserLauncher()
{
    return {DesktopHasBrowser, OpenWithDesktop};
}

QUrl AboutLinkAddress(const QString &webAddress, const QString &guidePath)
{
    if (webAddress.trimmed().isEmpty())
        return QUrl::fromLocalFile(guidePath);
    return QUrl(QStringLiteral("https://") + webAddress.trimmed());
}

} // namespace quillmark
