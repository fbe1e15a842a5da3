#pragma once

// Whether the computer has a printer. The printing system can take seconds to
// answer (a print server that is slow or gone), so it is asked away from the
// windows, which stay usable, and the answer is acted on when it comes.

#include <QObject>

#include <functional>

class QPrinter;

namespace quillmark {

// The printing system's own answer: a printer is set up. It waits for the
// printing system, so it never runs in the windows' thread.
bool SystemHasPrinter();

class PrinterSearch : public QObject
{
    Q_OBJECT

public:
    using Query = std::function<bool()>;

    explicit PrinterSearch(QObject *parent = nullptr, Query query = SystemHasPrinter);
    ~PrinterSearch() override;

    // Asks again and calls `then` with the answer, in this object's thread,
    // once it has come. Asked again before that, only the last `then` is
    // called: one click, one print. Nothing is called once this object is
    // gone.
    void find(std::function<void(bool)> then);
    // The answer still to come goes to no one.
    void forget() { m_then = {}; }
    bool isSearching() const { return m_searching; }

private:
    Query m_query;
    std::function<void(bool)> m_then;
    bool m_searching = false;
};

// Whether there is something to print on: a printer of the computer, or a
// PDF file chosen for the printer in its set-up.
bool CanPrintOn(const QPrinter &printer, bool systemHasPrinter);

} // namespace quillmark
