/*
 * Wraps OpenWebPage for a window: when the page opens nothing is shown, and any failure is
 * reported in a warning box over that window.
 */
#include "shell/web_page_opener.h"

#include <QMessageBox>
#include <QPointer>

namespace quillmark {

void OpenWebPageFor(QWidget *parent, const QUrl &address, const QString &withoutBrowser,
                    const BrowserLauncher &launcher)
{
    OpenWebPage(address, launcher,
                [over = QPointer<QWidget>(parent), withoutBrowser](WebPageOutcome outcome) {
                    if (!over)
                        return;
                    switch (outcome) {
                    case WebPageOutcome::Opened:
                        break;
                    case WebPageOutcome::BrowserNotFound:
                        // The caller's extra text follows a blank line, and only when some was
                        // given.
                        QMessageBox::warning(over, kBrowserNotFoundTitle,
                                             withoutBrowser.isEmpty()
                                                 ? kBrowserNotFoundText
                                                 : kBrowserNotFoundText + QStringLiteral("\n\n") +
                                                       withoutBrowser);
                        break;
                    case WebPageOutcome::NotOpened:
                        QMessageBox::warning(over, kPageNotOpenedTitle, kPageNotOpenedText);
                        break;
                    }
                });
}

} // namespace quillmark
