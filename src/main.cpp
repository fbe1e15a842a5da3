// Quillmark Practice Papers: starts the home window in the pupil's own
// folder inside the account's data folder.

#include "bank/teacher_quizzes.h"
#include "data/working_folder.h"
#include "home/pupil_run.h"
#include "practice/page_viewer.h"
#include "results/class_results.h"
#include "shell/graphic_pixmaps.h"
#include "shell/pop_up_dialog.h"
#include "shell/single_copy.h"
#include "shell/widget_style.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>
#include <optional>

using namespace quillmark;

namespace {

// The program's subjects as a window would show them: the built-in ones and
// the teacher's quiz shown, when it can be opened.
Result<ProductConfiguration> SubjectsShown(const QString &dataFolder)
{
    Result<ProductConfiguration> configuration = LoadProductConfiguration();
    if (!configuration)
        return configuration;
    const QString shown = ShownTeacherQuiz(dataFolder);
    if (shown.isEmpty() || configuration->subject(kTeacherSubject).exists())
        return configuration;
    const Result<TeacherSubject> quiz = OpenTeacherQuiz(
        QDir(TeacherQuizzesFolder(dataFolder)).filePath(shown), TeacherQuizCacheFolder());
    if (quiz)
        TakeTeacherSubject(configuration.value(), quiz.value());
    else
        std::fprintf(stderr, "%s\n", qPrintable(quiz.error().message));
    return configuration;
}

// Every pupil's results, of the account running it, as CSV in `path`.
int ExportResults(int argc, char *argv[], const QString &path)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillmark"));
    const Result<QString> folder = WorkingFolder();
    if (!folder) {
        std::fprintf(stderr, "%s\n", qPrintable(folder.error().message));
        return 1;
    }
    const Result<ProductConfiguration> configuration = SubjectsShown(folder.value());
    if (!configuration) {
        std::fprintf(stderr, "%s\n", qPrintable(configuration.error().message));
        return 1;
    }
    const Result<ClassResults> exported =
        ExportClassResults(folder.value(), configuration.value(), path);
    if (!exported) {
        std::fprintf(stderr, "%s\n", qPrintable(exported.error().message));
        return 1;
    }
    for (const QString &notRead : exported->notRead)
        std::fprintf(stderr, "%s\n", qPrintable(notRead));
    std::printf("The results of %d pupil(s) are in %s.\n", exported->pupils,
                qPrintable(QDir::toNativeSeparators(path)));
    return exported->notRead.isEmpty() ? 0 : 1;
}

// --version and --help are answered before anything else, so they work with
// no display. Qt's own options (-platform, -display, ...) are left for the
// application, which takes them out of the arguments itself.
std::optional<int> AnswerCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments << QString::fromLocal8Bit(argv[n]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Practice papers in English and Mathematics for pupils aged seven to "
                       "nine. Qt's own options, such as -platform and -display, are taken too."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption exportResults(
        QStringLiteral("export-results"),
        QStringLiteral("Writes every pupil's results, of the account running it, to FILE as "
                       "CSV, and ends without opening a window."),
        QStringLiteral("FILE"));
    parser.addOptions({help, version, exportResults});
    // "-reverse" is Qt's, not -r -e -v -e -r -s -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    (void)parser.parse(arguments); // Qt's options are unknown here, and not an error
    if (parser.isSet(version)) {
        std::fputs("quillmark " QUILLMARK_FULL_VERSION "\n", stdout);
        return 0;
    }
    if (parser.isSet(help)) {
        // Read before the application is made, the parser cannot know the
        // program's name.
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                        QStringLiteral("quillmark"))),
                   stdout);
        return 0;
    }
    if (parser.isSet(exportResults))
        return ExportResults(argc, argv, parser.value(exportResults));
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const std::optional<int> answered = AnswerCommandLine(argc, argv))
        return *answered;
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
    if (const std::optional<int> ended = run.start())
        return *ended;
    return app.exec();
}
