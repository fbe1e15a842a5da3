#include "shell/accessible_window.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace quillmark {

namespace {

const char *const kFrameProperty = "quillmarkFrame";
const char *const kContainerRoleProperty = "quillmarkContainerRole";

// A borderless window drawn by the program is a plain widget to Qt, which a
// screen reader would take for a filler inside something else.
class FrameAccessible : public QAccessibleWidget
{
public:
    explicit FrameAccessible(QWidget *window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

// The children on show only: an item hidden because the subject has fewer
// topics is no item of the list.
class ListAccessible : public QAccessibleWidget
{
public:
    ListAccessible(QWidget *container, QAccessible::Role role) : QAccessibleWidget(container, role)
    {
    }

    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> items = shown();
        return index >= 0 && index < items.size()
                   ? QAccessible::queryAccessibleInterface(items[index])
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(shown().indexOf(qobject_cast<QWidget *>(child->object())));
    }

private:
    // In the order they stand: a list from the top, tabs from the left
    // (raising a widget changes the order of its parent's children).
    QList<QWidget *> shown() const
    {
        QList<QWidget *> items;
        for (QWidget *item : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!item->isHidden())
                items << item;
        }
        const bool row = role() == QAccessible::PageTabList;
        std::stable_sort(items.begin(), items.end(), [row](const QWidget *a, const QWidget *b) {
            return row ? a->x() < b->x() : a->y() < b->y();
        });
        return items;
    }
};

QAccessibleInterface *FrameAndContainerFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->isWindow() && widget->property(kFrameProperty).toBool())
        return new FrameAccessible(widget);
    if (!widget || !widget->property(kContainerRoleProperty).isValid())
        return nullptr;
    const auto role = QAccessible::Role(widget->property(kContainerRoleProperty).toInt());
    if (role == QAccessible::Form)
        return new QAccessibleWidget(widget, role);
    return new ListAccessible(widget, role);
}

void InstallFactory()
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(FrameAndContainerFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
}

// A widget already known to the screen reader as something else is made anew.
void ForgetAccessible(QWidget *widget)
{
    if (QAccessibleInterface *known = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

// Keeps a widget's announced name while it has the focus, and gives it its
// own name back when the focus leaves, unless the window has named it anew
// meanwhile; and its description, unless the window has described it anew.
// The description waits meanwhile: the words said on arriving hold it.
class Announced : public QObject
{
public:
    Announced(QWidget *widget, const QString &words)
        : QObject(widget), m_widget(widget), m_ownName(widget->accessibleName()),
          m_ownDescription(widget->accessibleDescription()),
          m_announcedName(words.isEmpty() ? m_ownName
                                          : QStringLiteral("%1 %2").arg(words, m_ownName))
    {
        widget->setAccessibleName(m_announcedName);
        widget->setAccessibleDescription(QString());
        widget->installEventFilter(this);
    }

    void giveBack()
    {
        if (m_widget) {
            m_widget->removeEventFilter(this);
            if (m_widget->accessibleName() == m_announcedName)
                m_widget->setAccessibleName(m_ownName);
            if (m_widget->accessibleDescription().isEmpty())
                m_widget->setAccessibleDescription(m_ownDescription);
        }
        setParent(nullptr);
        deleteLater();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            giveBack();
        return false;
    }

private:
    QPointer<QWidget> m_widget;
    QString m_ownName;
    QString m_ownDescription;
    QString m_announcedName;
};

} // namespace

void AnnounceArrival(QWidget *widget, const QString &words)
{
    const QObjectList children = widget->children(); // giving back takes one away
    for (QObject *child : children) {
        if (auto *before = dynamic_cast<Announced *>(child))
            before->giveBack();
    }
    new Announced(widget, words);
    if (!widget->hasFocus()) {
        widget->setFocus(Qt::TabFocusReason);
        return;
    }
    // Already focused: the screen reader would take the focus event for the
    // object it has just spoken, and stay silent.
    ForgetAccessible(widget);
    QAccessibleEvent arrived(widget, QAccessible::Focus);
    QAccessible::updateAccessibility(&arrived);
}

void MakeAccessibleFrame(QWidget *window)
{
    InstallFactory();
    window->setProperty(kFrameProperty, true);
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(window);
    if (known && !dynamic_cast<FrameAccessible *>(known))
        ForgetAccessible(window);
}

namespace {

// The role the factory gives the container from now on.
void SetContainerRole(QWidget *container, QAccessible::Role role)
{
    InstallFactory();
    container->setProperty(kContainerRoleProperty, int(role));
    ForgetAccessible(container);
}

} // namespace

void MakeAccessibleList(QWidget *container, QAccessible::Role role)
{
    Q_ASSERT(role == QAccessible::List || role == QAccessible::PageTabList);
    SetContainerRole(container, role);
}

void MakeAccessibleGroup(QWidget *container, const QString &name)
{
    // A form of figures rather than a panel: a screen reader says every label
    // of a panel as the focus comes into it, and a section not at all.
    SetContainerRole(container, QAccessible::Form);
    container->setAccessibleName(name);
}

} // namespace quillmark
