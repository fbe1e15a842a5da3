#pragma once

// Opening the About panel's link in the pupil's default web browser. Whether
// a browser is set and handing it the address are passed in, so tests can
// make either fail.

#include <QString>
#include <QUrl>

#include <functional>

namespace quillmark {

inline const QString kBrowserNotFoundTitle = QStringLiteral("Browser Not Found");
inline const QString kBrowserNotFoundText = QStringLiteral("Could not find associated Browser");
inline const QString kPageNotOpenedTitle = QStringLiteral("URL Failed");
inline const QString kPageNotOpenedText = QStringLiteral("Web Page not Opened");

struct BrowserLauncher {
    // Whether the desktop names a program that opens web pages.
    std::function<bool()> hasBrowser;
    // Hands the address to that program; false when it cannot be started.
    std::function<bool(const QUrl &)> open;
};

enum class WebPageOutcome { Opened, BrowserNotFound, NotOpened };

WebPageOutcome OpenWebPage(const QUrl &address, const BrowserLauncher &launcher);

// The desktop's own: a browser is set when "xdg-mime query default
// x-scheme-handler/https" names one, and the address goes to it through
// xdg-open, which honours the browser's desktop entry (its field codes,
// Flatpak and Snap).
BrowserLauncher DesktopBrowserLauncher();

// What the About link opens: the maker's page, given as host name and path
// without a scheme, or the program's own user guide when there is none.
QUrl AboutLinkAddress(const QString &webAddress, const QString &guidePath);

} // namespace quillmark
