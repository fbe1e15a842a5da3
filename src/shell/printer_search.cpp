#include "shell/printer_search.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>

#include <memory>

namespace quillmark {

bool SystemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

PrinterSearch::PrinterSearch(QObject *parent, Query query)
    : QObject(parent), m_query(std::move(query))
{
}

// A search still out when this object goes runs to its end on its own and
// tells no one: the thread deletes itself, and waiting for it here would
// block the window for as long as the printing system takes.
PrinterSearch::~PrinterSearch() = default;

void PrinterSearch::find(std::function<void(bool)> then)
{
    m_then = std::move(then);
    if (m_searching)
        return;
    m_searching = true;
    auto answer = std::make_shared<bool>(false);
    QThread *search = QThread::create([answer, query = m_query] { *answer = query(); });
    connect(search, &QThread::finished, this, [this, answer] {
        m_searching = false;
        if (const std::function<void(bool)> then = std::exchange(m_then, {}))
            then(*answer);
    });
    connect(search, &QThread::finished, search, &QObject::deleteLater);
    search->start();
}

bool CanPrintOn(const QPrinter &printer, bool systemHasPrinter)
{
    return systemHasPrinter ||
           (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty());
}

} // namespace quillmark
