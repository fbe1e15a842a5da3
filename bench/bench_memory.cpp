// Memory and idle CPU time of the whole process tree (the program, the web
// engine's zygote processes and its page process), from /proc:
//
// - the home window alone before the page viewer's warm-up, against a bare
//   Qt Widgets window of the same size (bare_window.cpp); the program itself
//   warms up as soon as its window is painted, so this is the program's own
//   home window made without the warm-up, in this benchmark's process;
// - the home window alone with the web engine warm: the program itself,
//   started as the pupil starts it;
// - a paper open, and what is left after papers opened and closed;
// - CPU time over 10 s of the home window alone (the program itself, and the
//   bare window) and of a paper open, with the mouse still.
//
// PSS splits shared pages between the processes that map them, so any other
// web-engine program running alongside makes the figures read low: every
// figure waits for there to be none (pgrep), and says when there were.
//
// bench_memory [runs [papers]]   runs of each (3 by default), opening and
//                                closing 40 papers (or more: they are 50, and
//                                after those they come round again); prints
//                                table rows
// bench_memory --child cold|warm [papers]
//                                one run of the program's windows

#include "bench_support.h"
#include "home/home_window.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "window_driving.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <unistd.h>

using namespace quillmark;
using namespace quillmark::bench;

namespace {

const QString kProgram = QStringLiteral(QUILLMARK_PROGRAM);
const QString kBareWindow = QStringLiteral(QUILLMARK_BARE_WINDOW);
constexpr int kIdleMs = 10000;
constexpr int kPapers = 40; // opened and closed, unless told otherwise

void WaitForPage(PracticeWindow *window)
{
    auto *viewer = window->findChild<PageViewer *>(QStringLiteral("brwWebBrowser"));
    if (viewer->pageSettled())
        return;
    QEventLoop loop;
    QObject::connect(viewer, &PageViewer::pageShown, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits, up to a minute, until no web-engine process is running.
void WaitForNoWebEngine()
{
    for (int wait = 0; wait < 60 && !OtherWebEngines().isEmpty(); ++wait)
        QThread::sleep(1);
}

// "name pss uss rss processes others", in megabytes; others counts the
// web-engine processes running outside the tree.
QString MemoryLine(const QString &name, qint64 root)
{
    const qsizetype others = OtherWebEngines(root).size();
    const Memory memory = TreeMemory(root);
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE")) {
        QTextStream err(stderr);
        err << name << ":";
        for (qint64 pid : ProcessTree(root)) {
            QFile comm(QStringLiteral("/proc/%1/cmdline").arg(pid));
            comm.open(QIODevice::ReadOnly);
            const QString type = QString::fromLatin1(comm.readAll()).section(u'\0', 1, 1);
            err << " " << pid << (type.isEmpty() ? QString() : QStringLiteral("(%1)").arg(type))
                << "=" << ProcessMemory(pid).pssKb / 1024 << "/" << ProcessMemory(pid).ussKb / 1024;
        }
        err << "\n";
    }
    return QStringLiteral("%1 %2 %3 %4 %5 %6\n")
        .arg(name)
        .arg(memory.pssKb / 1024.0, 0, 'f', 1)
        .arg(memory.ussKb / 1024.0, 0, 'f', 1)
        .arg(memory.rssKb / 1024.0, 0, 'f', 1)
        .arg(memory.processes)
        .arg(others);
}

// CPU time of the tree over kIdleMs, the event loop running. With
// BENCH_VERBOSE, each process's share too.
QString CpuLine(const QString &name, qint64 root, bool inProcess)
{
    const double before = TreeCpuMs(root);
    std::map<qint64, double> each;
    for (qint64 pid : ProcessTree(root))
        each[pid] = ProcessCpuMs(pid);
    if (inProcess)
        Idle(kIdleMs);
    else
        QThread::msleep(kIdleMs);
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE")) {
        QTextStream err(stderr);
        err << name << ":";
        for (const auto &[pid, ms] : each)
            err << " " << pid << "=" << ProcessCpuMs(pid) - ms;
        err << "\n";
    }
    return QStringLiteral("%1 %2\n").arg(name).arg(TreeCpuMs(root) - before, 0, 'f', 0);
}

int RunChild(bool warmUp, int papers)
{
    QTemporaryDir folder;
    HomeWindow home(folder.path());
    if (!home.startUp())
        return 1;
    home.show();
    if (warmUp)
        WarmUpPageViewerAfterShowing(&home);
    Idle(4000);
    QTextStream out(stdout);
    out << MemoryLine(warmUp ? QStringLiteral("home-warm") : QStringLiteral("home-cold"), getpid());
    if (!warmUp)
        return 0;

    Click(&home, QStringLiteral("Topic1"));
    Click(&home, QStringLiteral("P1a"));
    WaitForPage(home.practiceWindow());
    Idle(2000);
    out << MemoryLine(QStringLiteral("paper"), getpid());
    out << CpuLine(QStringLiteral("cpu-paper"), getpid(), true);
    home.practiceWindow()->closeWithoutAsking();
    Idle(500);

    // Papers five from each of the topics in turn, the memory read after
    // each is closed.
    const int topics = home.configuration().subject(home.state().subject).topicCount;
    for (int paper = 0; paper < papers; ++paper) {
        if (paper % 5 == 0)
            Click(&home, QStringLiteral("Topic%1").arg(paper / 5 % topics + 1));
        Click(&home, QStringLiteral("P%1a").arg(paper % 5 + 1));
        WaitForPage(home.practiceWindow());
        Idle(300);
        home.practiceWindow()->closeWithoutAsking();
        Idle(500);
        out << MemoryLine(QStringLiteral("closed-%1").arg(paper + 1), getpid());
    }
    out.flush();
    TakeDownPageViewer();
    return 0;
}

using Figures = std::map<QString, QList<double>>;

// Adds the lines of a run to the figures, "name:pss" and so on for memory
// lines and "name" for CPU lines, and the most other web-engine processes
// seen to `others`.
void Collect(const QString &text, Figures &figures, int &others)
{
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        if (parts.size() == 6) {
            figures[parts[0] + QStringLiteral(":pss")] << parts[1].toDouble();
            figures[parts[0] + QStringLiteral(":uss")] << parts[2].toDouble();
            figures[parts[0] + QStringLiteral(":rss")] << parts[3].toDouble();
            others = std::max(others, parts[5].toInt());
        } else if (parts.size() == 2) {
            figures[parts[0]] << parts[1].toDouble();
        }
    }
}

// Another program started as the pupil starts it: left alone for `settleMs`,
// measured under `name` (not at all without one), then ended.
QString MeasureProgram(const QString &executable, const QProcessEnvironment &environment,
                       const QString &name, int settleMs)
{
    WaitForNoWebEngine();
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(executable, QStringList{});
    if (!child.waitForStarted(10000))
        return {};
    QThread::msleep(settleMs);
    QString lines;
    if (!name.isEmpty()) {
        lines += MemoryLine(name, child.processId());
        lines += CpuLine(QStringLiteral("cpu-") + name, child.processId(), false);
    }
    child.terminate();
    if (!child.waitForFinished(10000)) {
        child.kill();
        child.waitForFinished(5000);
    }
    QThread::msleep(1000); // the engine's processes end after the program
    return lines;
}

// "PSS 67.7 MB (USS 31.9, RSS 286.3)", medians of the runs.
QString MemoryText(Figures &figures, const QString &name)
{
    const double pss = Median(figures[name + QStringLiteral(":pss")]);
    if (pss <= 0)
        return QStringLiteral("not measured");
    return QStringLiteral("PSS %1 MB (USS %2, RSS %3)")
        .arg(pss, 0, 'f', 1)
        .arg(Median(figures[name + QStringLiteral(":uss")]), 0, 'f', 1)
        .arg(Median(figures[name + QStringLiteral(":rss")]), 0, 'f', 1);
}

// For each run, the lowest PSS after one of the papers first to last (1 is
// the first) was closed. The web engine's page process frees memory in
// bursts, every ten papers or so; what it keeps for good shows in its lows.
QList<double> LowestAfter(Figures &figures, int first, int last)
{
    QList<double> lows;
    for (int paper = first; paper <= last; ++paper) {
        const QList<double> &runs = figures[QStringLiteral("closed-%1:pss").arg(paper)];
        for (qsizetype run = 0; run < runs.size(); ++run) {
            if (lows.size() <= run)
                lows << runs[run];
            lows[run] = std::min(lows[run], runs[run]);
        }
    }
    return lows;
}

QString Each(const QList<double> &values)
{
    QStringList each;
    for (double value : values)
        each << QString::number(value, 'f', 1);
    return each.join(QStringLiteral(", "));
}

int RunParent(int runs, int papers)
{
    const QString self = QCoreApplication::applicationFilePath();
    // A user of its own for the program, its data folder made by a first start.
    QTemporaryDir user;
    const QProcessEnvironment environment = OwnUserEnvironment(user);
    MeasureProgram(kProgram, environment, {}, 3000);

    Figures figures;
    int others = 0;
    for (int run = 0; run < runs; ++run) {
        Collect(MeasureProgram(kBareWindow, environment, QStringLiteral("bare"), 4000), figures,
                others);
        Collect(MeasureProgram(kProgram, environment, QStringLiteral("program"), 6000), figures,
                others);
        for (const char *mode : {"cold", "warm"}) {
            WaitForNoWebEngine();
            QProcess child;
            if (!qEnvironmentVariableIsSet("BENCH_VERBOSE"))
                child.setStandardErrorFile(QProcess::nullDevice());
            else
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(self, {QStringLiteral("--child"), QString::fromLatin1(mode),
                               QString::number(papers)});
            child.waitForFinished(600000);
            Collect(QString::fromLatin1(child.readAllStandardOutput()), figures, others);
            QThread::msleep(1000);
        }
    }

    const QString of = QStringLiteral(", median of %1 runs").arg(runs);
    Row(QStringLiteral("memory of the process tree, home window alone before the warm-up (the "
                       "program's windows, in the benchmark's process)") +
            of,
        MemoryText(figures, QStringLiteral("home-cold")),
        MemoryText(figures, QStringLiteral("bare")) + QStringLiteral(" (bare Qt window)"),
        Ratio(Median(figures["home-cold:pss"]), Median(figures["bare:pss"])),
        QStringLiteral("≤ 1.5× (PSS)"));
    Row(QStringLiteral("the same, web engine warm: the program itself, 6 s after its start") + of,
        MemoryText(figures, QStringLiteral("program")), {}, {}, QStringLiteral("≤ 120 MB PSS"));
    Row(QStringLiteral("the same, web engine warm, in the benchmark's process") + of,
        MemoryText(figures, QStringLiteral("home-warm")));
    Row(QStringLiteral("the same, a paper open") + of,
        MemoryText(figures, QStringLiteral("paper")));
    const QList<double> early = LowestAfter(figures, 1, 10);
    const QList<double> late = LowestAfter(figures, papers - 9, papers);
    QList<double> growth;
    for (qsizetype run = 0; run < std::min(early.size(), late.size()); ++run)
        growth << late[run] - early[run];
    Row(QStringLiteral("PSS with the home window alone again, lowest after papers 1-10 and "
                       "after papers %1-%2 opened and closed (each run)")
            .arg(papers - 9)
            .arg(papers),
        QStringLiteral("%1 MB and %2 MB (%3; %4)")
            .arg(Median(early), 0, 'f', 1)
            .arg(Median(late), 0, 'f', 1)
            .arg(Each(early), Each(late)));
    Row(QStringLiteral("PSS growth from papers 1-10 to papers %1-%2, median (each run)")
            .arg(papers - 9)
            .arg(papers),
        growth.isEmpty()
            ? QStringLiteral("not measured")
            : QStringLiteral("%1 MB (%2)").arg(Median(growth), 0, 'f', 1).arg(Each(growth)),
        {}, {}, QStringLiteral("none"));
    Row(QStringLiteral("CPU time over 10 s idle (counted in 10 ms ticks), home window alone: "
                       "the program itself") +
            of,
        MedianAndRange(figures["cpu-program"]),
        MedianAndRange(figures["cpu-bare"]) + QStringLiteral(" (bare Qt window)"), {},
        QStringLiteral("0 ms"));
    Row(QStringLiteral("CPU time over 10 s idle, a paper open, mouse still") + of,
        MedianAndRange(figures["cpu-paper"]), {}, {}, QStringLiteral("0 ms"));
    Row(QStringLiteral("other web-engine processes running while memory was read (pgrep)"),
        others ? QStringLiteral("up to %1: PSS reads low").arg(others) : QStringLiteral("none"));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--child") {
        // As the program starts.
        PreparePageViewerEnvironment();
        AddPageEngineFolder(QStringLiteral(QUILLMARK_PAGE_ENGINE_DIR));
        QApplication app(argc, argv);
        const QStringList arguments = QCoreApplication::arguments();
        return RunChild(arguments.value(2) == QLatin1String("warm"),
                        arguments.value(3, QString::number(kPapers)).toInt());
    }
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    return RunParent(arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 3,
                     arguments.size() > 2 ? std::max(20, arguments[2].toInt()) : kPapers);
}
