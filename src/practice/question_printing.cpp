/*
 * Prints the question page shown in a PageViewer on a printer the pupil confirms, or saves it as a
 * PDF file when there is nothing to print on. Both paths hand the work to the viewer, which
 * finishes in the background. A one-shot connection to the viewer's finished signal, made before
 * the job starts, tells the pupil the outcome over the window. PrintedPageHeading builds the line
 * the page is printed under.
 */
#include "practice/question_printing.h"

#include "practice/page_viewer.h"
#include "shell/pdf_file_choice.h"
#include "shell/pop_up_dialog.h"
#include "shell/printer_search.h"

#include <QDir>
#include <QPrintDialog>

namespace quillmark {

namespace {

const QString kTitle = QStringLiteral("Print");

void SavePageAsPdf(QWidget *window, PageViewer *viewer, const PupilDialog &dialog,
                   const QString &pdfName, const QString &heading)
{
    const QString path = ChoosePdfFile(window, QStringLiteral("Save the question page"), pdfName);
    // With no path chosen, nothing is started and nothing is told.
    if (path.isEmpty())
        return;
    // Connected before the job starts, so even a finish that comes at once is heard; single-shot,
    // so each save is told once, and tied to the window, so it goes with it.
    QObject::connect(
        viewer, &PageViewer::pdfPrintingFinished, window,
        [window, dialog](const QString &saved, bool ok) {
            const QString shown = QDir::toNativeSeparators(saved);
            dialog.tell(
                window, kTitle,
                ok ? QStringLiteral("The question page was saved as \"%1\".").arg(shown)
                   : QStringLiteral("The question page could not be saved as \"%1\".").arg(shown));
        },
        Qt::SingleShotConnection);
    viewer->printPageToPdf(path, heading);
}

} // namespace

QString PrintedPageHeading(const QString &paper, int question, const QDate &day,
                           const QLocale &locale)
{
    // A middle dot between the parts: the caption has a dash of its own.
    static const QString separator = QStringLiteral("  \u00B7  ");
    // Example: paper "Grammar - Paper 1" and question 3 give "Grammar - Paper 1  ·  Question 3  ·
    // " followed by the day in the locale's long form.
    return paper + separator + QStringLiteral("Question %1").arg(question) + separator +
           locale.toString(day, QLocale::LongFormat);
}

void PrintQuestionPage(QWidget *window, PageViewer *viewer, QPrinter *printer,
                       const PupilDialog &dialog, const QString &pdfName, const QString &heading,
                       bool systemHasPrinter)
{
    // With nothing to print on, the pupil is offered a PDF file instead; a refusal ends here
    // without a word.
    if (!CanPrintOn(*printer, systemHasPrinter)) {
        if (dialog.ask(window, kTitle,
                       QStringLiteral("No printer is set up on this computer. Do you want to save "
                                      "the question page as a PDF file instead?")))
            SavePageAsPdf(window, viewer, dialog, pdfName, heading);
        return;
    }
    QPrintDialog choice(printer, window);
    choice.setWindowTitle(QStringLiteral("Print question"));
    // A cancelled dialog prints nothing; an accepted one leaves its settings on the printer the
    // viewer then uses.
    if (choice.exec() != QDialog::Accepted)
        return;
    QObject::connect(
        viewer, &PageViewer::printFinished, window,
        [window, dialog](bool printed) {
            // Only a failure is told; a printed page says nothing.
            if (!printed)
                dialog.tell(window, kTitle,
                            QStringLiteral("The question page could not be printed."));
        },
        Qt::SingleShotConnection);
    viewer->printPage(printer, heading);
}

} // namespace quillmark
