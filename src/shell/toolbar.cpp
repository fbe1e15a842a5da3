/*
 * Builds a window's row of picture buttons and turns mouse and keyboard use of them into one
 * clicked(n) signal. Each button is a QLabel picture with a child caption QLabel, both watched by
 * this object's event filter, which tracks a press on a picture and emits on a left release inside
 * the pressed widget. Which picture shows is worked out again from the stem, whether the pointer
 * is over it, the shared press flag and the enabled state whenever a button changes, a press
 * starts or ends, or the pointer follower calls back.
 */
#include "shell/toolbar.h"

#include "shell/button_pictures.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"

#include <QLabel>
#include <QMouseEvent>

namespace quillmark {

namespace {

// A button is 44 × 45 pixels, and its caption takes the bottom 13 of them, so the caption label
// starts at y = 32.
constexpr int kButtonWidth = 44;
constexpr int kButtonHeight = 45;
constexpr int kCaptionHeight = 13;

// Pads n to at least two digits: ("ToolBar", 3) gives "ToolBar03"; a width of 2 never cuts, so 100
// gives "ToolBar100".
QString Numbered(const QString &prefix, int n)
{
    return prefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Toolbar::Toolbar(QWidget *parent, GraphicPixmaps *pixmaps)
    : QObject(parent), m_parent(parent), m_pixmaps(pixmaps),
      m_follower(new PointerFollower(this, [this] { showPictures(); }))
{
}

QLabel *Toolbar::addButton(const QPoint &position, const QString &stem, const QString &caption,
                           const QString &toolTip)
{
    // One past the current count, so the object names, the keyboard lambda's n and m_buttons[n -
    // 1] all refer to this button.
    const int n = int(m_buttons.size()) + 1;
    auto *picture = new QLabel(m_parent);
    picture->setObjectName(Numbered(QStringLiteral("ToolBar"), n));
    picture->setGeometry(QRect(position, QSize(kButtonWidth, kButtonHeight)));
    // Both the picture and its caption are filtered, so a click on the caption reaches eventFilter
    // as well.
    picture->installEventFilter(this);
    auto *label = new QLabel(picture);
    label->setObjectName(Numbered(QStringLiteral("lblTB"), n));
    label->setGeometry(0, kButtonHeight - kCaptionHeight, kButtonWidth, kCaptionHeight);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(7);
    label->setFont(font);
    label->installEventFilter(this);
    // Appended before setButton, which looks the button up by n and would otherwise index past the
    // list's end.
    m_buttons << Button{picture, label, stem, true};
    MakeKeyboardButton(picture, toolTip, [this, n] { emit clicked(n); });
    m_follower->follow(picture);
    setButton(n, stem, caption, toolTip);
    return picture;
}

void Toolbar::setButton(int n, const QString &stem, const QString &caption, const QString &toolTip)
{
    // n is 1-based and must name an added button; this index is not checked.
    Button &button = m_buttons[n - 1];
    button.stem = stem;
    button.caption->setText(caption);
    button.picture->setToolTip(toolTip);
    button.picture->setAccessibleName(toolTip);
    button.caption->setToolTip(toolTip);
    showPicture(button, PointerNow());
}

void Toolbar::setButtonEnabled(int n, bool enabled)
{
    Button &button = m_buttons[n - 1];
    // No change, no redraw.
    if (button.enabled == enabled)
        return;
    button.enabled = enabled;
    button.picture->setEnabled(enabled);
    showPicture(button, PointerNow());
}

bool Toolbar::buttonEnabled(int n) const
{
    return m_buttons[n - 1].enabled;
}

QLabel *Toolbar::button(int n) const
{
    // value() gives a default Button for an n outside 1..count, so this returns null rather than
    // failing.
    return m_buttons.value(n - 1).picture;
}

QLabel *Toolbar::caption(int n) const
{
    return m_buttons.value(n - 1).caption;
}

void Toolbar::showPictures()
{
    // One reading of the pointer, so every picture is judged against the same position.
    const PointerNow pointer;
    for (const Button &button : std::as_const(m_buttons))
        showPicture(button, pointer);
}

void Toolbar::showPicture(const Button &button, const PointerNow &pointer)
{
    // A disabled button shows the same whatever the pointer does.
    const bool over = button.enabled && pointer.isOver(button.picture);
    ShowPicture(button.picture,
                m_pixmaps->pixmap(ToolbarPicture(button.stem, over, m_pressTrack, button.enabled)));
}

// Returns the 1-based number of the button whose picture or caption is `watched`, or 0 for
// neither; onCaption is set only on a match.
int Toolbar::indexOf(QObject *watched, bool *onCaption) const
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (watched == m_buttons[i].picture || watched == m_buttons[i].caption) {
            *onCaption = watched == m_buttons[i].caption;
            return i + 1;
        }
    }
    return 0;
}

bool Toolbar::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !release)
        return QObject::eventFilter(watched, event);
    bool onCaption = false;
    const int n = indexOf(watched, &onCaption);
    if (n == 0)
        return QObject::eventFilter(watched, event);
    if (!m_buttons[n - 1].enabled)
        return true; // a disabled button and its caption take no clicks
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (press) {
        // Only the picture tracks presses; its caption label does not.
        if (!onCaption) {
            // The flag is for the whole toolbar, not one button, and showPictures redraws every
            // button with it.
            m_pressTrack = true;
            showPictures();
        }
        return true;
    }
    if (!onCaption) {
        m_pressTrack = false;
        // Before the click's work, which may ask the pupil something first.
        showPictures();
    }
    const auto *widget = static_cast<QWidget *>(watched);
    // A release only counts as a click when it is the left button and lands inside the widget that
    // got it: dragging off before letting go gives nothing. A release on a caption can still
    // click, though its press set no flag.
    if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
        emit clicked(n);
    return true;
}

} // namespace quillmark
