#pragma once

// The pieces the home window's panels are built from: panels on the window's
// cream background, plain texts, and picture buttons with a caption laid on
// them, in the home window's bold type.

#include "shell/pointer_follower.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace quillmark {

class GraphicPixmaps;
class PointerNow;

inline constexpr int kHomeWindowWidth = 405;   // 6070 twips
inline constexpr int kHomeWindowHeight = 492;  // 7380 twips
inline constexpr int kHomeTitleBarHeight = 28; // the title-bar pictures
// The strip under the tabs, and the panels below it.
inline constexpr QRect kHomeStrip{4, 108, 397, 8};
inline constexpr int kHomePanelHeight = kHomeWindowHeight - 4 - (108 + 8);
inline constexpr QRect kHomePanelPlace{4, 116, 397, kHomePanelHeight};

// The background of the window and its panels, and the highlight text colour.
QColor HomeBackground();
QColor HomeHighlight();

// The interface font, bold.
QFont HomeBold(qreal pointSize);

// A style sheet for the widget alone: without the selector it would reach the
// widget's tooltip too.
void StyleOnly(QWidget *widget, const QString &rules);

// One of the panels under the tabs, hidden until the home window brings it up.
void MakeHomePanel(QWidget *panel, const QString &name);

// A text label.
QLabel *MakeText(QWidget *parent, const QString &name, const QString &text, const QRect &rect);

// A label showing a picture at `at`, and a caption of its size laid on it.
struct CaptionedPicture {
    QLabel *picture;
    QLabel *caption;
};
CaptionedPicture MakeCaptionedPicture(QWidget *parent, GraphicPixmaps *pixmaps, const QString &name,
                                      const QString &picture, const QPoint &at,
                                      const QString &caption, const QString &captionName);

// A label showing a picture at `at`.
QLabel *MakePicture(QWidget *parent, GraphicPixmaps *pixmaps, const QString &name,
                    const QString &picture, const QPoint &at);

// Shows a two-state button's "on" picture while the pointer is over it.
void ShowHover(QLabel *button, GraphicPixmaps *pixmaps, const QString &offPicture,
               const QString &onPicture, const PointerNow &pointer);

} // namespace quillmark
