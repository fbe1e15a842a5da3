#pragma once

// Opening the About panel's link in the pupil's default web browser. Whether
// a browser is set and handing it the address are passed in, so tests can
// make either fail. The desktop may take its time to say whether a browser is
// set; the window goes on meanwhile, and the page opens when it has said.

#include <QString>
#include <QUrl>

#include <functional>

namespace quillmark {

inline const QString kBrowserNotFoundTitle = QStringLiteral("Browser Not Found");
inline const QString kBrowserNotFoundText = QStringLiteral("Could not find associated Browser");
inline const QString kPageNotOpenedTitle = QStringLiteral("URL Failed");
inline const QString kPageNotOpenedText = QStringLiteral("Web Page not Opened");

struct BrowserLauncher {
    // Finds out whether the desktop names a program that opens web pages, and
    // calls `answer` with that once it is known, which may be later, from the
    // event loop.
    std::function<void(const std::function<void(bool)> &answer)> findBrowser;
    // Hands the address to that program; false when it cannot be started.
    std::function<bool(const QUrl &)> open;
};

enum class WebPageOutcome { Opened, BrowserNotFound, NotOpened };

// Opens the address once the browser is known, and then calls `done` with
// how it went.
void OpenWebPage(const QUrl &address, const BrowserLauncher &launcher,
                 const std::function<void(WebPageOutcome)> &done);

// The desktop's own: a browser is set when "xdg-mime query default
// x-scheme-handler/https" names one (asked without waiting for it; no answer
// within three seconds counts as none), and the address goes to it through
// xdg-open, which honours the browser's desktop entry (its field codes,
// Flatpak and Snap).
BrowserLauncher DesktopBrowserLauncher();

// The maker's page, given as host name and path without a scheme.
QUrl MakersPageAddress(const QString &webAddress);

} // namespace quillmark
