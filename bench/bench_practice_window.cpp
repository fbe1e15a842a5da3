// Times the practice window as a pupil meets it: from the click on a paper
// button to its first page painted (the first paper of the run, after the
// web engine's warm-up, and later papers), from a click on Next to the new
// page painted, and the peak memory (PSS) of the whole process tree with a
// practice window open.
//
// bench_practice_window [runs]      runs fresh processes (5 by default) and
//                                   prints the medians over all of them
// bench_practice_window --child [--no-warm-up]
//                                   one run, printing its raw figures

#include "bench_support.h"
#include "home/home_window.h"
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

#include <algorithm>
#include <map>

using namespace quillmark;

namespace {

// Waits until the page viewer has finished loading and then painted.
double WaitForPagePainted(PracticeWindow *window, const QElapsedTimer &clock)
{
    auto *viewer = window->findChild<PageViewer *>(QStringLiteral("brwWebBrowser"));
    QWidget *surface = viewer->focusProxy() ? viewer->focusProxy() : viewer;
    bool loaded = false;
    bool painted = false;
    struct PaintWatch : QObject {
        bool *loaded;
        bool *painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (*loaded && (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest))
                *painted = true;
            return false;
        }
    } watch;
    watch.loaded = &loaded;
    watch.painted = &painted;
    surface->installEventFilter(&watch);
    QMetaObject::Connection connection =
        QObject::connect(viewer, &PageViewer::pageShown, [&loaded, surface](bool) {
            loaded = true;
            surface->update();
        });
    QElapsedTimer patience;
    patience.start();
    while (!painted && patience.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    QObject::disconnect(connection);
    surface->removeEventFilter(&watch);
    return clock.nsecsElapsed() / 1e6;
}

void Idle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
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

int RunChild(bool warmUp)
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
        const double ms = WaitForPagePainted(home.practiceWindow(), clock);
        out << (round == 0 ? "first " : "later ") << ms << "\n";
        Idle(200);
        sample();
    }
    PracticeWindow *window = home.practiceWindow();
    for (int q = 1; q < 20; ++q) {
        QElapsedTimer clock;
        clock.start();
        Click(window, QStringLiteral("ToolBar06"));
        out << "next " << WaitForPagePainted(window, clock) << "\n";
        Idle(100);
    }
    sample();
    out << "pss " << peakKb / 1024.0 << "\n";
    return 0;
}

int RunParent(int runs)
{
    std::map<QString, QList<double>> figures;
    for (const bool warmUp : {true, false}) {
        for (int run = 0; run < runs; ++run) {
            QProcess child;
            QStringList arguments{QStringLiteral("--child")};
            if (!warmUp)
                arguments << QStringLiteral("--no-warm-up");
            child.start(QCoreApplication::applicationFilePath(), arguments);
            child.waitForFinished(120000);
            const QStringList lines = QString::fromLatin1(child.readAllStandardOutput())
                                          .split(u'\n', Qt::SkipEmptyParts);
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
        {"first", "click -> first page painted, first paper (ms)"},
        {"first (no warm-up)", "the same without the warm-up (ms)"},
        {"later", "click -> first page painted, later papers (ms)"},
        {"next", "Next -> new page painted (ms)"},
        {"pss", "peak PSS of the process tree, practice window open (MB)"},
        {"home", "PSS of the process tree, home window alone after warm-up (MB)"},
        {"home (no warm-up)", "the same without the warm-up (MB)"},
    };
    for (const auto &[name, label] : labels) {
        const QList<double> &values = figures[name];
        out << "  " << label << ": median " << QString::number(bench::Median(values), 'f', 1)
            << ", slowest " << QString::number(values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end()), 'f', 1)
            << " (" << values.size() << " samples)\n";
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program starts.
    PreparePageViewerEnvironment();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--child")))
        return RunChild(!arguments.contains(QStringLiteral("--no-warm-up")));
    const int runs = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 5;
    return RunParent(runs);
}
