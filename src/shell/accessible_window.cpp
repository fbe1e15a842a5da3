#include "shell/accessible_window.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace quillmark {

namespace {

const char *const kFrameProperty = "quillmarkFrame";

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

QAccessibleInterface *FrameFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && widget->isWindow() && widget->property(kFrameProperty).toBool())
        return new FrameAccessible(widget);
    return nullptr;
}

} // namespace

void MakeAccessibleFrame(QWidget *window)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(FrameFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    window->setProperty(kFrameProperty, true);
    QAccessibleInterface *known = QAccessible::queryAccessibleInterface(window);
    if (known && !dynamic_cast<FrameAccessible *>(known))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(known));
}

} // namespace quillmark
