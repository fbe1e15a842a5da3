#pragma once

// Printing the report card as a document: the printer's own font, the bars
// and the trend chart drawn as lines and shapes (sharp on paper and in a
// PDF), a topic never split over two pages, and the pages numbered when
// there are more than one.

#include "report/report_card.h"

#include <QFont>
#include <QList>

class QPaintDevice;
class QPrinter;
class QWidget;

namespace quillmark {

class PupilDialog;

// The columns of the topics' tables, the same for every topic and filling
// `width` (in the device's pixels): wide enough for every cell and for the
// longest word of each heading, which wraps within its column. A font too
// large for the page is made smaller until the columns fit.
struct CardTable {
    QFont font;
    QList<double> widths; // one per heading
    double padding = 0;   // inside each cell, left and right
    double headingHeight = 0;
    double rowHeight = 0;
};
CardTable LayOutCardTable(const ReportCard &card, const QFont &font, const QPaintDevice *device,
                          double width);

// Prints the cards on the printer (a real one or a PDF file), each starting
// on a new page. False when the printer does not take the job.
bool PrintCards(QPrinter *printer, const QList<ReportCard> &cards);

// Prints the report cards on the printer (the one chosen in Setup, or the
// default one). With nothing to print on (`systemHasPrinter`, the printing
// system's answer asked beforehand through PrinterSearch, is false and Setup
// chose no PDF file), or a printer that refuses the job, the pupil may save it
// as a PDF file instead, named `pdfName` in the documents folder unless they
// choose otherwise.
void PrintReportCards(QWidget *window, QPrinter *printer, const PupilDialog &dialog,
                      const QList<ReportCard> &cards, const QString &pdfName,
                      bool systemHasPrinter);

// The printer set-up dialog; the printer and settings chosen serve every
// later print.
void PrinterSetup(QWidget *window, QPrinter *printer);

} // namespace quillmark
