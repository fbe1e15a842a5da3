#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QTextStream>

#include <algorithm>
#include <functional>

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

} // namespace quillmark::bench
