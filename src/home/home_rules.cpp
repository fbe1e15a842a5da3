/*
 * Stateless helpers for the home window, each building its result only from its arguments. They
 * place the subject tabs, turn a subject's stored scores into the five paper rows of a topic, and
 * give each toolbar button its look and command on a tab. They also choose where the window opens
 * on the screens and copy the home state into a practice request.
 */
#include "home/home_rules.h"

#include "results/percentages.h"

#include <algorithm>

namespace quillmark {

// Existing subjects are packed from x = 2, each tab 4 short of a full width after the last, so
// neighbours overlap. A missing subject is parked one tab width left of 0, out of sight. The last
// entry is then set to the x after the last existing tab. For example, with subjects 1 and 3
// existing and width W, they sit at 2 and W - 2, and the last entry gets 2W - 6.
std::array<int, 4> TabLefts(const ProductConfiguration &configuration)
{
    std::array<int, 4> lefts{};
    int x = 2;
    for (int s = 1; s <= kMaxSubjects; ++s) {
        if (configuration.subject(s).exists()) {
            lefts[std::size_t(s - 1)] = x;
            x += kTabWidthTwips - 4;
        } else {
            lefts[std::size_t(s - 1)] = -kTabWidthTwips;
        }
    }
    lefts[3] = x;
    return lefts;
}

// Returns 0 when no subject exists; otherwise the first entry of existingSubjects.
int FirstExistingSubject(const ProductConfiguration &configuration)
{
    const QList<int> subjects = configuration.existingSubjects();
    return subjects.isEmpty() ? 0 : subjects.first();
}

// topicFirstPaper is the 1-based place of the topic's first paper in the subject-wide lists, so
// row k reads entry topicFirstPaper - 1 + k. For example, 6 reads entries 5 to 9. Entries past a
// list's end read as empty or false.
std::array<PaperRow, 5> PaperRows(const SubjectSummary &summary, int topicFirstPaper,
                                  const QLocale &locale)
{
    // A stored score that reads as a percentage is shown in the locale's format; anything else is
    // shown as stored.
    auto shown = [&](const QString &stored) {
        const std::optional<double> value = ReadPercentage(stored, locale);
        return value ? ShownPercentageText(*value, locale) : stored;
    };
    auto spoken = [&](const QString &stored) {
        const std::optional<double> value = ReadPercentage(stored, locale);
        return value ? SpokenPercentage(*value) : stored;
    };
    std::array<PaperRow, 5> rows;
    for (int k = 0; k < 5; ++k) {
        const int i = topicFirstPaper - 1 + k;
        const QString first = summary.firstScores.value(i);
        rows[std::size_t(k)].firstScore = shown(first);
        rows[std::size_t(k)].secondScore = shown(summary.secondScores.value(i));
        rows[std::size_t(k)].firstSpoken = spoken(first);
        rows[std::size_t(k)].secondSpoken = spoken(summary.secondScores.value(i));
        const std::optional<double> value = ReadPercentage(first, locale);
        // A second attempt is offered only when the first score reads as a number no higher than
        // 99. An empty score, 100, or 99.5 offers none.
        rows[std::size_t(k)].secondAttemptOffered = value && *value <= 99;
        rows[std::size_t(k)].inProgress = summary.inProgress.value(i);
    }
    return rows;
}

// Buttons 5 and 6, and any number outside 1..6, get an empty look except where the Help tab gives
// them one.
ToolbarButtonLook HomeToolbarButton(int button, int tab)
{
    const bool help = tab == kHelpTab;
    switch (button) {
    case 1:
        return help ? ToolbarButtonLook{"About", "About Quillmark", "about"}
                    : ToolbarButtonLook{"Home", "Load Home page", "home"};
    case 2:
        return help ? ToolbarButtonLook{"Trash", "Trash past results", "trash"}
                    : ToolbarButtonLook{"Report", "Load Report card", "report"};
    case 3:
        return help ? ToolbarButtonLook{"Pupils", "Pupils who use Quillmark", "pupils"}
                    : ToolbarButtonLook{"Print", "Print results", "print"};
    case 4:
        // Close stands in the same place on every tab: a child who clicks
        // there to leave never meets another dialog.
        return ToolbarButtonLook{"Close", "Close program", "close"};
    case 5:
        return help ? ToolbarButtonLook{"Setup", "Printer Setup", "setup"} : ToolbarButtonLook{};
    case 6:
        return help ? ToolbarButtonLook{"Quizzes", "Quizzes of your own", "questions"}
                    : ToolbarButtonLook{};
    default:
        return {};
    }
}

HomeCommand HomeToolbarCommand(int button, int tab)
{
    if (tab < 1 || tab > kHelpTab)
        return HomeCommand::None;
    const bool help = tab == kHelpTab;
    switch (button) {
    case 1:
        return help ? HomeCommand::About : HomeCommand::Home;
    case 2:
        return help ? HomeCommand::Trash : HomeCommand::Report;
    case 3:
        return help ? HomeCommand::Pupils : HomeCommand::Print;
    case 4:
        return HomeCommand::Close;
    case 5:
        return help ? HomeCommand::Setup : HomeCommand::None;
    case 6:
        return help ? HomeCommand::Quizzes : HomeCommand::None;
    default:
        return HomeCommand::None;
    }
}

// With no screens, the last place is kept, or (0, 0) when there is none.
QPoint HomeWindowPlace(const std::optional<QPoint> &lastClosedAt, const QSize &size,
                       int titleBarHeight, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return lastClosedAt.value_or(QPoint());
    if (lastClosedAt) {
        // Where the pupil can take hold of it: the title bar, all of it.
        const QRect titleBar(*lastClosedAt, QSize(size.width(), titleBarHeight));
        qint64 onScreens = 0;
        QList<QRect> counted;
        for (const QRect &screen : screens) {
            // Identical rectangles are counted once, so a mirrored screen cannot make a partly
            // hidden title bar look fully covered.
            if (counted.contains(screen)) // a screen mirrored on another
                continue;
            counted << screen;
            const QRect part = titleBar.intersected(screen);
            onScreens += qint64(part.width()) * part.height();
        }
        // The last place is reused only when the whole title bar lies on the screens. For example,
        // for a 400 x 24 bar needing 9600, if 100 pixels are off the edge only 7200 is counted,
        // and the window is centred instead.
        if (onScreens == qint64(titleBar.width()) * titleBar.height())
            return *lastClosedAt;
    }
    const QRect &own = screens.first();
    // Centred on the first screen; a window larger than the screen is pinned to the screen's
    // top-left instead of going negative.
    return {own.x() + std::max(0, (own.width() - size.width()) / 2),
            own.y() + std::max(0, (own.height() - size.height()) / 2)};
}

PracticeRequest PracticeRequestFor(const HomeState &state, const QString &workingFolder,
                                   const ServedFiles &servedFiles)
{
    PracticeRequest request;
    request.folder = workingFolder;
    request.subject = state.subject;
    request.productCode = state.productCode;
    // The request's paperId is the state's paperNumber; the other fields keep their names.
    request.paperId = state.paperNumber;
    request.topicFirstPaper = state.topicFirstPaper;
    request.paperCount = state.paperCount;
    request.attempt = state.attempt;
    request.servedFiles = servedFiles;
    return request;
}

} // namespace quillmark
