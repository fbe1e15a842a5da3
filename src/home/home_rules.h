#pragma once

// The home window's rules that need no window: where the subject tabs go,
// what the five paper rows of a topic show, and what the toolbar buttons
// say and do on each tab.

#include "data/product_configuration.h"
#include "data/resources.h"
#include "home/home_state.h"
#include "practice/practice_state.h"
#include "results/result_store.h"

#include <QList>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>

namespace quillmark {

inline constexpr int kHelpTab = 4;
inline constexpr int kTabWidthTwips = 98 * 15;

// Left edges of Tab01 to Tab04 in twips: existing subjects from x = 2,
// overlapping by 4; absent subjects out of sight at minus a tab's width;
// the help tab after the last subject.
std::array<int, 4> TabLefts(const ProductConfiguration &configuration);

// The first existing subject, trying 1, 2, 3; 0 when there is none.
int FirstExistingSubject(const ProductConfiguration &configuration);

// One paper row of the home panel.
struct PaperRow {
    QString firstScore; // as shown, in the locale's form; empty when unmarked
    QString secondScore;
    QString firstSpoken; // as a screen reader says it, "83 percent"; empty when unmarked
    QString secondSpoken;
    bool secondAttemptOffered = false; // a first score of at most 99
    bool inProgress = false;           // saved first-attempt answers, not marked yet
};

// The five rows of the topic whose first paper is `topicFirstPaper`.
std::array<PaperRow, 5> PaperRows(const SubjectSummary &summary, int topicFirstPaper,
                                  const QLocale &locale = QLocale());

// What a home toolbar button shows on a tab: its caption, tooltip and the
// stem of its pictures ("home" for "home_off.bmp"). An empty stem: no button.
struct ToolbarButtonLook {
    QString caption;
    QString toolTip;
    QString stem;
};
// The Help tab has one button more than the subjects' tabs.
inline constexpr int kHomeToolbarButtons = 6;
ToolbarButtonLook HomeToolbarButton(int button, int tab);

// The command a toolbar button runs on a tab.
enum class HomeCommand { None, Home, Report, Print, Close, About, Trash, Pupils, Setup, Quizzes };
HomeCommand HomeToolbarCommand(int button, int tab);

// Where the home window of `size` goes among the screens (their available
// areas, its own screen first): back where it was last closed while its title
// bar is still wholly on them, else centred on its own screen, its top-left
// corner kept on that screen should the window be the larger.
QPoint HomeWindowPlace(const std::optional<QPoint> &lastClosedAt, const QSize &size,
                       int titleBarHeight, const QList<QRect> &screens);

// The paper the home window's fields name, as the practice window reads
// them: its subject, product code, paper number, the first paper of its
// topic, the subject's paper count and the attempt.
PracticeRequest PracticeRequestFor(const HomeState &state, const QString &workingFolder,
                                   const ServedFiles &servedFiles);

} // namespace quillmark
