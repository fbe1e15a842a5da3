// Times the practice window as the pupil sees it: from the click on a paper
// button to the question page on the screen (the first paper of the run,
// after the page viewer's warm-up, and later papers), and from a click on
// Next to the new page on the screen. The clock stops at the first picture
// of the page viewer, read back from the X server (screen_watch.h), that is
// the page as it settles: not at a paint event, nor when the engine says it
// has drawn. It also counts the pictures taken after a click on a paper that
// still show the page of the paper before.
//
// The floor of each figure is a bare QWebEngineView (bare_page.cpp): made and
// started with a blank page at the start as the program's viewer is, then put
// in a new top-level window of the practice window's size and place, at the
// page viewer's size, showing the same page files; and, for Next, loading the
// next page in the same view. Program and floor run in fresh processes, in
// turn, in pairs whose order alternates.
//
// bench_practice_window [runs]        runs of each (5 by default); prints table rows
// bench_practice_window --child PAGES [--export]
//                                     one run; with --export, the page files
//                                     shown are copied into PAGES for the floor

#include "bench_support.h"
#include "home/home_window.h"
#include "practice/page_viewer.h"
#include "practice/practice_state.h"
#include "practice/practice_window.h"
#include "screen_watch.h"
#include "window_driving.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

using namespace quillmark;
using namespace quillmark::bench;

namespace {

const QString kFloor = QStringLiteral(QUILLMARK_BARE_PAGE);
constexpr int kPapers = 11; // the first, then ten later ones
constexpr int kNexts = 19;

// Until the viewer says its page is drawn, without spinning. With
// BENCH_VERBOSE, says when that was.
void WaitForPage(PageViewer *viewer, qint64 clicked)
{
    if (!viewer->pageSettled()) {
        QEventLoop loop;
        QObject::connect(viewer, &PageViewer::pageShown, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        QTextStream(stderr) << "viewer said shown at " << (NowNs() - clicked) / 1e6 << " ms\n";
}

// What the screen showed of the viewer after a click: when the page first
// showed as it settled, and how many pictures showed the page before.
struct Seen {
    double ms = -1; // -1 when no picture was the page
    int earlier = 0;
    int pictures = 0;
};

Seen Look(ScreenWatch &watch, qint64 clicked, const QImage &before, QImage *settled,
          const QString &what)
{
    Idle(500); // the page settles; every drawing meanwhile is a picture
    const QList<ScreenSample> samples = watch.takeSamples();
    *settled = watch.grab().picture;
    DescribeSamples(what, samples, *settled, clicked);
    Seen seen;
    seen.pictures = int(samples.size());
    if (DrawnPixels(*settled) >= 200) {
        const qint64 shown = FirstShown(samples, *settled, {});
        if (shown >= 0)
            seen.ms = (shown - clicked) / 1e6;
    }
    for (const ScreenSample &sample : samples)
        seen.earlier += ShowsEarlierPicture(sample.picture, before, *settled, {});
    return seen;
}

int RunChild(const QString &pages, bool exporting)
{
    QTemporaryDir folder;
    HomeWindow home(folder.path());
    if (!home.startUp())
        return 1;
    home.show();
    WarmUpPageViewerAfterShowing(&home);
    ScreenWatch watch;
    if (!watch.ok())
        return 1;
    watch.movePointer(0, 0);
    Idle(3000); // the pupil looks at the home window; the warm-up is done

    QTextStream out(stdout);
    // Vocabulary papers 1 to 5 and round again, then Next through the last.
    Click(&home, QStringLiteral("Topic2"));
    Idle(300);
    QImage before;
    int exported = 0;
    auto exportPage = [&](PracticeWindow *window) {
        if (!exporting)
            return;
        const PracticeState &state = window->practiceState();
        QFile::copy(
            QuestionPagePath(folder.path(), state.questionIds.value(state.questionOnShow - 1)),
            QDir(pages).filePath(
                QStringLiteral("%1.mht").arg(exported++, 2, 10, QLatin1Char('0'))));
    };
    for (int paper = 0; paper < kPapers; ++paper) {
        watch.stop();
        watch.takeSamples();
        const qint64 clicked = NowNs();
        Click(&home, QStringLiteral("P%1a").arg(paper % 5 + 1));
        PracticeWindow *window = home.practiceWindow();
        auto *viewer = window->findChild<PageViewer *>(QStringLiteral("brwWebBrowser"));
        const QRect area(viewer->mapTo(window, QPoint()), viewer->size());
        watch.watchWindow(window->winId(), area);
        WaitForPage(viewer, clicked);
        QImage settled;
        const Seen seen = Look(watch, clicked, before, &settled, QStringLiteral("paper"));
        out << (paper == 0 ? "first " : "later ") << seen.ms << "\n";
        if (paper > 0)
            out << "earlier " << seen.earlier << " " << seen.pictures << "\n";
        if (exporting && paper == 0) {
            const QRect frame = window->geometry();
            out << "geometry " << frame.x() << " " << frame.y() << " " << frame.width() << " "
                << frame.height() << " " << area.x() << " " << area.y() << " " << area.width()
                << " " << area.height() << "\n";
        }
        exportPage(window);
        before = settled;
        Idle(200);
    }
    PracticeWindow *window = home.practiceWindow();
    auto *viewer = window->findChild<PageViewer *>(QStringLiteral("brwWebBrowser"));
    for (int next = 0; next < kNexts; ++next) {
        watch.takeSamples();
        const qint64 clicked = NowNs();
        Click(window, QStringLiteral("ToolBar06"));
        WaitForPage(viewer, clicked);
        QImage settled;
        const Seen seen = Look(watch, clicked, before, &settled, QStringLiteral("next"));
        out << "next " << seen.ms << "\n";
        exportPage(window);
        before = settled;
        Idle(100);
    }
    out.flush();
    watch.stop();
    window->closeWithoutAsking();
    Idle(200);
    TakeDownPageViewer();
    return 0;
}

using Figures = std::map<QString, QList<double>>;

// Runs one child and adds the times it printed to the figures; the other
// lines are given back.
QStringList RunOne(const QString &executable, const QStringList &arguments, Figures &figures)
{
    QProcess child;
    if (!qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        child.setStandardErrorFile(QProcess::nullDevice());
    else
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(executable, arguments);
    child.waitForFinished(300000);
    QStringList other;
    for (const QString &line :
         QString::fromLatin1(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        if (parts.size() == 2 && parts[0] != QLatin1String("earlier"))
            figures[parts[0]] << parts[1].toDouble();
        else
            other << line;
    }
    return other;
}

int RunParent(int runs)
{
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir pages;
    Figures program;
    Figures floor;
    // The program's first run copies its pages for the floor and says where
    // its window and page viewer are; its times are not counted.
    QStringList geometry;
    for (const QString &line :
         RunOne(self, {QStringLiteral("--child"), pages.path(), QStringLiteral("--export")},
                program)) {
        if (line.startsWith(QLatin1String("geometry ")))
            geometry = line.split(u' ').mid(1);
    }
    program.clear();
    if (geometry.size() != 8) {
        Row(QStringLiteral("click → question page on screen"),
            QStringLiteral("not measured: the program's practice window was not read back"));
        return 1;
    }
    // How many pictures showed the paper before, of how many, in how many clicks.
    struct Earlier {
        int pictures = 0;
        int of = 0;
        int clicks = 0;
        void add(const QStringList &lines)
        {
            for (const QString &line : lines) {
                const QStringList parts = line.split(u' ');
                if (parts.value(0) == QLatin1String("earlier")) {
                    pictures += parts.value(1).toInt();
                    of += parts.value(2).toInt();
                    ++clicks;
                }
            }
        }
        QString text() const
        {
            return QStringLiteral("%1 of %2 pictures (%3 clicks)")
                .arg(pictures)
                .arg(of)
                .arg(clicks);
        }
    };
    Earlier earlier;
    Earlier floorEarlier;
    for (int pair = 0; pair < runs; ++pair) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((pair + turn) % 2 == 0)
                earlier.add(RunOne(self, {QStringLiteral("--child"), pages.path()}, program));
            else
                floorEarlier.add(RunOne(kFloor, QStringList{pages.path()} << geometry, floor));
        }
    }

    auto counted = [](QList<double> values) {
        values.removeIf([](double ms) { return ms < 0; });
        return values;
    };
    int unmatched = 0;
    const std::array<std::array<QString, 3>, 3> rows{{
        {"first", "click → question page on screen, first paper of the run", "≤ 1.3×"},
        {"later", "click → question page on screen, later papers", "≤ 1.2×"},
        {"next", "Next → new page on screen", "≤ 1.1×"},
    }};
    for (const auto &[name, label, target] : rows) {
        const QList<double> ours = counted(program[name]);
        const QList<double> bare = counted(floor[name]);
        unmatched += int(program[name].size() - ours.size() + floor[name].size() - bare.size());
        Row(QStringLiteral("%1, median of %2 (fastest-slowest)").arg(label).arg(ours.size()),
            MedianAndRange(ours),
            QStringLiteral("%1 (bare QWebEngineView, %2 of them)")
                .arg(MedianAndRange(bare))
                .arg(bare.size()),
            Ratio(Median(ours), Median(bare)), target);
    }
    Row(QStringLiteral("pictures on screen showing the paper before, after a click on a paper"),
        earlier.text(), floorEarlier.text() + QStringLiteral(" (bare QWebEngineView)"), {},
        QStringLiteral("0"));
    if (unmatched)
        Row(QStringLiteral("pages never seen as they settled (not counted)"),
            QString::number(unmatched));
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
        return RunChild(arguments.value(2), arguments.contains(QStringLiteral("--export")));
    }
    // The parent leaves the environment as it found it, for the floor.
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    return RunParent(arguments.size() > 1 ? std::max(1, arguments[1].toInt()) : 5);
}
