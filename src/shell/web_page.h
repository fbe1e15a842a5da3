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
    // The program that opens web pages on this desktop; empty when none.
    std::function<QString()> findBrowser;
    // Starts a program with arguments, without waiting; false when it fails.
    std::function<bool(const QString &program, const QStringList &arguments)> start;
};

enum class WebPageOutcome { Opened, BrowserNotFound, NotOpened };

// Finds the browser and starts it with the address.
WebPageOutcome OpenWebPage(const QString &address, const BrowserLauncher &launcher);

// The desktop's own: the program of the default handler for web pages (as
// xdg-mime reports it), started as a detached process.
BrowserLauncher DesktopBrowserLauncher();

// The program named by the Exec line of a desktop entry, without its field
// codes ("firefox-esr %u" gives "firefox-esr").
QString ProgramOfDesktopEntry(const QString &desktopEntryText);

} // namespace quillmark
