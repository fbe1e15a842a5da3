#pragma once

// The web engine that draws the question pages lives in a library of its own,
// quillmark-page-engine, which the program opens only once the home window is
// on screen: linked into the program, the engine's hundred libraries and its
// start-up would hold back the home window's first paint. The program and the
// library share nothing but Qt and this header, which declares everything
// inline, so no code of the program is needed by the library. The number in
// the interface's name goes up whenever these classes change: a library built
// for another version is then not opened at all.

#include <QString>
#include <QtPlugin>

#include <functional>

class QPrinter;
class QWidget;

namespace quillmark {

// What a view tells the page viewer. Nothing is told of a page that a later
// load has replaced, nor of the blank page.
struct PageEngineEvents {
    // The page asked for is on screen (drawn at least once), or cannot be
    // shown.
    std::function<void(bool ok)> shown;
    // The words of the page on screen, some time after shown(true).
    std::function<void(const QString &text)> textRead;
    // A print to a printer ended; false when it failed.
    std::function<void(bool printed)> printed;
    // A print to a PDF file ended.
    std::function<void(const QString &path, bool ok)> pdfWritten;
};

// One question page view: a widget of the web engine's, locked down to the
// page it is given and its "cid:" parts.
class PageEngineView
{
public:
    virtual ~PageEngineView() = default;
    // The widget that draws the page; owned by its parent.
    virtual QWidget *widget() = 0;
    // Loads a page file; an empty path loads the blank page.
    virtual void load(const QString &path) = 0;
    // Prints the page on show, `heading` above it on paper only. The printer
    // is used until printed() is told.
    virtual void print(QPrinter *printer, const QString &heading) = 0;
    virtual void printToPdf(const QString &path, const QString &heading) = 0;
};

class PageEngine
{
public:
    virtual ~PageEngine() = default;
    // A new view, a child of `parent`.
    virtual PageEngineView *makeView(QWidget *parent, const PageEngineEvents &events) = 0;
};

} // namespace quillmark

#define QuillmarkPageEngine_iid "org.quillmark.PageEngine/2"
Q_DECLARE_INTERFACE(quillmark::PageEngine, QuillmarkPageEngine_iid)
