#pragma once

// Printing the question page on show: on a printer the pupil picks in the
// print dialog, starting from the run's printer as chosen in Setup, or, with
// nothing to print on, as a PDF file the pupil names. How it went is told over
// the window once the page viewer has finished.

#include <QDate>
#include <QLocale>
#include <QString>

class QPrinter;
class QWidget;

namespace quillmark {

class PageViewer;
class PupilDialog;

// The line a printed question page starts with, so that a page found later
// says where it came from: "Grammar - Paper 1  ·  Question 3  ·  13 December
// 2026", the paper as its window's caption names it and the day in the
// locale's long form.
QString PrintedPageHeading(const QString &paper, int question, const QDate &day,
                           const QLocale &locale = QLocale());

// `pdfName` is the file name offered in the documents folder; `heading`
// heads the page on paper (PrintedPageHeading); `systemHasPrinter` is the
// printing system's answer, asked beforehand (PrinterSearch). The printer is
// used until the viewer has finished.
void PrintQuestionPage(QWidget *window, PageViewer *viewer, QPrinter *printer,
                       const PupilDialog &dialog, const QString &pdfName, const QString &heading,
                       bool systemHasPrinter);

} // namespace quillmark
