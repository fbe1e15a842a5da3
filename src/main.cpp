// Quillmark Practice Papers: starts the home window in the pupil's own
// folder inside the account's data folder.

#include "data/working_folder.h"
#include "home/home_window.h"
#include "home/pupil_picker.h"
#include "practice/page_viewer.h"
#include "results/pupils.h"
#include "shell/graphic_pixmaps.h"
#include "shell/pop_up_dialog.h"
#include "shell/single_copy.h"
#include "shell/widget_style.h"

#include <QApplication>
#include <QTimer>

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
    // One pupil's files from before there were several pupils move into the
    // first pupil's folder here, before anything reads them.
    const Result<QList<Pupil>> pupils = SettlePupils(folder.value(), FirstPupilName());
    if (!pupils) {
        GraphicPixmaps none{QString()};
        std::optional<bool> answer;
        AskPupil(
            &none, &answer, QStringLiteral("Quillmark"),
            QStringLiteral("Your results could not be made ready. %1").arg(pupils.error().message),
            1, nullptr);
        return 1;
    }
    // With several pupils, the start asks who is practising.
    const QList<Pupil> &all = pupils.value();
    const std::optional<Pupil> pupil =
        all.size() == 1 ? std::optional<Pupil>(all.first()) : ChoosePupil(all);
    if (!pupil)
        return 0;
    HomeWindow home(PupilFolder(folder.value(), pupil->id));
    if (all.size() > 1)
        home.SetPupil(pupil->name);
    QObject::connect(&single, &SingleCopy::calledAgain, &home, [&home] {
        // While a start-up message is open, that message is what to see.
        if (QWidget *message = QApplication::activeModalWidget()) {
            message->raise();
            message->activateWindow();
            return;
        }
        if (!home.isStarted())
            return;
        home.setWindowState(home.windowState() & ~Qt::WindowMinimized);
        home.show();
        home.raise();
        home.activateWindow();
    });
    if (!home.StartUp())
        return 1;
    WarmUpPageViewerAfterShowing(&home);
    home.show();
    return app.exec();
}
