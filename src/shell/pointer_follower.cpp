#include "shell/pointer_follower.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace quillmark {

namespace {

const char *const kRestingProperty = "quillmarkLooksResting";

// Whether a dialog open over the program keeps the pointer from the window:
// the window system gives it no more crossings until the dialog closes.
bool HeldByDialog(const QWidget *window)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    const QWindow *own = window->windowHandle();
    if (!modal || !own)
        return false;
    // The dialog itself, and whatever it opens, stay free.
    for (const QWindow *each = own; each; each = each->transientParent()) {
        if (each == modal)
            return false;
    }
    if (modal->modality() == Qt::ApplicationModal)
        return true;
    // A dialog of one window holds only the windows it stands over.
    for (const QWindow *each = modal->transientParent(); each; each = each->transientParent()) {
        if (each == own)
            return true;
    }
    return false;
}

// The window has begun or stopped resting.
bool RestChanged(const QEvent *event)
{
    return event->type() == QEvent::DynamicPropertyChange &&
           static_cast<const QDynamicPropertyChangeEvent *>(event)->propertyName() ==
               kRestingProperty;
}

// Events of a button after which the pointer may be on it or off it.
bool MayCrossButton(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
        return true;
    case QEvent::MouseMove:
        // Only with a mouse button held: then the button pressed has the
        // mouse to itself, and the others hear of no crossing.
        return static_cast<const QMouseEvent *>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

// Events of a window after which the pointer may be on a button of it or off.
bool MayCrossWindow(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::WindowStateChange:
        return true;
    default:
        return false;
    }
}

} // namespace

bool PointerNow::isOver(const QWidget *widget) const
{
    if (!widget->isVisible() || HeldByDialog(widget->window()))
        return false;
    if (!m_under)
        m_under = QApplication::widgetAt(QCursor::pos());
    const QWidget *under = *m_under;
    return under && (under == widget || widget->isAncestorOf(under));
}

PointerFollower::PointerFollower(QObject *owner, std::function<void()> showPictures)
    : QObject(owner), m_showPictures(std::move(showPictures))
{
}

void PointerFollower::follow(QWidget *button)
{
    button->installEventFilter(this);
    // A drag begun on a caption laid on the button is heard only there.
    for (QLabel *caption : button->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        caption->installEventFilter(this);
    if (!m_window) {
        m_window = button->window();
        m_window->installEventFilter(this);
    }
}

void PointerFollower::setResting(QWidget *window, bool resting)
{
    window->setProperty(kRestingProperty, resting);
}

bool PointerFollower::eventFilter(QObject *watched, QEvent *event)
{
    const bool mayCross =
        watched == m_window ? MayCrossWindow(event) || RestChanged(event) : MayCrossButton(event);
    if (mayCross && isFollowing())
        m_showPictures();
    return QObject::eventFilter(watched, event);
}

bool PointerFollower::isFollowing() const
{
    // The pointer cannot be on a window that is not on screen: the buttons
    // of a window being opened are not asked one by one, nor are those of a
    // window going away (whose pictures may be gone).
    if (!m_window || !m_window->isVisible())
        return false;
    const QWindow *handle = m_window->windowHandle();
    return handle && handle->isExposed() && !m_window->property(kRestingProperty).toBool();
}

void ShowPicture(QLabel *label, const QPixmap &picture)
{
    if (label->pixmap().cacheKey() != picture.cacheKey())
        label->setPixmap(picture);
}

} // namespace quillmark
