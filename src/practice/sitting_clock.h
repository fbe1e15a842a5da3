#pragma once

// The time a pupil spends on a paper in one sitting. It counts only while it
// runs: a paper minimised out of sight adds nothing to its time.

#include <QElapsedTimer>

#include <functional>
#include <optional>

namespace quillmark {

class SittingClock
{
public:
    // Milliseconds from any fixed start, never going back.
    using Now = std::function<qint64()>;

    explicit SittingClock(Now now = SteadyNow()) : m_now(std::move(now)) {}

    // Counting from zero, running.
    void restart()
    {
        m_before = 0;
        m_since = m_now();
    }
    void run()
    {
        if (!m_since)
            m_since = m_now();
    }
    void pause()
    {
        if (m_since)
            m_before += m_now() - *m_since;
        m_since.reset();
    }
    bool running() const { return m_since.has_value(); }
    qint64 elapsed() const { return m_before + (m_since ? m_now() - *m_since : 0); }

    static Now SteadyNow()
    {
        return [] {
            static QElapsedTimer steady = [] {
                QElapsedTimer started;
                started.start();
                return started;
            }();
            return steady.elapsed();
        };
    }

private:
    Now m_now;
    qint64 m_before = 0;
    std::optional<qint64> m_since;
};

} // namespace quillmark
