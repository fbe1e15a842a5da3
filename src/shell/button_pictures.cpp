/*
 * Turns a button's kind and state into the file name of the picture it shows, keeping no state, so
 * a window can call again whenever the pointer, a press or its own focus changes and get the same
 * answer for the same inputs. Toolbar and title-bar names are built from a stem plus a state
 * suffix, and each name built here must match a file of the Graphics folder.
 */
#include "shell/button_pictures.h"

namespace quillmark {

QString TwoStatePicture(const QString &offPicture, const QString &onPicture, bool over)
{
    return over ? onPicture : offPicture;
}

QString ToolbarPicture(const QString &stem, bool over, bool pressTracked, bool enabled)
{
    // Disabled wins over the pointer and the press: ToolbarPicture("back", true, true, false)
    // gives "back_disabled.bmp".
    if (!enabled)
        return stem + QStringLiteral("_disabled.bmp");
    if (over)
        return stem + (pressTracked ? QStringLiteral("_pressed.bmp") : QStringLiteral("_on.bmp"));
    return stem + QStringLiteral("_off.bmp");
}

QString TabPicture(int tab, int current, bool over)
{
    // TabPicture(2, 2, true) gives "tabs_front_on.bmp"; any other tab with the pointer away gives
    // "tabs_back_off.bmp".
    const QString side = tab == current ? QStringLiteral("front") : QStringLiteral("back");
    return QStringLiteral("tabs_%1_%2.bmp").arg(side, over ? "on" : "off");
}

QString TitleButtonPicture(TitleButton button, bool windowActive, bool over, bool maximised)
{
    QString glyph;
    switch (button) {
    case TitleButton::Close:
        glyph = QStringLiteral("close");
        break;
    case TitleButton::Maximise:
        // The restore glyph needs the window active too: an inactive maximised window shows
        // "prog_white_max.bmp".
        glyph = maximised && windowActive ? QStringLiteral("norm") : QStringLiteral("max");
        break;
    case TitleButton::Minimise:
        glyph = QStringLiteral("min");
        break;
    }
    if (!windowActive)
        return QStringLiteral("prog_white_%1.bmp").arg(glyph);
    // An active window's Close button with the pointer away gives "prog_blueoff_close.bmp".
    return QStringLiteral("prog_%1_%2.bmp").arg(over ? "blue" : "blueoff", glyph);
}

TitleBarLook TitleBarPictures(bool active)
{
    if (active)
        return {QStringLiteral("border_top_left.bmp"), QStringLiteral("border_top_center.bmp"),
                QStringLiteral("border_top_right.bmp"), QStringLiteral("#ffffff")};
    return {QStringLiteral("border_white_top_left.bmp"),
            QStringLiteral("border_white_top_center.bmp"),
            QStringLiteral("border_white_top_right.bmp"), QStringLiteral("#808080")};
}

} // namespace quillmark
