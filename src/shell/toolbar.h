#pragma once

// A window's row of toolbar picture buttons (ToolBar01, ToolBar02, ...), each
// with its caption label (lblTB01, ...). Every button shows its off, on,
// pressed or disabled picture as the pointer comes and goes. A press on a
// button is tracked (txtPressTrack) until its release; a disabled button and
// its caption ignore the mouse.

#include "shell/pointer_follower.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

namespace quillmark {

class GraphicPixmaps;
class PointerFollower;
class PointerNow;

class Toolbar : public QObject
{
    Q_OBJECT

public:
    Toolbar(QWidget *parent, GraphicPixmaps *pixmaps);

    // Adds button n (1-based) at the position, showing the pictures of `stem`
    // ("save" for "save_off.bmp") and the caption.
    QLabel *addButton(const QPoint &position, const QString &stem, const QString &caption,
                      const QString &toolTip);

    // Changes what button n shows (the home window's tabs change them).
    void setButton(int n, const QString &stem, const QString &caption, const QString &toolTip);
    void setButtonEnabled(int n, bool enabled);
    bool buttonEnabled(int n) const;

    // txtPressTrack: true while a mouse button is held on one of the buttons.
    bool pressTracked() const { return m_pressTrack; }

    QLabel *button(int n) const;
    QLabel *caption(int n) const;

signals:
    void clicked(int n);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Button {
        QLabel *picture;
        QLabel *caption;
        QString stem;
        bool enabled = true;
    };
    int indexOf(QObject *watched, bool *onCaption) const;
    void showPictures();
    void showPicture(const Button &button, const PointerNow &pointer);

    QWidget *m_parent;
    GraphicPixmaps *m_pixmaps;
    PointerFollower *m_follower;
    QList<Button> m_buttons;
    bool m_pressTrack = false;
};

} // namespace quillmark
