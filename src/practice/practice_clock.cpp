// The practice window's clock: the time of the sitting, shown as it turns.
// It counts only while the pupil can work: the window in front and its page
// on screen. Minimised, behind another window or while a page loads, the
// paper's time stands still.

#include "practice/practice_window.h"

#include "practice/page_viewer.h"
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
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange)
        followClock();
    QWidget::changeEvent(event);
}

bool PracticeWindow::pupilCanWork() const
{
    return !isMinimized() && isActiveWindow() && m_viewer && m_viewer->pageSettled();
}

void PracticeWindow::followClock()
{
    // The first page starts loading before the window around it is built.
    if (!m_status)
        return;
    if (pupilCanWork())
        m_clock.run();
    else
        m_clock.pause();
    runClock();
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
