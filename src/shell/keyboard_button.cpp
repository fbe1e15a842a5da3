#include "shell/keyboard_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace quillmark {

namespace {

const char *const kButtonProperty = "quillmarkPictureButton";
const char *const kRoleProperty = "quillmarkRole";
const char *const kSelectedProperty = "quillmarkSelected";

// The frame drawn over a focused button's picture.
class FocusFrame : public QWidget
{
public:
    explicit FocusFrame(QWidget *button) : QWidget(button)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0xf5, 0x8a, 0x07), 2, Qt::SolidLine);
        painter.setPen(pen);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
    }
};

class ButtonKeys : public QObject
{
public:
    ButtonKeys(QLabel *button, std::function<void()> activate, bool clicks)
        : QObject(button), m_button(button), m_activate(std::move(activate)),
          m_frame(new FocusFrame(button)), m_clicks(clicks)
    {
    }

    void activate()
    {
        if (m_button->isEnabled())
            m_activate();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            m_frame->setGeometry(m_button->rect());
            m_frame->setVisible(event->type() == QEvent::FocusIn);
            m_frame->raise();
            break;
        case QEvent::Resize:
            m_frame->setGeometry(m_button->rect());
            break;
        case QEvent::MouseButtonRelease: {
            // A caption on the button lets the release through to it.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_clicks && mouse->button() == Qt::LeftButton &&
                m_button->rect().contains(mouse->position().toPoint())) {
                activate();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            const bool press = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                               key->key() == Qt::Key_Space;
            if (press && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat()) {
                activate();
                return true;
            }
            // The arrows go from one button of a row or column to the next.
            const bool back = key->key() == Qt::Key_Left || key->key() == Qt::Key_Up;
            const bool on = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
            if ((back || on) && key->modifiers() == Qt::NoModifier) {
                QWidget *next =
                    on ? m_button->nextInFocusChain() : m_button->previousInFocusChain();
                while (next && next != m_button &&
                       (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() ||
                        !next->isEnabled()))
                    next = on ? next->nextInFocusChain() : next->previousInFocusChain();
                if (next)
                    next->setFocus(on ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    QLabel *m_button;
    std::function<void()> m_activate;
    FocusFrame *m_frame;
    bool m_clicks;
};

// What a screen reader sees of a picture button: a button (or a link, a tab,
// an item of a list), named, that it can press; a tab or an item may be the
// one selected.
class PictureButtonAccessible : public QAccessibleWidget
{
public:
    explicit PictureButtonAccessible(QWidget *button)
        : QAccessibleWidget(button, QAccessible::Role(button->property(kRoleProperty).toInt()))
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (role() == QAccessible::PageTab || role() == QAccessible::ListItem) {
            state.selectable = true;
            state.selected = widget()->property(kSelectedProperty).toBool();
        }
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} << QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Later, not inside the call: a button may open a question, and the
        // screen reader asking would wait for its answer all that time.
        if (auto *keys = widget()->findChild<QObject *>(QStringLiteral("qm_buttonKeys"),
                                                        Qt::FindDirectChildrenOnly))
            QMetaObject::invokeMethod(
                keys, [keys] { static_cast<ButtonKeys *>(keys)->activate(); },
                Qt::QueuedConnection);
    }
};

QAccessibleInterface *PictureButtonFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QLabel *>(object);
    if (widget && widget->property(kButtonProperty).toBool())
        return new PictureButtonAccessible(widget);
    return nullptr;
}

} // namespace

namespace {

void MakePictureButton(QLabel *button, const QString &accessibleName,
                       const std::function<void()> &activate, bool clicks, QAccessible::Role role)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PictureButtonFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    button->setProperty(kButtonProperty, true);
    button->setProperty(kRoleProperty, int(role));
    // A label that showed text before it became a button may already be
    // known to the accessibility layer as plain text: it is made anew.
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(button);
    if (known && !dynamic_cast<PictureButtonAccessible *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
    // Tab reaches it; a click does not move the focus, as before.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(accessibleName);
    auto *keys = new ButtonKeys(button, activate, clicks);
    keys->setObjectName(QStringLiteral("qm_buttonKeys"));
    button->installEventFilter(keys);
}

} // namespace

void MakeKeyboardButton(QLabel *button, const QString &accessibleName,
                        const std::function<void()> &activate)
{
    MakePictureButton(button, accessibleName, activate, false, QAccessible::Button);
}

void MakeClickableButton(QLabel *button, const QString &accessibleName,
                         const std::function<void()> &activate, QAccessible::Role role)
{
    MakePictureButton(button, accessibleName, activate, true, role);
}

void MakeKeyboardReadable(QLabel *label)
{
    label->setFocusPolicy(Qt::TabFocus);
    label->installEventFilter(new ButtonKeys(
        label, [] {}, false));
}

QWidget *MakeFocusRing(QWidget *parent)
{
    return new FocusFrame(parent);
}

void SetButtonSelected(QLabel *button, bool selected)
{
    if (button->property(kSelectedProperty).toBool() == selected)
        return;
    button->setProperty(kSelectedProperty, selected);
    // Told as a selection, which the desktop's accessibility bus passes on as
    // the "selected" state changing (a state change event it would drop).
    if (QAccessible::isActive()) {
        QAccessibleEvent event(button,
                               selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace quillmark
