// Times a start as a new user meets it: from starting the program to its
// home window on the screen, against a bare Qt Widgets window of the same
// size started the same way (the same executable, so the same libraries are
// loaded); and the memory (PSS) of the process tree with the home window
// alone, after the page viewer's warm-up and without it.
//
// bench_start [runs]                 fresh processes for each (10 by default)
// bench_start --child home|bare|home-no-warm-up

#include "bench_support.h"
#include "home/home_window.h"
#include "practice/page_viewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

using namespace quillmark;

namespace {

// Says "shown" on standard output once the window has been painted.
class PaintWatch : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_said) {
            m_said = true;
            QTimer::singleShot(0, [] { QTextStream(stdout) << "shown" << Qt::endl; });
        }
        return false;
    }

private:
    bool m_said = false;
};

int RunChild(const QString &mode, const QString &folder)
{
    PaintWatch watch;
    std::unique_ptr<QWidget> window;
    if (mode == QLatin1String("bare")) {
        window = std::make_unique<QWidget>();
        window->resize(405, 492);
    } else {
        auto home = std::make_unique<HomeWindow>(folder);
        if (!home->StartUp())
            return 1;
        window = std::move(home);
    }
    if (mode == QLatin1String("home"))
        WarmUpPageViewerAfterShowing(window.get());
    // Installed last, so it sees the first paint before the warm-up does.
    window->installEventFilter(&watch);
    window->show();
    // Time for the warm-up and the memory reading, then done.
    QTimer::singleShot(3000, [] {
        QTextStream(stdout) << "pss " << bench::TreePssKb(getpid()) / 1024.0 << Qt::endl;
        QCoreApplication::quit();
    });
    const int status = QApplication::exec();
    window.reset();
    TakeDownPageViewer();
    return status;
}

struct Figures {
    QList<double> shownMs;
    QList<double> pssMb;
};

Figures RunMode(const QString &mode, int runs, const QString &folder)
{
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), mode, folder});
        bool shown = false;
        while (child.state() != QProcess::NotRunning || child.canReadLine()) {
            child.waitForReadyRead(50);
            while (child.canReadLine()) {
                const QString line = QString::fromLatin1(child.readLine()).trimmed();
                if (line == QLatin1String("shown") && !shown) {
                    figures.shownMs << clock.nsecsElapsed() / 1e6;
                    shown = true;
                } else if (line.startsWith(QLatin1String("pss "))) {
                    figures.pssMb << line.mid(4).toDouble();
                }
            }
        }
    }
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program starts.
    PreparePageViewerEnvironment();
    AddPageEngineFolder(QStringLiteral(QUILLMARK_PAGE_ENGINE_DIR));
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == QLatin1String("--child"))
        return RunChild(arguments.value(2), arguments.value(3));

    const int runs = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 10;
    QTemporaryDir folder; // one working folder, as a pupil's: the first start makes it
    RunMode(QStringLiteral("home"), 1, folder.path());
    const Figures bare = RunMode(QStringLiteral("bare"), runs, folder.path());
    const Figures home = RunMode(QStringLiteral("home"), runs, folder.path());
    const Figures cold = RunMode(QStringLiteral("home-no-warm-up"), runs, folder.path());

    QTextStream out(stdout);
    const double bareMs = bench::Median(bare.shownMs);
    const double homeMs = bench::Median(home.shownMs);
    out << "Start, " << runs << " fresh processes each (platform "
        << QGuiApplication::platformName() << "):\n";
    out << "  start -> home window shown (ms): median " << QString::number(homeMs, 'f', 1)
        << "; bare window of the same size: " << QString::number(bareMs, 'f', 1) << "; ratio "
        << QString::number(homeMs / bareMs, 'f', 2) << " (without the warm-up "
        << QString::number(bench::Median(cold.shownMs), 'f', 1) << ")\n";
    out << "  PSS of the process tree, home window alone (MB): "
        << QString::number(bench::Median(home.pssMb), 'f', 1) << " after the warm-up, "
        << QString::number(bench::Median(cold.pssMb), 'f', 1) << " without it; bare window "
        << QString::number(bench::Median(bare.pssMb), 'f', 1) << "\n";
    return 0;
}
