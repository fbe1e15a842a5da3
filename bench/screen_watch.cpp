/*
 * Watches the X screen for a benchmark through the DAMAGE extension on the root window, with a
 * thread of its own that owns the xcb connection once it starts. The public methods post tasks to
 * that thread through a pipe that wakes its poll, and most of them wait for the task's result.
 * Each damage event makes the thread read back the watched window, given directly or found by its
 * `_NET_WM_PID`, as an RGB32 picture stamped with `NowNs`. The samples go into a mutex-guarded
 * list that `takeSamples` empties. The free functions then compare those pictures with the one the
 * window settles on.
 */
#include "screen_watch.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace quillmark::bench {

// Monotonic nanoseconds, so sample stamps and callers' start times are on the same clock: tv_sec 2
// and tv_nsec 500 give 2,000,000,500.
qint64 NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Everything here but `samples`, `tasks`, `quit` and `found` is used by the watch's thread alone
// once it runs, which is why callers post tasks rather than touch the connection.
struct ScreenWatch::State {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    int damageEvent = -1;
    xcb_damage_damage_t damage = 0;
    // A self-pipe: `post` writes one byte to the write end so that `run`'s poll wakes for new
    // tasks as well as for X events.
    int wake[2] = {-1, -1};
    std::thread thread;

    // Shared with the watch's thread.
    mutable std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    QList<ScreenSample> samples;
    // Set by the destructor's task, read by `run` under the mutex.
    bool quit = false;

    // The watch's thread alone.
    xcb_window_t target = 0;
    // An empty area means the whole window, as `read` takes it.
    QRect area;
    qint64 pid = 0;
    bool watching = false;
    // Atomic because `window()` reads it on the caller's thread without posting.
    std::atomic<quint32> found{0};

    // One round trip to the server; 0 when there is no reply.
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : 0;
        std::free(reply);
        return value;
    }

    // Runs `task` on the watch's thread.
    void post(std::function<void()> task)
    {
        {
            std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
        }
        // The byte's value does not matter; `run` drains up to 64 at a time, and leftover bytes
        // only cost one more loop.
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = write(wake[1], &byte, 1);
    }

    // The same, waiting for it.
    template <typename T> T call(std::function<T()> task)
    {
        // Without a thread nothing would run the task, so this returns a default T instead of
        // waiting; `grab` then gives a null picture.
        if (!thread.joinable())
            return T{};
        // The posted lambda holds `packaged` by reference; `result.get()` keeps this frame alive
        // until the task has run.
        std::packaged_task<T()> packaged(std::move(task));
        std::future<T> result = packaged.get_future();
        post([&packaged] { packaged(); });
        return result.get();
    }

    QImage read(xcb_window_t window, const QRect &within)
    {
        QRect rect = within;
        // With no area given, the whole window in its own coordinates, from its current geometry.
        if (rect.isEmpty()) {
            xcb_get_geometry_reply_t *geometry =
                xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
            if (!geometry)
                return {};
            rect = QRect(0, 0, geometry->width, geometry->height);
            std::free(geometry);
        }
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(rect.x()),
                          int16_t(rect.y()), uint16_t(rect.width()), uint16_t(rect.height()), ~0u),
            nullptr);
        if (!reply)
            return {};
        QImage picture;
        const int bytes = xcb_get_image_data_length(reply);
        // Only four bytes a pixel are taken; any other layout leaves the picture null. A 405×492
        // window needs 797,040 bytes.
        if (bytes == rect.width() * rect.height() * 4) {
            picture = QImage(rect.width(), rect.height(), QImage::Format_RGB32);
            const uint8_t *data = xcb_get_image_data(reply);
            // Copies row by row into the image's own scan lines.
            for (int y = 0; y < rect.height(); ++y)
                std::memcpy(picture.scanLine(y), data + y * rect.width() * 4,
                            std::size_t(rect.width()) * 4);
        }
        std::free(reply);
        return picture;
    }

    // The process's top-level window that is on screen, looked for among the
    // root's children and, under a window manager, inside its frames.
    xcb_window_t findWindowOf(qint64 process)
    {
        // Looked up once, on the first search.
        static const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        QList<xcb_window_t> level{root};
        // Three levels: the root's children, then windows inside frames found there, then one
        // level deeper.
        for (int depth = 0; depth < 3 && !level.isEmpty(); ++depth) {
            QList<xcb_window_t> windows;
            for (xcb_window_t parent : level) {
                xcb_query_tree_reply_t *tree =
                    xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr);
                if (!tree)
                    continue;
                const xcb_window_t *children = xcb_query_tree_children(tree);
                for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                    windows << children[i];
                std::free(tree);
            }
            // All requests for this level are sent before any reply is awaited, so the level costs
            // one round trip rather than three per window.
            std::vector<xcb_get_property_cookie_t> pids;
            std::vector<xcb_get_window_attributes_cookie_t> attributes;
            std::vector<xcb_get_geometry_cookie_t> geometries;
            for (xcb_window_t window : windows) {
                pids.push_back(
                    xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1));
                attributes.push_back(xcb_get_window_attributes(connection, window));
                geometries.push_back(xcb_get_geometry(connection, window));
            }
            xcb_window_t match = 0;
            level.clear();
            for (qsizetype i = 0; i < windows.size(); ++i) {
                xcb_get_property_reply_t *property =
                    xcb_get_property_reply(connection, pids[std::size_t(i)], nullptr);
                xcb_get_window_attributes_reply_t *attribute = xcb_get_window_attributes_reply(
                    connection, attributes[std::size_t(i)], nullptr);
                xcb_get_geometry_reply_t *geometry =
                    xcb_get_geometry_reply(connection, geometries[std::size_t(i)], nullptr);
                const bool viewable = attribute && attribute->map_state == XCB_MAP_STATE_VIEWABLE;
                const bool hasPid = property && xcb_get_property_value_length(property) == 4;
                // A match must be mapped, carry the process's 32-bit pid, not be override-redirect
                // and be at least 50×50, which leaves out menus, tooltips and tiny helper windows.
                if (viewable && hasPid && !match &&
                    *static_cast<const uint32_t *>(xcb_get_property_value(property)) ==
                        uint32_t(process) &&
                    !attribute->override_redirect && geometry && geometry->width >= 50 &&
                    geometry->height >= 50)
                    match = windows[i];
                else if (viewable && !hasPid)
                    level << windows[i]; // a window manager's frame, perhaps
                std::free(property);
                std::free(attribute);
                std::free(geometry);
            }
            // The first match at the shallowest level wins.
            if (match)
                return match;
        }
        return 0;
    }

    // Nothing is recorded unless watching; while a process's window is unknown, each damage event
    // searches for it again.
    void sample()
    {
        if (!watching)
            return;
        const qint64 ns = NowNs();
        if (!target && pid) {
            target = findWindowOf(pid);
            found = target;
            if (!target)
                return;
        }
        // The picture is read outside the lock, which is held only to append.
        ScreenSample taken{ns, read(target, area)};
        std::lock_guard lock(mutex);
        samples << std::move(taken);
    }

    // Drains X events, then posted tasks, flushes, and sleeps in poll until either the connection
    // or the pipe has data.
    void run()
    {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
                // The high bit marks events sent by a client; masking it keeps the code
                // comparable.
                if ((event->response_type & 0x7f) == damageEvent) {
                    // Emptying the damage region lets the server report the next change, since the
                    // report level sends an event only when the region becomes non-empty.
                    xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
                    sample();
                }
                std::free(event);
            }
            std::deque<std::function<void()>> due;
            {
                std::lock_guard lock(mutex);
                due.swap(tasks);
                // The destructor's task sets `quit` when run in one pass; the next pass returns
                // before running anything posted later.
                if (quit)
                    return;
            }
            for (auto &task : due)
                task();
            xcb_flush(connection);
            // Tasks may have read events into xcb's queue, which the poll on the socket would not
            // see, so events are drained again first.
            if (!due.empty())
                continue; // the tasks may have read events into the queue
            if (xcb_connection_has_error(connection))
                return;
            pollfd fds[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                             {wake[0], POLLIN, 0}};
            poll(fds, 2, -1);
            if (fds[1].revents & POLLIN) {
                char bytes[64];
                [[maybe_unused]] const ssize_t read = ::read(wake[0], bytes, sizeof bytes);
            }
        }
    }
};

// Any failure below returns with no thread started, so `ok()` is false and every call returns at
// once with a default.
ScreenWatch::ScreenWatch() : d(std::make_unique<State>())
{
    int screenNumber = 0;
    d->connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(d->connection))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(d->connection));
    // Steps to the screen the display name selected.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    d->root = screens.data->root;
    const xcb_query_extension_reply_t *extension =
        xcb_get_extension_data(d->connection, &xcb_damage_id);
    if (!extension || !extension->present)
        return;
    // The version query precedes any other DAMAGE request; its reply is only freed.
    std::free(xcb_damage_query_version_reply(
        d->connection, xcb_damage_query_version(d->connection, 1, 1), nullptr));
    d->damageEvent = extension->first_event + XCB_DAMAGE_NOTIFY;
    // Damage to the root window is damage to anything on the screen.
    d->damage = xcb_generate_id(d->connection);
    xcb_damage_create(d->connection, d->damage, d->root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(d->connection);
    if (pipe(d->wake) != 0)
        return;
    // Started last, once the connection, damage and pipe it uses are in place.
    d->thread = std::thread([this] { d->run(); });
}

// Quitting is posted as a task so earlier tasks still run; the thread is joined before the pipe
// and the connection it uses are closed.
ScreenWatch::~ScreenWatch()
{
    if (d->thread.joinable()) {
        d->post([this] {
            std::lock_guard lock(d->mutex);
            d->quit = true;
        });
        d->thread.join();
    }
    for (int fd : d->wake)
        if (fd >= 0)
            close(fd);
    if (d->connection)
        xcb_disconnect(d->connection);
}

bool ScreenWatch::ok() const
{
    return d->thread.joinable();
}

void ScreenWatch::watchWindow(quint32 window, const QRect &area)
{
    // Sets the window directly with no pid, so no search is made, and samples at once so there is
    // a picture before any damage.
    d->call<bool>([this, window, area] {
        d->target = window;
        d->found = window;
        d->area = area;
        d->pid = 0;
        d->watching = true;
        d->sample();
        return true;
    });
}

void ScreenWatch::watchProcess(qint64 pid)
{
    // Forgets the last window and area, then samples at once, which also tries the first search.
    d->call<bool>([this, pid] {
        d->target = 0;
        d->found = 0;
        d->area = QRect();
        d->pid = pid;
        d->watching = true;
        d->sample();
        return true;
    });
}

void ScreenWatch::stop()
{
    // Later damage no longer samples; the target is kept, so `grab` and `window()` still answer.
    d->call<bool>([this] {
        d->watching = false;
        return true;
    });
}

quint32 ScreenWatch::window() const
{
    return d->found;
}

QList<ScreenSample> ScreenWatch::takeSamples()
{
    // Swapping empties the list, so each call returns only the samples since the last one.
    std::lock_guard lock(d->mutex);
    QList<ScreenSample> taken;
    taken.swap(d->samples);
    return taken;
}

ScreenSample ScreenWatch::grab()
{
    // Reads the target whether watching or not; a null picture before any window is known.
    return d->call<ScreenSample>([this] {
        const qint64 ns = NowNs();
        return ScreenSample{ns, d->target ? d->read(d->target, d->area) : QImage()};
    });
}

void ScreenWatch::movePointer(int x, int y)
{
    d->call<bool>([this, x, y] {
        // Coordinates are on the root window, so (0, 0) is the screen's top-left corner.
        xcb_warp_pointer(d->connection, XCB_NONE, d->root, 0, 0, 0, 0, int16_t(x), int16_t(y));
        return true;
    });
}

void ScreenWatch::askToClose(quint32 window)
{
    // WM_DELETE_WINDOW is the message a window manager sends on a close request; with no event
    // mask the server delivers it to the window's owner.
    d->call<bool>([this, window] {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = d->atom("WM_PROTOCOLS");
        message.data.data32[0] = d->atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(d->connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&message));
        return true;
    });
}

namespace {

QRect AreaOf(const QImage &picture, const QRect &area)
{
    return area.isEmpty() ? picture.rect() : area;
}

} // namespace

// The share of pixels in the area, the whole picture when empty, whose colour ignoring the top
// byte is the same in both; 0 for null pictures or an area not inside both. At 0.998 a 405×492
// picture of 199,260 pixels may differ in at most 398.
double SameShare(const QImage &a, const QImage &b, const QRect &area)
{
    if (a.isNull() || b.isNull())
        return 0;
    const QRect rect = AreaOf(a, area);
    if (!a.rect().contains(rect) || !b.rect().contains(rect) || rect.isEmpty())
        return 0;
    qint64 same = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *lineA = reinterpret_cast<const quint32 *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const quint32 *>(b.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            same += ((lineA[x] ^ lineB[x]) & 0xffffff) == 0;
    }
    return double(same) / (qint64(rect.width()) * rect.height());
}

namespace {

// Counts every colour in the rectangle; on a tie the lowest colour value wins, since the map runs
// in ascending order and only a strictly larger count replaces.
quint32 MostCommonColour(const QImage &picture, const QRect &rect, qint64 *count = nullptr)
{
    std::map<quint32, qint64> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(picture.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++colours[line[x] & 0xffffff];
    }
    quint32 background = 0;
    qint64 most = 0;
    for (const auto &[colour, times] : colours) {
        if (times > most) {
            most = times;
            background = colour;
        }
    }
    if (count)
        *count = most;
    return background;
}

} // namespace

// Pixels not of the picture's most common colour: a 100×100 picture with 9,000 background pixels
// gives 1,000.
qint64 DrawnPixels(const QImage &picture)
{
    if (picture.isNull())
        return 0;
    qint64 most = 0;
    MostCommonColour(picture, picture.rect(), &most);
    return qint64(picture.width()) * picture.height() - most;
}

// Considers only pixels of `before` that are neither its background nor the same in `after`, the
// part that went away. True when there are at least 200 such pixels and at least half of them
// appear in `sample` unchanged: 150 of 300 is enough, 149 is not.
bool ShowsEarlierPicture(const QImage &sample, const QImage &before, const QImage &after,
                         const QRect &area)
{
    if (sample.isNull() || before.isNull() || after.isNull())
        return false;
    const QRect rect = AreaOf(before, area);
    if (!sample.rect().contains(rect) || !before.rect().contains(rect) ||
        !after.rect().contains(rect))
        return false;
    const quint32 background = MostCommonColour(before, rect);
    qint64 drawn = 0;
    qint64 there = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *lineBefore = reinterpret_cast<const quint32 *>(before.constScanLine(y));
        const auto *lineAfter = reinterpret_cast<const quint32 *>(after.constScanLine(y));
        const auto *lineSample = reinterpret_cast<const quint32 *>(sample.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const quint32 pixel = lineBefore[x] & 0xffffff;
            if (pixel == background || pixel == (lineAfter[x] & 0xffffff))
                continue;
            ++drawn;
            there += (lineSample[x] & 0xffffff) == pixel;
        }
    }
    return drawn >= 200 && there * 2 >= drawn;
}

// Samples are taken in their list order, which is the order they were recorded; -1 when none
// reaches the share.
qint64 FirstShown(const QList<ScreenSample> &samples, const QImage &picture, const QRect &area,
                  double share)
{
    for (const ScreenSample &sample : samples) {
        if (SameShare(sample.picture, picture, area) >= share)
            return sample.ns;
    }
    return -1;
}

// Only with BENCH_VERBOSE set. Prints each sample as milliseconds since `since` and its share
// alike with the settled picture, or "none" for a null picture.
void DescribeSamples(const QString &what, const QList<ScreenSample> &samples, const QImage &settled,
                     qint64 since)
{
    if (!qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        return;
    QString line = what + QLatin1Char(':');
    for (const ScreenSample &sample : samples) {
        line += QStringLiteral(" %1=%2")
                    .arg((sample.ns - since) / 1e6, 0, 'f', 1)
                    .arg(sample.picture.isNull()
                             ? QStringLiteral("none")
                             : QString::number(SameShare(sample.picture, settled), 'f', 4));
    }
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

} // namespace quillmark::bench
