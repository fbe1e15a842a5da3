#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <map>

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
    return values[values.size() / 2];
}

// PSS in kilobytes of a process and all its descendants.
inline long TreePssKb(qint64 root)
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
    long total = 0;
    QList<qint64> pending{root};
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeLast();
        QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        if (rollup.open(QIODevice::ReadOnly)) {
            static const QRegularExpression pss(QStringLiteral("^Pss:\\s+(\\d+)"),
                                                QRegularExpression::MultilineOption);
            total += pss.match(QString::fromLatin1(rollup.readAll())).captured(1).toLong();
        }
        auto [begin, end] = children.equal_range(pid);
        for (auto it = begin; it != end; ++it)
            pending << it->second;
    }
    return total;
}

} // namespace quillmark::bench
