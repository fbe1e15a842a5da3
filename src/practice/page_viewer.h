#pragma once

// brwWebBrowser, the question page viewer: shows one extracted question page
// (a web archive) and nothing else. JavaScript is off; every request that is
// not the page itself or one of its "cid:" parts is blocked, links do not
// navigate and there is no context menu. All viewers share one web profile,
// made on first use; WarmUpPageViewer makes it ahead of time so the first
// paper opens as fast as later ones.

#include <QWebEngineView>

class QLabel;
class QWebEngineProfile;

namespace quillmark {

class PageViewer : public QWebEngineView
{
    Q_OBJECT

public:
    explicit PageViewer(QWidget *parent);
    ~PageViewer() override;

    // Opens the page file at path. A page that does not load is replaced by
    // a message.
    void showPage(const QString &path);
    // Shows a message in place of any page.
    void showMessage(const QString &message);

    // The message on show instead of a page; empty while a page shows.
    QString message() const;

signals:
    // A page finished loading (ok) or failed (its message is on show).
    void pageShown(bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_message;
    QString m_path;
};

// The web profile of every page viewer: no disk storage, no network.
QWebEngineProfile *PageProfile();

// Starts the web engine without showing anything, so that opening the first
// paper costs no more than opening later ones. Meant for an idle moment
// after the home window is shown.
void WarmUpPageViewer();

} // namespace quillmark
