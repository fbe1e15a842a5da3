/*
 * Draws a borderless window's frame from named pictures and runs its title bar, buttons and resize
 * grip by filtering events. The constructor makes each frame piece a QLabel child of the host that
 * shows a picture from GraphicPixmaps. It installs the skin as the event filter on the host and on
 * every piece, so eventFilter sees resizes, activation, state changes and mouse events for all of
 * them. A host resize lays the pieces out again, activation swaps the title-bar pictures, and a
 * press on the title bar is held until the pointer has moved far enough, then becomes a move.
 * Dialogs get no icon or buttons, the home window gets minimise and close, and practice windows
 * add maximise and a bottom-right grip.
 */
#include "shell/window_skin.h"

#include "shell/button_pictures.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/widget_style.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPolygon>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include <array>

namespace quillmark {

namespace {

// Width given to each title-bar button when layOutFrame lines the buttons up from the right: each
// button's left edge is the previous one's minus this width minus a gap.
constexpr int kTitleButtonSize = 19;

QFont TitleFont()
{
    return InterfaceFont(9.75, true);
}

} // namespace

WindowSkin::WindowSkin(QWidget *host, WindowKind kind, GraphicPixmaps *pixmaps)
    : QObject(host), m_host(host), m_kind(kind), m_pixmaps(pixmaps)
{
    // Dialogs differ in their bottom corner pictures and the title's object name, and get no icon
    // or buttons, so those pointers stay null.
    const bool dialog = kind == WindowKind::Dialog;
    m_topLeft = makePiece("BTopLeft", "border_top_left.bmp");
    m_topCentre = makePiece("BTopCentre", "border_top_center.bmp");
    m_topRight = makePiece("BTopRight", "border_top_right.bmp");
    m_left = makePiece("BLeft", "border_left.bmp");
    m_right = makePiece("BRight", "border_right.bmp");
    m_bottom = makePiece("BBot", "border_bot.bmp");
    m_bottomLeft =
        makePiece("BBotLeft", dialog ? "Border_bot_left.gif" : "border_left_corners.bmp");
    m_bottomRight =
        makePiece("BBotRight", dialog ? "Border_bot_right.gif" : "border_right_corners.bmp");
    // layOutFrame stretches these four pieces to fill the space between the corners, so their
    // pictures are scaled; the corners keep their pictures' own size.
    for (QLabel *stretched : {m_topCentre, m_left, m_right, m_bottom})
        stretched->setScaledContents(true);

    m_title = new QLabel(host);
    m_title->setObjectName(dialog ? QStringLiteral("lblTitle") : QStringLiteral("Title"));
    m_title->setFont(TitleFont());
    m_title->setAttribute(Qt::WA_TranslucentBackground);
    // Filtered like the frame pieces, so that a press or double click on the title text counts as
    // the title bar in isTitleBarPart.
    m_title->installEventFilter(this);

    if (!dialog) {
        m_icon = makePiece("ImgIco", kind == WindowKind::Home ? "QMicon.ico" : "Pencil.ico");
        m_minimise = makePiece("imgProgMin", "prog_blueoff_min.bmp");
        m_minimise->setToolTip(QStringLiteral("Minimize"));
        m_close = makePiece("imgProgClose", "prog_blueoff_close.bmp");
        m_close->setToolTip(QStringLiteral("Close"));
    }
    // Only practice windows get the maximise button and the grip; on every other window m_maximise
    // stays null and toggleMaximised returns early.
    if (kind == WindowKind::Practice) {
        m_maximise = makePiece("imgProgMax", "prog_blueoff_max.bmp");
        m_maximise->setToolTip(QStringLiteral("Restore"));
        m_sizer = makePiece("Sizer", "statusgrabber.bmp");
        m_sizer->setCursor(Qt::SizeFDiagCursor);
        // Mouse tracking makes the host receive moves with no button held, which mouseMoved uses
        // to set the pointer shape for the edge under it.
        host->setMouseTracking(true);
    }
    // The title bar's buttons for the keyboard and screen readers as well.
    if (m_minimise)
        MakeKeyboardButton(m_minimise, QStringLiteral("Minimise"),
                           [this] { m_host->showMinimized(); });
    if (m_maximise)
        MakeKeyboardButton(m_maximise, QStringLiteral("Maximise or restore"),
                           [this] { toggleMaximised(); });
    if (m_close)
        MakeKeyboardButton(m_close, QStringLiteral("Close"), [this] { emit closeClicked(); });
    // The follower calls showTitleButtons for the buttons it is given; the null buttons of dialogs
    // and the home window are left out.
    auto *follower = new PointerFollower(this, [this] { showTitleButtons(); });
    for (QLabel *button : {m_minimise, m_maximise, m_close}) {
        if (button)
            follower->follow(button);
    }
    // Set only after every piece exists; setActiveLook gives the title bar its pictures before any
    // activation event reaches the filter, matching m_active's starting value of true.
    host->setWindowFlag(Qt::FramelessWindowHint);
    host->installEventFilter(this);
    setActiveLook(true);
}

// Each piece starts at its picture's size, and layOutFrame reads these sizes: for example, the
// top-left corner's height is the title bar's height. The filter lets presses on the piece reach
// eventFilter.
QLabel *WindowSkin::makePiece(const QString &name, const QString &picture)
{
    auto *label = new QLabel(m_host);
    label->setObjectName(name);
    setPicture(label, picture);
    label->resize(label->pixmap().size());
    label->installEventFilter(this);
    return label;
}

// The picture's name is also stored on the label as its "picture" property, so the picture on show
// can be read back by name.
void WindowSkin::setPicture(QLabel *label, const QString &picture)
{
    ShowPicture(label, m_pixmaps->pixmap(picture));
    label->setProperty("picture", picture);
}

// adjustSize runs before layOutFrame so that the title is centred in the bar by its new height.
void WindowSkin::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->adjustSize();
    m_host->setWindowTitle(title);
    layOutFrame();
}

void WindowSkin::layOutFrame()
{
    // Corners are placed first because each edge piece spans from one corner to the next. For w =
    // 400 with corners 30 and 20 wide, the top-right corner sits at x = 380 and the top edge runs
    // from x = 30 for 350 pixels.
    const int w = m_host->width();
    const int h = m_host->height();
    m_topLeft->move(0, 0);
    m_topRight->move(w - m_topRight->width(), 0);
    m_topCentre->setGeometry(m_topLeft->width(), 0, m_topRight->x() - m_topLeft->width(),
                             m_topLeft->height());
    m_bottomLeft->move(0, h - m_bottomLeft->height());
    // The thickness of the sides and bottom comes from the pixmap, not the label, because these
    // labels are resized here and their size no longer gives the picture's.
    m_left->setGeometry(0, m_topLeft->height(), m_left->pixmap().width(),
                        m_bottomLeft->y() - m_topLeft->height());
    m_bottomRight->move(w - m_bottomRight->width(), h - m_bottomRight->height());
    m_right->setGeometry(w - m_right->pixmap().width(), m_topRight->height(),
                         m_right->pixmap().width(), m_bottomRight->y() - m_topRight->height());
    m_bottom->setGeometry(m_bottomLeft->width(), h - m_bottom->pixmap().height(),
                          m_bottomRight->x() - m_bottomLeft->width(), m_bottom->pixmap().height());

    // Everything in the title bar is centred in the top-left corner's height by integer halving: a
    // bar of 30 and a label of 19 give y = 5.
    const int bar = m_topLeft->height();
    auto centreInBar = [bar](QLabel *label) { return (bar - label->height()) / 2; };
    switch (m_kind) {
    case WindowKind::Dialog:
        m_title->move(Pixels(240), centreInBar(m_title));
        break;
    case WindowKind::Home:
        m_title->move(Pixels(450), centreInBar(m_title));
        m_icon->move(PixelsFromHundredthsMm(240), centreInBar(m_icon));
        // Buttons are placed leftwards from the right edge, each from the x of the one just
        // placed, so they keep their order and gaps at any window width.
        m_close->move(w - kTitleButtonSize - Pixels(60), centreInBar(m_close));
        m_minimise->move(m_close->x() - kTitleButtonSize - Pixels(30), centreInBar(m_minimise));
        break;
    case WindowKind::Practice:
        m_title->move(PixelsFromHundredthsMm(800), centreInBar(m_title));
        m_icon->move(PixelsFromHundredthsMm(240), centreInBar(m_icon));
        m_close->move(w - kTitleButtonSize - PixelsFromHundredthsMm(120), centreInBar(m_close));
        m_maximise->move(m_close->x() - kTitleButtonSize - PixelsFromHundredthsMm(60),
                         centreInBar(m_maximise));
        m_minimise->move(m_maximise->x() - kTitleButtonSize - PixelsFromHundredthsMm(60),
                         centreInBar(m_minimise));
        m_sizer->move(w - m_sizer->width() - PixelsFromHundredthsMm(60),
                      h - m_sizer->height() - PixelsFromHundredthsMm(60));
        // The grip overlaps the bottom and right edge pieces, so it is raised above them.
        m_sizer->raise();
        break;
    }
    // Title-bar items share their area with the top pieces, so they are raised last; the null
    // items of dialogs and the home window are skipped.
    for (QLabel *front : {m_title, m_icon, m_minimise, m_maximise, m_close}) {
        if (front)
            front->raise();
    }
}

void WindowSkin::roundCorners()
{
    // The mask clips the host to the outline polygon for its current size; eventFilter calls this
    // only for practice windows, on each resize.
    const QList<QPoint> outline = WindowOutline(m_kind, m_host->width(), m_host->height());
    m_host->setMask(QRegion(QPolygon(outline), Qt::WindingFill));
}

void WindowSkin::moveForm(QWidget *form)
{
    // A recorded title press is the point where the pointer grabbed the window; without one, the
    // current pointer position is used. Resetting it stops the next move event from starting the
    // move again.
    const QPoint grabbed = m_titlePress.value_or(QCursor::pos());
    m_titlePress.reset();
    // When the window system takes over the move, nothing more is kept. Otherwise the pointer's
    // offset from the window is held for mouseMoved: a press at (500, 310) on a form at (450, 300)
    // gives (50, 10), and the pointer at (600, 400) then moves the form to (550, 390).
    if (QWindow *window = form->windowHandle(); window && window->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = grabbed - form->pos();
}

void WindowSkin::toggleMaximised()
{
    // Only the practice windows can change size; the others keep theirs.
    if (!m_maximise || m_host->isMinimized())
        return;
    m_host->isMaximized() ? m_host->showNormal() : m_host->showMaximized();
}

void WindowSkin::setActiveLook(bool active)
{
    const TitleBarLook look = TitleBarPictures(active);
    m_title->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(look.titleColour));
    // m_active is set before showTitleButtons, which reads it to decide on the hover look.
    m_active = active;
    setPicture(m_topLeft, look.left);
    setPicture(m_topRight, look.right);
    setPicture(m_topCentre, look.centre);
    showTitleButtons();
}

void WindowSkin::showTitleButtons()
{
    // The pointer is sampled once, so all three buttons are drawn against the same position. A
    // button looks hovered only while the window is active, and the maximised state lets the
    // maximise button show restore.
    const PointerNow pointer;
    const bool maximised = m_host->isMaximized();
    const std::array<std::pair<QLabel *, TitleButton>, 3> buttons{{
        {m_close, TitleButton::Close},
        {m_maximise, TitleButton::Maximise},
        {m_minimise, TitleButton::Minimise},
    }};
    for (const auto &[button, kind] : buttons) {
        if (button)
            setPicture(button, TitleButtonPicture(kind, m_active,
                                                  m_active && pointer.isOver(button), maximised));
    }
}

// The icon and the buttons are not title-bar parts, so a press on them never starts a move or a
// maximise.
bool WindowSkin::isTitleBarPart(QObject *watched) const
{
    return watched == m_topLeft || watched == m_topCentre || watched == m_topRight ||
           watched == m_title;
}

void WindowSkin::pressOnSurface(const QPoint &position)
{
    // Each grabbed edge moves the pointer onto that edge of the window, computed from the host's
    // position. Later tests overwrite earlier ones, so at the bottom-right corner the bottom edge
    // wins and the pointer goes to (origin.x + position.x, origin.y + height).
    const GrabbedEdges edges = EdgesAt(position, m_host->size());
    const QPoint origin = m_host->pos();
    QPoint snapped = m_host->mapToGlobal(position);
    if (edges.left)
        snapped = {origin.x(), origin.y() + position.y()};
    if (edges.top)
        snapped = {origin.x() + position.x(), origin.y()};
    if (edges.right)
        snapped = {origin.x() + m_host->width(), origin.y() + position.y()};
    if (edges.bottom)
        snapped = {origin.x() + position.x(), origin.y() + m_host->height()};
    if (edges.left || edges.top || edges.right || edges.bottom)
        QCursor::setPos(snapped);
    // Only the bottom-right corner resizes; the other edges just take the pointer.
    m_resizing = edges.right && edges.bottom;
}

// ResizeToward gives the size for the pointer's position. The host is resized only when that size
// changes, so repeated moves at one spot cause no extra Resize events or layouts.
void WindowSkin::resizeFromGrip(const QPoint &pointer)
{
    const QSize size = ResizeToward(m_host->geometry(), pointer);
    if (size != m_host->size())
        m_host->resize(size);
}

bool WindowSkin::mouseMoved(QObject *watched, QMouseEvent *mouse)
{
    // A pending title press becomes a move only once a button is held and the pointer has
    // travelled the drag distance, by Manhattan length: from (100, 10) to (104, 17) is 4 + 7 = 11.
    // A click or double click that stays put therefore never moves the window.
    if (m_titlePress && mouse->buttons() != Qt::NoButton &&
        (mouse->globalPosition().toPoint() - *m_titlePress).manhattanLength() >=
            QApplication::startDragDistance()) {
        moveForm(m_host);
        return true;
    }
    // A manual drag follows the pointer only while the left button is held.
    if (m_dragging && (mouse->buttons() & Qt::LeftButton)) {
        m_host->move(mouse->globalPosition().toPoint() - m_dragOffset);
        return true;
    }
    // The grip resizes on its own drag; the host resizes only after pressOnSurface has found the
    // bottom-right corner.
    if ((watched == m_sizer || (watched == m_host && m_resizing)) &&
        (mouse->buttons() & Qt::LeftButton)) {
        resizeFromGrip(mouse->globalPosition().toPoint());
        return true;
    }
    // Otherwise the pointer shape follows the edge under it, and the event still goes on to the
    // host.
    if (watched == m_host && m_kind == WindowKind::Practice)
        m_host->setCursor(PointerShapeAt(mouse->position().toPoint(), m_host->size()));
    return false;
}

bool WindowSkin::mouseReleased(QObject *watched, QMouseEvent *mouse)
{
    // Any release ends all press state, whichever widget is watched.
    m_resizing = false;
    m_titlePress.reset();
    // The release that ends a manual drag is consumed, so no button under the pointer acts on it.
    if (m_dragging) {
        m_dragging = false;
        return true;
    }
    if (mouse->button() != Qt::LeftButton)
        return false;
    // A button acts only if the pointer is released over it, so pressing and then sliding off
    // cancels. The watched object is the host or one of its labels, all of them widgets.
    const bool inside =
        static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
    if (watched == m_close && inside)
        emit closeClicked();
    else if (watched == m_minimise && inside)
        m_host->showMinimized();
    else if (watched == m_maximise && inside)
        toggleMaximised();
    return false;
}

bool WindowSkin::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    // Only the host's own resize triggers a new layout; the pieces' resizes during layout pass
    // straight through.
    case QEvent::Resize:
        if (watched == m_host) {
            layOutFrame();
            if (m_kind == WindowKind::Practice)
                roundCorners();
        }
        break;
    case QEvent::WindowActivate:
    // Dialogs keep the active look at all times.
    case QEvent::WindowDeactivate:
        if (watched == m_host && m_kind != WindowKind::Dialog)
            setActiveLook(event->type() == QEvent::WindowActivate);
        break;
    case QEvent::WindowStateChange:
        // Maximised, the maximise button offers to restore, and back.
        if (watched == m_host)
            showTitleButtons();
        break;
    case QEvent::MouseButtonPress:
        if (isTitleBarPart(watched)) {
            // The press is only recorded here and consumed; mouseMoved turns it into a move once
            // the pointer is dragged.
            m_titlePress = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            return true;
        }
        // On the bare surface of a practice window, a left press may snap the pointer to an edge
        // or start a resize; the event still goes on.
        if (watched == m_host && m_kind == WindowKind::Practice &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            pressOnSurface(static_cast<QMouseEvent *>(event)->position().toPoint());
        break;
    case QEvent::MouseButtonDblClick:
        if (isTitleBarPart(watched)) {
            // Clearing the press stops the moves after the double click from dragging a window
            // that has just changed state.
            m_titlePress.reset();
            toggleMaximised();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (mouseMoved(watched, static_cast<QMouseEvent *>(event)))
            return true;
        break;
    case QEvent::MouseButtonRelease:
        if (mouseReleased(watched, static_cast<QMouseEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillmark
