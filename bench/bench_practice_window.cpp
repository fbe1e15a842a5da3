// Times the practice window as a pupil meets it: from the click on a paper
// button to its first page loaded and laid out (the first paper of the run,
// after the web engine's warm-up, and later papers), from a click on Next to
// the new page laid out, and the peak memory (PSS) of the whole process tree
// with a practice window open.
//
// bench_practice_window [runs]      runs fresh processes (5 of each kind by
//                                   default) and prints the medians of them all
// bench_practice_window --child [--no-warm-up] [--memory]
//                                   one run, printing its raw times (or, with
//                                   --memory, its memory)

#include "bench_support.h"
#include "home/home_window.h"
#include "page_height.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>
#include <map>

using namespace quillmark;

namespace {

// Waits, without spinning, until the page viewer has loaded the page; with
// `measure`, also until the page has laid itself out. The measure asks the
// page through a script world of its own, which the program never starts:
// memory is sampled in runs without it.
double WaitForPageLaidOut(PracticeWindow *window, const QElapsedTimer &clock, bool measure = true)
{
    auto *viewer = window->findChild<PageViewer *>(QStringLiteral("brwWebBrowser"));
    if (!viewer->pageSettled()) {
        QEventLoop loop;
        QObject::connect(viewer, &PageViewer::pageShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (measure && PageContentHeight(viewer->findChild<QWebEngineView *>()->page()) <= 0) {
        QTextStream(stderr) << "a page could not be measured\n";
        std::exit(1);
    }
    return clock.nsecsElapsed() / 1e6;
}

// Lets the program idle, as while the pupil reads.
void Idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void Click(QWidget *root, const QString &name)
{
    auto *target = root->findChild<QLabel *>(name);
    if (!target) {
        QTextStream(stderr) << "no " << name << "\n";
        std::exit(1);
    }
    QTest::mouseClick(target, Qt::LeftButton);
}

// One run: times with `measure`, otherwise the peak memory of the same steps.
int RunChild(bool warmUp, bool measure)
{
    QTemporaryDir folder;
    HomeWindow home(folder.path());
    if (!home.StartUp())
        return 1;
    home.show();
    if (warmUp)
        WarmUpPageViewerAfterShowing(&home);
    Idle(2500); // the pupil looks at the home window

    QTextStream out(stdout);
    if (!measure)
        out << "home " << bench::TreePssKb(getpid()) / 1024.0 << "\n";
    long peakKb = 0;
    auto sample = [&peakKb] { peakKb = std::max(peakKb, bench::TreePssKb(getpid())); };

    // The first paper of the run, then later ones: Vocabulary papers 1 to 5
    // and back, each page a single question.
    Click(&home, QStringLiteral("Topic2"));
    for (int round = 0; round < 11; ++round) {
        QElapsedTimer clock;
        clock.start();
        Click(&home, QStringLiteral("P%1a").arg(round % 5 + 1));
        const double ms = WaitForPageLaidOut(home.practiceWindow(), clock, measure);
        if (measure)
            out << (round == 0 ? "first " : "later ") << ms << "\n";
        Idle(200);
        sample();
    }
    PracticeWindow *window = home.practiceWindow();
    for (int q = 1; q < 20; ++q) {
        QElapsedTimer clock;
        clock.start();
        Click(window, QStringLiteral("ToolBar06"));
        const double ms = WaitForPageLaidOut(window, clock, measure);
        if (measure)
            out << "next " << ms << "\n";
        Idle(100);
    }
    sample();
    if (!measure)
        out << "pss " << peakKb / 1024.0 << "\n";
    return 0;
}

int RunParent(int runs)
{
    std::map<QString, QList<double>> figures;
    for (const bool warmUp : {true, false}) {
        for (int run = 0; run < 2 * runs; ++run) {
            // Times and memory in runs of their own, one after the other.
            QProcess child;
            QStringList arguments{QStringLiteral("--child")};
            if (!warmUp)
                arguments << QStringLiteral("--no-warm-up");
            if (run % 2 == 1)
                arguments << QStringLiteral("--memory");
            child.start(QCoreApplication::applicationFilePath(), arguments);
            child.waitForFinished(120000);
            const QStringList lines =
                QString::fromLatin1(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            for (const QString &line : lines) {
                const QStringList parts = line.split(u' ');
                const QString name = warmUp ? parts[0] : parts[0] + QStringLiteral(" (no warm-up)");
                if (warmUp || parts[0] == QLatin1String("first") ||
                    parts[0] == QLatin1String("home"))
                    figures[name] << parts.value(1).toDouble();
            }
        }
    }
    QTextStream out(stdout);
    out << "Practice window, " << runs << " fresh runs each (platform "
        << QGuiApplication::platformName() << "):\n";
    const std::map<QString, QString> labels{
        {"first", "click -> first page laid out, first paper (ms)"},
        {"first (no warm-up)", "the same without the warm-up (ms)"},
        {"later", "click -> first page laid out, later papers (ms)"},
        {"next", "Next -> new page laid out (ms)"},
        {"pss", "peak PSS of the process tree, practice window open (MB)"},
        {"home", "PSS of the process tree, home window alone after warm-up (MB)"},
        {"home (no warm-up)", "the same without the warm-up (MB)"},
    };
    for (const auto &[name, label] : labels) {
        const QList<double> &values = figures[name];
        out << "  " << label << ": median " << QString::number(bench::Median(values), 'f', 1)
            << ", slowest "
            << QString::number(
                   values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()), 'f', 1)
            << " (" << values.size() << " samples)\n";
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program starts.
    PreparePageViewerEnvironment();
    AddPageEngineFolder(QStringLiteral(QUILLMARK_PAGE_ENGINE_DIR));
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--child")))
        return RunChild(!arguments.contains(QStringLiteral("--no-warm-up")),
                        !arguments.contains(QStringLiteral("--memory")));
    const int runs = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 5;
    return RunParent(runs);
}
