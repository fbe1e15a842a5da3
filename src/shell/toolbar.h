#pragma once

// A window's row of toolbar picture buttons (ToolBar01, ToolBar02, ...), each
// with its caption label (lblTB01, ...). The window's timer calls tick(),
// which shows every button's off, on, pressed or disabled picture. A press
// on a button is tracked (txtPressTrack) until its release; a disabled
// button and its caption ignore the mouse.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

namespace quillmark {

class GraphicPixmaps;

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

    void tick(const QPoint &pointer);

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

    QWidget *m_parent;
    GraphicPixmaps *m_pixmaps;
    QList<Button> m_buttons;
    bool m_pressTrack = false;
};

} // namespace quillmark
