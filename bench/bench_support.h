#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <map>

#include <unistd.h>

namespace quillmark::bench {

// Runs `prepare` untimed and `measure` timed, `rounds` times, and prints the
// median and the slowest round in milliseconds.
inline void Report(const char *name, int rounds, const std::function<void()> &prepare,
                   const std::function<void()> &measure)
{
    QList<double> times;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        measure();
        times << timer.nsecsElapsed() / 1e6;
    }
    std::sort(times.begin(), times.end());
    QTextStream(stdout) << name << ": median " << QString::number(times[times.size() / 2], 'f', 3)
                        << " ms, slowest " << QString::number(times.last(), 'f', 3) << " ms over "
                        << rounds << " rounds\n";
}

// The median of the values; 0 for none.
inline double Median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// "136.6 ms (121.0-180.2)": the median, then the fastest and the slowest.
inline QString MedianAndRange(const QList<double> &values, const QString &unit = "ms")
{
    if (values.isEmpty())
        return QStringLiteral("not measured");
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1 %2 (%3-%4)")
        .arg(Median(values), 0, 'f', 1)
        .arg(unit)
        .arg(*low, 0, 'f', 1)
        .arg(*high, 0, 'f', 1);
}

// "1.42×"; empty when there is no floor.
inline QString Ratio(double value, double floor)
{
    return floor > 0 && value > 0 ? QStringLiteral("%1×").arg(value / floor, 0, 'f', 2) : QString();
}

// One row of the table bench/run-all prints: the figure, what was measured,
// its floor, the ratio of the two and the target.
inline void Row(const QString &figure, const QString &measured, const QString &floor = {},
                const QString &ratio = {}, const QString &target = {})
{
    QTextStream(stdout) << "| " << figure << " | " << measured << " | " << floor << " | " << ratio
                        << " | " << target << " |\n";
}

// The process and all its descendants, the process first.
inline QList<qint64> ProcessTree(qint64 root)
{
    std::multimap<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(stat.readAll());
        const QStringList fields = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
        children.emplace(fields.value(1).toLongLong(), pid);
    }
    QList<qint64> tree;
    QList<qint64> pending{root};
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeFirst();
        tree << pid;
        auto [begin, end] = children.equal_range(pid);
        for (auto it = begin; it != end; ++it)
            pending << it->second;
    }
    return tree;
}

// Memory of a process tree in kilobytes, from smaps_rollup: PSS (shared pages
// split between the processes that map them), USS (pages of the tree's
// processes alone) and RSS (every page mapped, shared ones once per process).
struct Memory {
    long pssKb = 0;
    long ussKb = 0;
    long rssKb = 0;
    int processes = 0;
};

inline Memory ProcessesMemory(const QList<qint64> &pids)
{
    static const QRegularExpression field(QStringLiteral("^(\\w+):\\s+(\\d+) kB"),
                                          QRegularExpression::MultilineOption);
    Memory memory;
    for (qint64 pid : pids) {
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (!rollup.open(QIODevice::ReadOnly))
            continue;
        ++memory.processes;
        QRegularExpressionMatchIterator it =
            field.globalMatch(QString::fromLatin1(rollup.readAll()));
        while (it.hasNext()) {
            const QRegularExpressionMatch match = it.next();
            const QString name = match.captured(1);
            const long kb = match.captured(2).toLong();
            if (name == QLatin1String("Pss"))
                memory.pssKb += kb;
            else if (name == QLatin1String("Rss"))
                memory.rssKb += kb;
            else if (name == QLatin1String("Private_Clean") ||
                     name == QLatin1String("Private_Dirty"))
                memory.ussKb += kb;
        }
    }
    return memory;
}

inline Memory TreeMemory(qint64 root)
{
    return ProcessesMemory(ProcessTree(root));
}

inline Memory ProcessMemory(qint64 pid)
{
    return ProcessesMemory({pid});
}

// CPU time (user and system) a process has had, in milliseconds; counted
// by the kernel in ticks of 10 ms.
inline double ProcessCpuMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
    // After the name: state is field 3 of stat, utime 14 and stime 15.
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// The same for the processes of the tree.
inline double TreeCpuMs(qint64 root)
{
    double ms = 0;
    for (qint64 pid : ProcessTree(root))
        ms += ProcessCpuMs(pid);
    return ms;
}

// The web-engine processes running on the computer outside the tree of
// `root` (all of them for 0), as pgrep finds them: with any of them running,
// the shared pages of the engine's libraries are split with them, and the
// tree's PSS reads low.
inline QList<qint64> OtherWebEngines(qint64 root = 0)
{
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"),
                {QStringLiteral("-f"), QStringLiteral("QtWebEngineProcess|chrom|firefox")});
    pgrep.waitForFinished(5000);
    const QList<qint64> tree = root > 0 ? ProcessTree(root) : QList<qint64>();
    const QSet<qint64> ours(tree.begin(), tree.end());
    QList<qint64> others;
    for (const QString &line :
         QString::fromLatin1(pgrep.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const qint64 pid = line.trimmed().toLongLong();
        if (pid > 0 && !ours.contains(pid))
            others << pid;
    }
    return others;
}

// The environment of a program run as a user of its own, whose data,
// settings and cache are in the folder.
inline QProcessEnvironment OwnUserEnvironment(const QTemporaryDir &user)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = user.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        environment.insert(QString::fromLatin1(name), folder);
    }
    // The account's first pupil, as the very first start asks: each start
    // measured goes straight to the home window.
    const QDir data(user.filePath(QStringLiteral("XDG_DATA_HOME/quillmark")));
    data.mkpath(QStringLiteral("pupils/pupil-1"));
    QFile list(data.filePath(QStringLiteral("pupils.txt")));
    if (list.open(QIODevice::WriteOnly))
        list.write("pupil-1\tSam\n");
    return environment;
}

} // namespace quillmark::bench
