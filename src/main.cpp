// Quillmark Practice Papers: starts the home window in the pupil's own
// working folder.

#include "data/working_folder.h"
#include "home/home_window.h"
#include "practice/page_viewer.h"
#include "shell/graphic_pixmaps.h"
#include "shell/pop_up_dialog.h"

#include <QApplication>
#include <QTimer>

#include <unistd.h>

using namespace quillmark;

int main(int argc, char *argv[])
{
    // The web engine's sandbox cannot run for the root user, and the engine
    // then refuses to start; the pages it shows come from the program itself.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The question pages are still pictures: the page viewer draws them
    // without the graphics card, which opens a paper several times faster
    // than setting up OpenGL for each practice window, and works where the
    // graphics drivers do not.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillmark"));

    Result<QString> folder = WorkingFolder();
    if (!folder) {
        // No folder, so no window pictures either: the dialog shows its text alone.
        GraphicPixmaps none{QString()};
        QString answer;
        AskPupil(&none, &answer, QStringLiteral("Quillmark"), folder.error().message, 1, nullptr);
        return 1;
    }
    HomeWindow home(folder.value());
    if (!home.StartUp())
        return 1;
    WarmUpPageViewerAfterShowing(&home);
    home.show();
    return app.exec();
}
