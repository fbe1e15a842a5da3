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
    return ExecLineOfDesktopEntry(QString::fromUtf8(file.readAll()));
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

QString ExecLineOfDesktopEntry(const QString &desktopEntryText)
{
    bool inMainGroup = false;
    for (const QString &raw : desktopEntryText.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'['))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5).trimmed();
    }
    return QString();
}

QStringList BrowserCommand(const QString &execLine, const QString &address)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : execLine) {
        if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == u' ' && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;

    QStringList command;
    bool placed = false;
    for (const QString &part : std::as_const(words)) {
        if (part == QLatin1String("%u") || part == QLatin1String("%U") ||
            part == QLatin1String("%f") || part == QLatin1String("%F")) {
            command << address;
            placed = true;
        } else if (!(part.size() == 2 && part.startsWith(u'%'))) {
            command << part;
        }
    }
    if (!command.isEmpty() && !placed)
        command << address;
    return command;
}

} // namespace quillmark
