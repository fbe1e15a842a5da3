#pragma once

// The skin of a borderless window: a title bar and frame drawn from the
// Graphics pictures, the window's outline, dragging by the title bar, the
// active and inactive looks, the minimise, maximise and close buttons, and
// (for practice windows) the bottom-right resize grip. One skin serves the
// home window, the practice windows and the message dialog.

#include "shell/window_geometry.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

class QMouseEvent;

namespace quillmark {

class GraphicPixmaps;

class WindowSkin : public QObject
{
    Q_OBJECT

public:
    WindowSkin(QWidget *host, WindowKind kind, GraphicPixmaps *pixmaps);

    void setTitle(const QString &title);

    // Places the frame pieces and title-bar buttons for the host's size.
    void layOutFrame();
    // Clips the host to its outline.
    void roundCorners();
    // Hands the window to the window system's interactive move, or moves it
    // with the pointer where the system offers none.
    void moveForm(QWidget *form);
    // Maximises a window that can be resized, or brings a maximised one back:
    // the maximise button, and a double click on the title bar.
    void toggleMaximised();

    // Active look: blue title bar, white title; inactive: white bar, grey.
    void setActiveLook(bool active);
    bool activeFlag() const { return m_active; }

signals:
    void closeClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pointer moved or let go over a watched widget: true when the
    // event was the skin's (a move, a resize, a title bar button).
    bool mouseMoved(QObject *watched, QMouseEvent *mouse);
    bool mouseReleased(QObject *watched, QMouseEvent *mouse);
    QLabel *makePiece(const QString &name, const QString &picture);
    void setPicture(QLabel *label, const QString &picture);
    bool isTitleBarPart(QObject *watched) const;
    void resizeFromGrip(const QPoint &pointer);
    // The title-bar buttons for the look, the window's state and the
    // pointer; they follow the pointer only while the window is active.
    void showTitleButtons();

    QWidget *m_host;
    WindowKind m_kind;
    GraphicPixmaps *m_pixmaps;
    bool m_active = true;

    QLabel *m_topLeft, *m_topCentre, *m_topRight;
    QLabel *m_left, *m_right, *m_bottomLeft, *m_bottomRight, *m_bottom;
    QLabel *m_title;
    QLabel *m_icon = nullptr;
    QLabel *m_minimise = nullptr, *m_maximise = nullptr, *m_close = nullptr;
    QLabel *m_sizer = nullptr;

    // A press on the bare surface of a practice window: snaps the pointer to
    // the grabbed edge, and the bottom-right corner starts a resize.
    void pressOnSurface(const QPoint &position);

    // A press on the title bar becomes a move once the pointer is dragged, so
    // that a double click can reach the window.
    std::optional<QPoint> m_titlePress;
    // A drag by hand where the window system does not move the window.
    bool m_dragging = false;
    bool m_resizing = false;
    QPoint m_dragOffset;
};

} // namespace quillmark
