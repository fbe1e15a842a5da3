#include "shell/web_page_opener.h"

#include <QMessageBox>

namespace quillmark {

void OpenWebPageFor(QWidget *parent, const QUrl &address, const BrowserLauncher &launcher)
{
    switch (OpenWebPage(address, launcher)) {
    case WebPageOutcome::Opened:
        break;
    case WebPageOutcome::BrowserNotFound:
        QMessageBox::warning(parent, kBrowserNotFoundTitle, kBrowserNotFoundText);
        break;
    case WebPageOutcome::NotOpened:
        QMessageBox::warning(parent, kPageNotOpenedTitle, kPageNotOpenedText);
        break;
    }
}

} // namespace quillmark
