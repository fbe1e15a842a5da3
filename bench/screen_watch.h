#pragma once

// Reads windows back from the X server, as the pupil sees them: on a
// connection and a thread of its own, a picture of the watched window is
// taken each time anything is drawn on the screen (the X server's DAMAGE
// extension says when), and kept with the moment it was taken. Nothing is
// asked of the program being measured, and nothing is polled: between two
// drawings the watch sleeps.

#include <QImage>
#include <QList>
#include <QRect>

#include <functional>
#include <memory>

namespace quillmark::bench {

// Nanoseconds of the monotonic clock: the same clock in every process.
qint64 NowNs();

struct ScreenSample {
    qint64 ns = 0;
    QImage picture; // null while the window cannot be read (not on screen yet)
};

class ScreenWatch
{
public:
    // Connects to the X server of $DISPLAY; ok() is false without one, or
    // without the DAMAGE extension.
    ScreenWatch();
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch &) = delete;
    ScreenWatch &operator=(const ScreenWatch &) = delete;

    bool ok() const;

    // From now on, a picture of `area` of the window (all of it when empty)
    // now and after every drawing, until another watch or stop().
    void watchWindow(quint32 window, const QRect &area = {});
    // The same for the first top-level window of the process that is on
    // screen, once there is one.
    void watchProcess(qint64 pid);
    void stop();
    // The window watched: the one given, or the one found for the process
    // (0 until then).
    quint32 window() const;

    // The pictures taken since the last call, oldest first.
    QList<ScreenSample> takeSamples();
    // A picture of the watched window now.
    ScreenSample grab();

    // Moves the pointer on the screen, out of the way of what is measured.
    void movePointer(int x, int y);
    // Asks the window to close, as a window manager's close button does.
    void askToClose(quint32 window);

private:
    struct State;
    std::unique_ptr<State> d;
};

// The share of the pixels in `area` (all of `a` when empty) that are the same
// in both pictures; 0 when either is null or smaller than the area.
double SameShare(const QImage &a, const QImage &b, const QRect &area = {});

// Whether `sample` shows `before` rather than `after` in `area`: of the pixels
// drawn on `before` (not its most common colour) that `after` does not have,
// at least half are there. False when there are fewer than 200 such pixels.
bool ShowsEarlierPicture(const QImage &sample, const QImage &before, const QImage &after,
                         const QRect &area);

// The pixels of the picture that are not its most common colour: what is
// drawn on its background.
qint64 DrawnPixels(const QImage &picture);

// The moment the samples first show `picture` in `area` (at least `share` of
// its pixels the same); -1 when none does.
qint64 FirstShown(const QList<ScreenSample> &samples, const QImage &picture, const QRect &area,
                  double share = 1.0);

// With BENCH_VERBOSE set in the environment, writes to standard error the
// moment of every picture after `since` and its likeness to `settled`.
void DescribeSamples(const QString &what, const QList<ScreenSample> &samples, const QImage &settled,
                     qint64 since);

} // namespace quillmark::bench
