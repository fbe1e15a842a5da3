/*
 * Opens a page in two steps: OpenWebPage asks the launcher whether a browser is set, and only in
 * that answer's callback hands over the address, turning the two results into one of three
 * outcomes for `done`. The desktop launcher runs an xdg-mime query as a child process with a time
 * limit, and opens pages with a detached xdg-open.
 */
#include "shell/web_page.h"

#include <QProcess>
#include <QTimer>

#include <memory>
#include <utility>

namespace quillmark {

void OpenWebPage(const QUrl &address, const BrowserLauncher &launcher,
                 const std::function<void(WebPageOutcome)> &done)
{
    // open and done are captured by value, because the answer may come from the event loop after
    // the caller's launcher and callback are gone.
    launcher.findBrowser([address, open = launcher.open, done](bool found) {
        if (!found)
            done(WebPageOutcome::BrowserNotFound);
        else
            done(open(address) ? WebPageOutcome::Opened : WebPageOutcome::NotOpened);
    });
}

namespace {

constexpr int kBrowserQueryMs = 3000;

void FindDesktopBrowser(const std::function<void(bool)> &answer)
{
    // No parent: the query deletes itself once it has ended or failed to start, and the timer, its
    // child, goes with it.
    auto *query = new QProcess;
    auto *limit = new QTimer(query);
    limit->setSingleShot(true);
    // Whichever comes first answers: the query's end, its failing to start,
    // or the time limit. The query goes once it has ended.
    auto answered = std::make_shared<bool>(false);
    // The three handlers share `answered`, so only the first to call give reaches `answer`. After
    // a timeout, for instance, give(false) answers, and the finished that follows the kill is
    // dropped.
    auto give = [answered, answer](bool found) {
        if (!std::exchange(*answered, true))
            answer(found);
    };
    QObject::connect(query, &QProcess::finished, query,
                     [query, limit, give](int code, QProcess::ExitStatus status) {
                         limit->stop();
                         query->deleteLater();
                         // A browser counts as set only on a clean exit with code 0 and some
                         // non-blank output.
                         give(status == QProcess::NormalExit && code == 0 &&
                              !query->readAllStandardOutput().trimmed().isEmpty());
                     });
    QObject::connect(query, &QProcess::errorOccurred, query,
                     [query, limit, give](QProcess::ProcessError error) {
                         // Crashes and the timeout's kill are followed by finished, which stops
                         // the timer and deletes the query.
                         if (error != QProcess::FailedToStart)
                             return; // the end follows
                         limit->stop();
                         query->deleteLater();
                         give(false);
                     });
    QObject::connect(limit, &QTimer::timeout, query, [query, give] {
        query->kill(); // its end deletes it
        give(false);
    });
    limit->start(kBrowserQueryMs);
    query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                              QStringLiteral("x-scheme-handler/https")});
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
    return {FindDesktopBrowser, OpenWithDesktop};
}

QUrl MakersPageAddress(const QString &webAddress)
{
    return QUrl(QStringLiteral("https://") + webAddress.trimmed());
}

} // namespace quillmark
