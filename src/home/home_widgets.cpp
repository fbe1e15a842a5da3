/*
 * Builds the home window's panel pieces: panels filled with the cream background and hidden until
 * brought up, named text labels, picture labels sized to their pixmap, and captioned pictures
 * whose centred caption is a child label covering the picture. ShowHover switches a picture button
 * between its two pictures by pointer position. Each widget gets an object name, which StyleOnly
 * uses as its selector.
 */
#include "home/home_widgets.h"

#include "shell/button_pictures.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"
#include "shell/widget_style.h"

#include <QLabel>
#include <QWidget>

namespace quillmark {

QColor HomeBackground()
{
    return QColor(0xff, 0xfd, 0xf7);
}

QColor HomeHighlight()
{
    return Qt::white;
}

QFont HomeBold(qreal pointSize)
{
    return InterfaceFont(pointSize, true);
}

void StyleOnly(QWidget *widget, const QString &rules)
{
    // The object name must be set first; a widget named "Heading" given "color: red" gets
    // "#Heading { color: red }".
    widget->setStyleSheet(QStringLiteral("#%1 { %2 }").arg(widget->objectName(), rules));
}

void MakeHomePanel(QWidget *panel, const QString &name)
{
    panel->setObjectName(name);
    panel->setGeometry(kHomePanelPlace);
    // Colours through the palette: a style sheet here would hand the panel's
    // labels the desktop's text colour instead of the window's.
    FillBackground(panel, HomeBackground());
    panel->hide();
}

QLabel *MakeText(QWidget *parent, const QString &name, const QString &text, const QRect &rect)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    return label;
}

QLabel *MakePicture(QWidget *parent, GraphicPixmaps *pixmaps, const QString &name,
                    const QString &picture, const QPoint &at)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmaps->pixmap(picture));
    // Sized from the pixmap just set, so the label is exactly the picture's size.
    label->setGeometry(QRect(at, label->pixmap().size()));
    return label;
}

CaptionedPicture MakeCaptionedPicture(QWidget *parent, GraphicPixmaps *pixmaps, const QString &name,
                                      const QString &picture, const QPoint &at,
                                      const QString &caption, const QString &captionName)
{
    QLabel *label = MakePicture(parent, pixmaps, name, picture, at);
    auto *text = new QLabel(caption, label);
    text->setObjectName(captionName);
    // The caption's parent is the picture, so its local rect from 0,0 covers the whole picture.
    text->setGeometry(label->rect());
    text->setAlignment(Qt::AlignCenter);
    return {label, text};
}

void ShowHover(QLabel *button, GraphicPixmaps *pixmaps, const QString &offPicture,
               const QString &onPicture, const PointerNow &pointer)
{
    ShowPicture(button,
                pixmaps->pixmap(TwoStatePicture(offPicture, onPicture, pointer.isOver(button))));
}

} // namespace quillmark
