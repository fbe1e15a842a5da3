#pragma once

#include "shell/web_page.h"

class QWidget;

namespace quillmark {

// Opens the address in the default browser once the desktop has said which
// it is, without waiting for that; a failure is then told in the system's
// message box, over `parent` while it is there, with `withoutBrowser` added
// when there is no browser at all.
void OpenWebPageFor(QWidget *parent, const QUrl &address, const QString &withoutBrowser = {},
                    const BrowserLauncher &launcher = DesktopBrowserLauncher());

} // namespace quillmark
