#pragma once

// Printing the question page on show: on a printer the pupil picks in the
// print dialog, starting from the run's printer as chosen in Setup, or, with
// nothing to print on, as a PDF file the pupil names. How it went is told over
// the window once the page viewer has finished.

#include <QString>

class QPrinter;
class QWidget;

namespace quillmark {

class PageViewer;
class PupilDialog;

// `pdfName` is the file name offered in the documents folder;
// `systemHasPrinter` is the printing system's answer, asked beforehand
// (PrinterSearch). The printer is used until the viewer has finished.
void PrintQuestionPage(QWidget *window, PageViewer *viewer, QPrinter *printer,
                       const PupilDialog &dialog, const QString &pdfName, bool systemHasPrinter);

} // namespace quillmark
