#pragma once

// brwWebBrowser, the question page viewer: shows one extracted question page
// (a web archive) and nothing else. The page itself is drawn by a view of the
// page engine library (page_engine.h), opened when the first viewer is made;
// the viewer keeps a cover over it until the page asked for is on screen, so
// that no other page ever shows through.
//
// One viewer serves the whole run: each practice window borrows it and gives
// it back when it closes, so the web engine's page process keeps running and
// a paper opens as fast as Next turns a page. WarmUpPageViewer makes it ahead
// of time, so the first paper opens as fast as later ones.

#include <QWidget>

class QLabel;
class QPrinter;

namespace quillmark {

class PageEngineView;

class PageViewer : public QWidget
{
    Q_OBJECT

public:
    ~PageViewer() override;

    // The run's viewer, made on first use, shown inside `window`.
    static PageViewer *borrow(QWidget *window);
    // A viewer of the window's own, for a page that is no question page (the
    // user guide); it goes with the window.
    static PageViewer *makeOwn(QWidget *window);
    // Gives the viewer back: hidden, out of the window, covered, and its
    // page replaced by a blank one.
    void giveBack();

    // Opens the page file at path. A page that does not load is replaced by
    // a message.
    void showPage(const QString &path);
    // Shows a message in place of any page.
    void showMessage(const QString &message);

    // The message on show instead of a page; empty while a page shows.
    QString message() const;
    // Whether the page last asked for is on screen uncovered, or has failed
    // to load.
    bool pageSettled() const { return m_settled; }

    // Prints the page on show on the printer, or writes it to a PDF file,
    // `heading` above it on paper (never on screen); how it went comes with
    // printFinished() or pdfPrintingFinished(). The printer is used until
    // then, away from the window's thread, so it must stay as long as the
    // printing does.
    void printPage(QPrinter *printer, const QString &heading);
    void printPageToPdf(const QString &path, const QString &heading);
    // From printPage or printPageToPdf until the engine has finished.
    bool isPrinting() const { return m_printing; }

signals:
    // A page is on screen (ok) or failed (its message is on show).
    void pageShown(bool ok);
    // The words of the page on show, once it is on screen, as the engine
    // reads them.
    void pageTextRead(const QString &text);
    void printFinished(bool printed);
    void pdfPrintingFinished(const QString &path, bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PageViewer();
    void pageDrawn(bool ok);
    void printingDone();

    PageEngineView *m_view = nullptr;
    QLabel *m_message;
    QString m_path;
    bool m_settled = false;
    bool m_printing = false;
};

// Sets how the web engine is to run, before the application object is made:
// software drawing without OpenGL, and no sandbox for the root user. Settings
// already in the environment are left as they are.
void PreparePageViewerEnvironment();

// Looks for the page engine library in `folder` before the places where the
// program is installed: for programs run from where they were built.
void AddPageEngineFolder(const QString &folder);

// Makes the run's viewer and starts its web engine with a blank page, without
// showing anything, so that opening the first paper costs no more than
// opening later ones. Meant for an idle moment after the home window is shown.
void WarmUpPageViewer();

// The same, once the window has been painted: the warm-up takes a moment in
// which nothing else is drawn, so the pupil sees the window first.
void WarmUpPageViewerAfterShowing(QWidget *window);

// Ends the run's viewer, before the application ends: a page must go before
// the web profile it uses. A page still printing is let finish first.
void TakeDownPageViewer();

} // namespace quillmark
