#pragma once

// Button pictures that follow the pointer from the window system's events
// alone: nothing runs while the pointer rests.

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QPixmap;
class QWidget;

namespace quillmark {

// Where the pointer is as the pupil sees it, read once for all the buttons of
// a look and only when one of them is on show.
class PointerNow
{
public:
    // Whether the pointer is over the widget: it is on show, no dialog holds
    // its window, and what the window system has under the pointer is the
    // widget or lies on it (its caption). A window covered there by another
    // does not have the pointer.
    bool isOver(const QWidget *widget) const;

private:
    mutable std::optional<const QWidget *> m_under;
};

// Keeps the pictures of a group of picture buttons in step with the pointer
// from the window system's events alone, so that nothing runs while the
// pointer rests: `showPictures` is called whenever the pointer may have come
// onto or gone off one of the buttons (it crossed one, dragged with a mouse
// button held, a button was shown, hidden or moved under it, its window was
// entered, left, activated, held or let go by a dialog, maximised or
// restored), and sets them by PointerNow.
class PointerFollower : public QObject
{
public:
    PointerFollower(QObject *owner, std::function<void()> showPictures);

    // The button, with the captions already laid on it.
    void follow(QWidget *button);

    // While a window rests (a paper being marked), its buttons keep their
    // looks; when it stops they follow the pointer again from where it is.
    static void setResting(QWidget *window, bool resting);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isFollowing() const;

    std::function<void()> m_showPictures;
    QPointer<QWidget> m_window;
};

// Shows the picture unless the label shows it already: no repaint for a look
// that has not changed.
void ShowPicture(QLabel *label, const QPixmap &picture);

} // namespace quillmark
