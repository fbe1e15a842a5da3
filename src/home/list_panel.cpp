/*
 * Builds a Help-tab panel of a heading, one list and picture buttons whose pictures change as the
 * pointer passes over them. A subclass fills the list through showItems and adds its buttons and
 * help text, while the home window reads chosenKey. Each item keeps its key under Qt::UserRole, so
 * a refill that brings the same key back keeps that item chosen. Hiding the panel empties the
 * list, so it has to be filled again after each show.
 */
#include "home/list_panel.h"

#include "home/home_widgets.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/widget_style.h"

#include <QLabel>
#include <QListWidget>

namespace quillmark {

ListPanel::ListPanel(GraphicPixmaps *pixmaps, const QString &name, const QString &heading,
                     const QString &listName, const QRect &listPlace, QWidget *parent)
    : QWidget(parent), m_pixmaps(pixmaps)
{
    MakeHomePanel(this, name);
    MakeText(this, listName + QStringLiteral("Heading"), heading, QRect(30, 14, 340, 24))
        ->setFont(HomeBold(11));
    m_list = new QListWidget(this);
    m_list->setObjectName(listName + QStringLiteral("List"));
    m_list->setAccessibleName(heading);
    m_list->setFont(InterfaceFont(11));
    m_list->setGeometry(listPlace);
    m_follower = new PointerFollower(this, [this] { showButtonPictures(); });
}

QString ListPanel::chosenKey() const
{
    const QListWidgetItem *item = m_list->currentItem();
    // An item that is only current, as focusList leaves the first row, is not a choice and gives
    // an empty key.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void ListPanel::focusList()
{
    m_list->setFocus(Qt::OtherFocusReason);
    // NoUpdate makes row 0 current for the keyboard without selecting it; an empty list is left
    // with no current item.
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void ListPanel::showItems(const QList<QPair<QString, QString>> &items)
{
    // Read before clear(), which drops the selection.
    const QString chosen = chosenKey();
    m_list->clear();
    for (const auto &[text, key] : items) {
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(Qt::UserRole, key);
        if (key == chosen)
            m_list->setCurrentItem(item);
    }
}

void ListPanel::addButton(const QString &name, const QString &caption, const QString &spoken,
                          const QPoint &at, const std::function<void()> &clicked, int width)
{
    const CaptionedPicture made =
        MakeCaptionedPicture(this, m_pixmaps, name, QStringLiteral("button_off.bmp"), at, caption,
                             name + QStringLiteral("lbl"));
    // With width 0 the picture keeps its bitmap's size; otherwise the bitmap is stretched and the
    // caption is laid over the whole new rectangle.
    if (width > 0) {
        made.picture->setScaledContents(true);
        made.picture->resize(width, made.picture->height());
        made.caption->setGeometry(made.picture->rect());
    }
    made.picture->setCursor(Qt::PointingHandCursor);
    MakeClickableButton(made.picture, spoken, clicked);
    m_buttons << made.picture;
    m_follower->follow(made.picture);
    // So a button added under the pointer shows its hover picture at once.
    showButtonPictures();
}

void ListPanel::addHelp(const QString &name, const QString &text, const QRect &place)
{
    MakeText(this, name, text, place)->setWordWrap(true);
}

void ListPanel::hideEvent(QHideEvent *event)
{
    // The list is filled afresh when the panel shows; emptied meanwhile, so
    // that a screen reader finds nothing in a panel that is not there.
    m_list->clear();
    QWidget::hideEvent(event);
}

void ListPanel::showButtonPictures()
{
    const PointerNow pointer;
    for (QLabel *button : std::as_const(m_buttons))
        ShowHover(button, m_pixmaps, QStringLiteral("button_off.bmp"),
                  QStringLiteral("button_on.bmp"), pointer);
}

} // namespace quillmark
