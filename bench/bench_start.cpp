// Times a start as the pupil sees it: from starting the program, a fresh
// process of the real executable, to its home window on the screen, read back
// from the X server; against a bare Qt Widgets window of the same size, a
// separate executable with nothing of the program and no web engine
// (bare_window.cpp), started and read back the same way. The two are started
// in turn, in pairs whose order alternates.
//
// The program runs in a data folder of its own, made by one start before
// the timed ones, so that every timed start is a normal one. The pointer is
// moved out of the way first. A window counts as shown at the first picture
// of it the X server holds that is the picture it settles on (all but a
// five-hundredth of its pixels the same: the close button takes on its
// look for an active window a moment later).
//
// bench_start [starts]      starts of each (10 by default); prints table rows

#include "bench_support.h"
#include "screen_watch.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

using namespace quillmark;
using namespace quillmark::bench;

namespace {

const QString kProgram = QStringLiteral(QUILLMARK_PROGRAM);
const QString kBareWindow = QStringLiteral(QUILLMARK_BARE_WINDOW);

struct Start {
    double shownMs = -1; // -1 when the window never settled on screen
    bool closed = false; // closed when asked, as from the window manager
};

class Starter
{
public:
    Starter(ScreenWatch &watch, const QProcessEnvironment &environment)
        : m_watch(watch), m_environment(environment)
    {
    }

    // Starts the executable, waits for its window to settle on screen (and
    // `afterMs` more), then closes it as the pupil would.
    Start run(const QString &executable, const QStringList &arguments, int afterMs = 0)
    {
        QProcess child;
        child.setProcessEnvironment(m_environment);
        child.setStandardOutputFile(QProcess::nullDevice());
        child.setStandardErrorFile(QProcess::nullDevice());
        const qint64 started = NowNs();
        child.start(executable, arguments);
        Start start;
        if (!child.waitForStarted(10000))
            return start;
        m_watch.watchProcess(child.processId());
        // The window's first picture, then time for it to settle.
        QList<ScreenSample> samples;
        const qint64 deadline = started + 30'000'000'000;
        while (NowNs() < deadline && child.state() == QProcess::Running) {
            QThread::msleep(20);
            samples << m_watch.takeSamples();
            const bool seen =
                std::any_of(samples.cbegin(), samples.cend(),
                            [](const ScreenSample &s) { return !s.picture.isNull(); });
            if (seen)
                break;
        }
        QThread::msleep(1500);
        samples << m_watch.takeSamples();
        const ScreenSample settled = m_watch.grab();
        const qint64 shown = FirstShown(samples, settled.picture, {}, 0.998);
        DescribeSamples(QFileInfo(executable).fileName(), samples, settled.picture, started);
        if (shown >= 0)
            start.shownMs = (shown - started) / 1e6;
        QThread::msleep(afterMs);
        const quint32 window = m_watch.window();
        m_watch.stop();
        if (window)
            m_watch.askToClose(window);
        start.closed = child.waitForFinished(15000);
        if (!start.closed) {
            child.kill();
            child.waitForFinished(5000);
        }
        QThread::msleep(300); // the X server and the disk quiet again
        return start;
    }

private:
    ScreenWatch &m_watch;
    QProcessEnvironment m_environment;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int starts = arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 10;
    const QString figure = QStringLiteral("start → home window on screen (X server), median of "
                                          "%1 fresh starts (fastest-slowest)")
                               .arg(starts);

    ScreenWatch watch;
    if (!watch.ok()) {
        Row(figure, QStringLiteral("needs an X server with DAMAGE"));
        return 0;
    }
    watch.movePointer(0, 0);

    // A user of its own, as on a computer where the program has run before.
    QTemporaryDir user;
    const QProcessEnvironment environment = OwnUserEnvironment(user);
    Starter starter(watch, environment);
    // The first start makes the data folder; the bare window's first start
    // reads the libraries into memory as the program's did.
    const Start first = starter.run(kProgram, {}, 3000);
    starter.run(kBareWindow, {});
    if (first.shownMs < 0 || !first.closed) {
        Row(figure, QStringLiteral("the program did not start and close"));
        return 1;
    }

    QList<double> program;
    QList<double> bare;
    int unclosed = 0;
    int unsettled = 0;
    for (int pair = 0; pair < starts; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool ofProgram = (pair + turn) % 2 == 0;
            const Start start =
                ofProgram ? starter.run(kProgram, {}) : starter.run(kBareWindow, {});
            if (start.shownMs < 0)
                ++unsettled;
            else
                (ofProgram ? program : bare) << start.shownMs;
            // A program that had to be stopped leaves working files that
            // make the next start an abnormal one: counted and said.
            unclosed += ofProgram && !start.closed;
        }
    }
    const double programMs = Median(program);
    const double bareMs = Median(bare);
    Row(figure, MedianAndRange(program),
        QStringLiteral("%1 (bare Qt window, 405×492)").arg(MedianAndRange(bare)),
        Ratio(programMs, bareMs), QStringLiteral("≤ 1.5×"));
    if (unclosed || unsettled)
        Row(QStringLiteral("starts not counted or not ended normally"),
            QStringLiteral("%1 never settled on screen, %2 had to be stopped")
                .arg(unsettled)
                .arg(unclosed));
    return 0;
}
