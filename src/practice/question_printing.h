#pragma once

// Printing the question page on show: on a printer the pupil picks, or, with
// no printer set up, as a PDF file the pupil names. How it went is told over
// the window once the page viewer has finished.

#include <QString>

class QPrinter;
class QWidget;

namespace quillmark {

class PageViewer;
class PupilDialog;

// `pdfName` is the file name offered in the documents folder.
void PrintQuestionPage(QWidget *window, PageViewer *viewer, QPrinter *printer,
                       const PupilDialog &dialog, const QString &pdfName);

} // namespace quillmark
