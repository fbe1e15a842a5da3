#pragma once

// Opening the maker's web page in the pupil's default web browser. Finding
// the browser and starting it are passed in, so tests can make either fail.

#include <QString>
#include <QStringList>

#include <functional>

namespace quillmark {

// The maker's page: a host name, "/" and a page path, without a scheme.
inline const QString kMakerWebPage = QStringLiteral("www.example.com/quillmark/");

inline const QString kBrowserNotFoundTitle = QStringLiteral("Browser Not Found");
inline const QString kBrowserNotFoundText = QStringLiteral("Could not find associated Browser");
inline const QString kPageNotOpenedTitle = QStringLiteral("URL Failed");
inline const QString kPageNotOpenedText = QStringLiteral("Web Page not Opened");

struct BrowserLauncher {
    // The command line that opens web pages on this desktop (a desktop
    // entry's Exec line, such as "firefox-esr %u"); empty when there is none.
    std::function<QString()> findBrowser;
    // Starts a program with arguments, without waiting; false when it fails.
    std::function<bool(const QString &program, const QStringList &arguments)> start;
};

enum class WebPageOutcome { Opened, BrowserNotFound, NotOpened };

// Finds the browser and starts its command with the address.
WebPageOutcome OpenWebPage(const QString &address, const BrowserLauncher &launcher);

// The desktop's own: the program of the default handler for web pages (as
// xdg-mime reports it), started as a detached process.
BrowserLauncher DesktopBrowserLauncher();

// The Exec line of a desktop entry's main group; empty when it has none.
QString ExecLineOfDesktopEntry(const QString &desktopEntryText);

// An Exec line as a program and its arguments, quotes honoured, with the
// address in place of its %u (or %U, %f, %F), or after it when it has none;
// other field codes are dropped.
QStringList BrowserCommand(const QString &execLine, const QString &address);

} // namespace quillmark
