#pragma once

// Which picture a window's image button shows, as pure rules of the pointer,
// the mouse press and the window's state. A window applies them as the
// pointer comes and goes; keeping them here lets tests check every case
// without a window.

#include <QString>

namespace quillmark {

// Off and on pictures of a two-state button, e.g. "button_off.bmp".
QString TwoStatePicture(const QString &offPicture, const QString &onPicture, bool over);

// A toolbar button named by its picture stem ("home" for "home_off.bmp"):
// pressed while the pointer is over it and a press is being tracked, on while
// the pointer is over it, off otherwise; disabled buttons show "_disabled".
QString ToolbarPicture(const QString &stem, bool over, bool pressTracked, bool enabled = true);

// Tab n of the home window with tab `current` in front.
QString TabPicture(int tab, int current, bool over);

enum class TitleButton { Close, Maximise, Minimise };

// A title-bar button: white pictures while the window is inactive; on the
// blue bar the "on" picture while the pointer is over it. The maximise
// button shows the restore pair while the window is maximised.
QString TitleButtonPicture(TitleButton button, bool windowActive, bool over, bool maximised);

// The three title-bar pictures and the title colour of a window's look.
struct TitleBarLook {
    QString left;
    QString centre;
    QString right;
    QString titleColour; // "#ffffff" active, "#808080" inactive
};
TitleBarLook TitleBarPictures(bool active);

} // namespace quillmark
