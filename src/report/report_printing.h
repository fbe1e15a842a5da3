#pragma once

// Printing the report card: its lines, item by item in their print zones, in
// the printer's default font.

#include "report/report_card.h"

class QPrinter;

namespace quillmark {

// Prints the lines on the printer (a real one or a PDF file), a new page
// whenever one is full. False when the printer does not take the job.
bool PrintCardLines(QPrinter *printer, const QList<PrintLine> &lines);

} // namespace quillmark
