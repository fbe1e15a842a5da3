#pragma once

#include "shell/web_page.h"

class QWidget;

namespace quillmark {

// Opens the address in the default browser once the desktop has said which
// it is, without waiting for that; a failure is then told in the system's
// message box, over `parent` while it is there.
void OpenWebPageFor(QWidget *parent, const QUrl &address,
                    const BrowserLauncher &launcher = DesktopBrowserLauncher());

} // namespace quillmark
