// The practice window's clock: the time of the sitting, shown as it turns,
// standing still while the paper is minimised.

#include "practice/practice_window.h"

#include "practice/status_strip.h"
#include "results/dates_and_times.h"

#include <QEvent>
#include <QTimer>

namespace quillmark {

namespace {

SittingClock::Now &ClockSourceSet()
{
    static SittingClock::Now source = SittingClock::SteadyNow();
    return source;
}

} // namespace

void PracticeWindow::setClockSource(SittingClock::Now now)
{
    ClockSourceSet() = now ? std::move(now) : SittingClock::SteadyNow();
}

SittingClock::Now PracticeWindow::ClockSource()
{
    return ClockSourceSet();
}

void PracticeWindow::changeEvent(QEvent *event)
{
    // Out of sight, the paper's time stands still.
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized())
            m_clock.pause();
        else
            m_clock.run();
        runClock();
    }
    QWidget::changeEvent(event);
}

void PracticeWindow::runClock()
{
    // Only an unmarked first attempt shows a running clock.
    if (m_state.IsMarked() || attempt() != Attempt::First)
        return;
    const qint64 shown = m_state.TimeSoFar(m_clock.elapsed());
    m_status->showClock(TimeTakenText(shown));
    // Woken again only as the second on show turns, and not while it stands.
    if (m_clock.running())
        m_clockTimer->start(int(1000 - shown % 1000));
    else
        m_clockTimer->stop();
}

} // namespace quillmark
