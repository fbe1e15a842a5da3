#include "shell/pdf_file_choice.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmark {

QString ChoosePdfFile(QWidget *window, const QString &title, const QString &fileName)
{
    // Documents where the account has one, else home: never the folder the
    // program happened to be started in.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return QFileDialog::getSaveFileName(window, title, QDir(folder).filePath(fileName),
                                        QStringLiteral("PDF files (*.pdf)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

} // namespace quillmark
