#include "report/report_printing.h"

#include "shell/pdf_file_choice.h"
#include "shell/pop_up_dialog.h"
#include "shell/printer_search.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace quillmark {

namespace {

void SaveReportCardAsPdf(QWidget *window, const PupilDialog &dialog, const QList<PrintLine> &lines,
                         const QString &pdfName)
{
    const QString path = ChoosePdfFile(window, QStringLiteral("Save the report card"), pdfName);
    if (path.isEmpty())
        return;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    const QString shown = QDir::toNativeSeparators(path);
    dialog.tell(window, QStringLiteral("Print"),
                PrintCardLines(&pdf, lines)
                    ? QStringLiteral("The report card was saved as \"%1\".").arg(shown)
                    : QStringLiteral("The report card could not be saved as \"%1\".").arg(shown));
}

} // namespace

void PrintReportCard(QWidget *window, QPrinter *printer, const PupilDialog &dialog,
                     const QList<PrintLine> &lines, const QString &pdfName, bool systemHasPrinter)
{
    if (!CanPrintOn(*printer, systemHasPrinter)) {
        if (dialog.ask(window, QStringLiteral("Print"),
                       QStringLiteral("No printer is set up on this computer. Do you want to save "
                                      "the report card as a PDF file instead?")))
            SaveReportCardAsPdf(window, dialog, lines, pdfName);
        return;
    }
    if (!PrintCardLines(printer, lines) &&
        dialog.ask(window, QStringLiteral("Print"),
                   QStringLiteral("The report card could not be printed on \"%1\". Do you want "
                                  "to save it as a PDF file instead?")
                       .arg(printer->printerName())))
        SaveReportCardAsPdf(window, dialog, lines, pdfName);
}

void PrinterSetup(QWidget *window, QPrinter *printer)
{
    QPrintDialog dialog(printer, window);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.exec();
}

bool PrintCardLines(QPrinter *printer, const QList<PrintLine> &lines)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const QFontMetricsF metrics(painter.font(), printer);
    const double zoneUnit = metrics.averageCharWidth();
    const double lineHeight = metrics.lineSpacing();
    const double pageHeight = printer->pageLayout().paintRectPixels(printer->resolution()).height();
    double top = 0;
    for (const PrintLine &line : lines) {
        if (top + lineHeight > pageHeight) {
            if (!printer->newPage())
                return false;
            top = 0;
        }
        const QList<int> columns = ZoneColumns(line);
        for (qsizetype i = 0; i < line.size(); ++i)
            painter.drawText(QPointF(columns[i] * zoneUnit, top + metrics.ascent()), line[i].text);
        top += lineHeight;
    }
    return painter.end();
}

} // namespace quillmark
