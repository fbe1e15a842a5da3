// Quillmark Practice Papers: starts the home window in the pupil's own
// folder inside the account's data folder.

#include "data/working_folder.h"
#include "home/pupil_run.h"
#include "practice/page_viewer.h"
#include "shell/graphic_pixmaps.h"
#include "shell/pop_up_dialog.h"
#include "shell/single_copy.h"
#include "shell/widget_style.h"

#include <QApplication>

using namespace quillmark;

int main(int argc, char *argv[])
{
    PreparePageViewerEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillmark"));
    // The desktop entry's name (packaging/), by which a Wayland desktop finds
    // the window's icon and menu entry.
    QApplication::setDesktopFileName(QStringLiteral("org.quillmark.Quillmark"));
    // Tooltips and the file and print dialogs in the program's colours too.
    QApplication::setPalette(ProgramPalette());

    Result<QString> folder = WorkingFolder();
    if (!folder) {
        // No folder, so no window pictures either: the dialog shows its text alone.
        GraphicPixmaps none{QString()};
        std::optional<bool> answer;
        AskPupil(&none, &answer, QStringLiteral("Quillmark"), folder.error().message, 1, nullptr);
        return 1;
    }
    // Before anything in the folder is read or mended: a second copy only
    // brings the running one to the front.
    SingleCopy single(folder.value());
    if (!single.isFirst()) {
        if (single.callFirstCopy())
            return 0;
        GraphicPixmaps pixmaps{folder.value()};
        std::optional<bool> answer;
        AskPupil(&pixmaps, &answer, QStringLiteral("Quillmark"),
                 QStringLiteral("Quillmark is already open, but it does not answer. Close it, "
                                "or wait a moment, and then start it again."),
                 1, nullptr);
        return 1;
    }
    PupilRun run(folder.value(), &single);
    if (const std::optional<int> ended = run.Start())
        return *ended;
    return app.exec();
}
