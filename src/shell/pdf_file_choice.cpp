#include "shell/pdf_file_choice.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace quillmark {

QString ChoosePdfFile(QWidget *window, const QString &title, const QString &fileName)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(window, title, QDir(documents).filePath(fileName),
                                        QStringLiteral("PDF files (*.pdf)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

} // namespace quillmark
