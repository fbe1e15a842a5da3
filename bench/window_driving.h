#pragma once

// Driving the program's windows from a benchmark, as a pupil's clicks do.

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>

// Lets the program run, as while the pupil looks.
inline void Idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    // What the program's main loop does once the click that closed a window
    // has been handled: the window goes. Loops run from here, outside any
    // event loop, do not do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the picture button or label of that name, or ends the benchmark.
inline void Click(QWidget *root, const QString &name)
{
    auto *target = root->findChild<QLabel *>(name);
    if (!target) {
        QTextStream(stderr) << "no " << name << "\n";
        std::exit(1);
    }
    QTest::mouseClick(target, Qt::LeftButton);
}
