#pragma once

// A Help-tab panel built around a list: a heading, the list, picture buttons
// and a text of help. What is chosen in the list is read by the home window,
// which does what the buttons ask.

#include <QList>
#include <QPair>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;

namespace quillmark {

class GraphicPixmaps;
class PointerFollower;

class ListPanel : public QWidget
{
    Q_OBJECT

public:
    // The panel `name` with its heading, and under it the list at
    // `listPlace`, which a screen reader calls by the heading.
    ListPanel(GraphicPixmaps *pixmaps, const QString &name, const QString &heading,
              const QString &listName, const QRect &listPlace, QWidget *parent);

    // The key of the item chosen in the list; empty when none is.
    QString chosenKey() const;
    // The keyboard goes to the list, where the user chooses.
    void focusList();

protected:
    // The list's items, by text shown and key; the one chosen stays chosen.
    void showItems(const QList<QPair<QString, QString>> &items);
    // A picture button, stretched to `width` for a longer caption.
    void addButton(const QString &name, const QString &caption, const QString &spoken,
                   const QPoint &at, const std::function<void()> &clicked, int width = 0);
    void addHelp(const QString &name, const QString &text, const QRect &place);
    void hideEvent(QHideEvent *event) override;

    GraphicPixmaps *m_pixmaps;

private:
    void showButtonPictures();

    QListWidget *m_list;
    QList<QLabel *> m_buttons;
    PointerFollower *m_follower;
};

} // namespace quillmark
