#pragma once

// Printing the report card: its lines, item by item in their print zones, in
// the printer's default font.

#include "report/report_card.h"

class QPrinter;
class QWidget;

namespace quillmark {

class PupilDialog;

// Prints the lines on the printer (a real one or a PDF file), a new page
// whenever one is full. False when the printer does not take the job.
bool PrintCardLines(QPrinter *printer, const QList<PrintLine> &lines);

// Prints the report card on the printer (the one chosen in Setup, or the
// default one). With nothing to print on (`systemHasPrinter`, the printing
// system's answer asked beforehand through PrinterSearch, is false and Setup
// chose no PDF file), or a printer that refuses the job, the pupil may save it
// as a PDF file instead, named `pdfName` in the documents folder unless they
// choose otherwise.
void PrintReportCard(QWidget *window, QPrinter *printer, const PupilDialog &dialog,
                     const QList<PrintLine> &lines, const QString &pdfName, bool systemHasPrinter);

// The printer set-up dialog; the printer and settings chosen serve every
// later print.
void PrinterSetup(QWidget *window, QPrinter *printer);

} // namespace quillmark
