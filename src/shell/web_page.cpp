#include "shell/web_page.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace quillmark {

namespace {

QString DefaultHandlerOfWebPages()
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("x-scheme-handler/https")});
    if (!query.waitForFinished(3000) || query.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

QString FindDesktopBrowser()
{
    const QString entry = DefaultHandlerOfWebPages();
    if (entry.isEmpty())
        return QString();
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QString program = ProgramOfDesktopEntry(QString::fromUtf8(file.readAll()));
    return program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
}

} // namespace

WebPageOutcome OpenWebPage(const QString &address, const BrowserLauncher &launcher)
{
    const QString browser = launcher.findBrowser().trimmed();
    if (browser.isEmpty())
        return WebPageOutcome::BrowserNotFound;
    return launcher.start(browser, {address}) ? WebPageOutcome::Opened : WebPageOutcome::NotOpened;
}

BrowserLauncher DesktopBrowserLauncher()
{
    return {FindDesktopBrowser, [](const QString &program, const QStringList &arguments) {
                return QProcess::startDetached(program, arguments);
            }};
}

QString ProgramOfDesktopEntry(const QString &desktopEntryText)
{
    bool inMainGroup = false;
    for (const QString &raw : desktopEntryText.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'['))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5).split(u' ', Qt::SkipEmptyParts).value(0).remove(u'"');
    }
    return QString();
}

} // namespace quillmark
