#pragma once

#include "shell/web_page.h"

class QWidget;

namespace quillmark {

// Opens the address in the default browser; a failure is told in the
// system's message box, over `parent`.
void OpenWebPageFor(QWidget *parent, const QUrl &address,
                    const BrowserLauncher &launcher = DesktopBrowserLauncher());

} // namespace quillmark
