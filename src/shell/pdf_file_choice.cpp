/*
 * Picks the folder a save dialog opens in and asks, through Qt's own save dialog rather than the
 * native one, for a PDF path there.
 */
#include "shell/pdf_file_choice.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmark {

QString DocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty or missing documents location fails isDir, so home is used.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString ChoosePdfFile(QWidget *window, const QString &title, const QString &fileName)
{
    // Returns empty when cancelled.
    return QFileDialog::getSaveFileName(window, title, QDir(DocumentsFolder()).filePath(fileName),
                                        QStringLiteral("PDF files (*.pdf)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

} // namespace quillmark
