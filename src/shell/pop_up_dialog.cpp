#include "shell/pop_up_dialog.h"

#include "shell/button_pictures.h"
#include "shell/graphic_pixmaps.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/widget_style.h"
#include "shell/window_geometry.h"
#include "shell/window_skin.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace quillmark {

namespace {

constexpr int kMessageWidth = 192;
// A message longer than this (a list of problems) is laid out wider, and
// scrolls past the height every screen the program runs on has room for.
constexpr int kLongMessageHeight = 200;
constexpr int kWideMessageWidth = 460;
constexpr int kMostMessageHeight = 380;

QString HowToAnswer(int buttons)
{
    return buttons == 2 ? QStringLiteral("Press Tab to choose Yes or No, then press Space.")
                        : QStringLiteral("Press Tab, then Space, to close this message.");
}

} // namespace

PopUpDialog::PopUpDialog(GraphicPixmaps *pixmaps, std::optional<bool> *popUpResponse,
                         QWidget *parent)
    : QDialog(parent), m_pixmaps(pixmaps), m_response(popUpResponse)
{
    setObjectName(QStringLiteral("frmPopUp"));
    UseProgramPalette(this);
    setModal(true);
    // The dialog itself holds the focus until Tab or an arrow gives it to a
    // button, so a key pressed by habit answers nothing. Without this, the
    // window system's activation would hand the focus to the first button.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kPopUpWidth, kPopUpHeight);
    setAutoFillBackground(true);
    m_skin = new WindowSkin(this, WindowKind::Dialog, pixmaps);
    m_skin->setTitle(QStringLiteral("Quillmark"));

    const PopUpLayout designed = LayOutPopUp(0, QString());
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("ImgInfo"));
    m_info->setPixmap(pixmaps->pixmap(QStringLiteral("info_mark.gif")));
    m_info->setGeometry(designed.iconLeft, designed.iconTop, m_info->pixmap().width(),
                        m_info->pixmap().height());

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("lblMessage"));
    m_message->setFont(InterfaceFont(8.25));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Under the message, how to answer it: Enter alone answers nothing here.
    m_howToAnswer = new QLabel(this);
    m_howToAnswer->setObjectName(QStringLiteral("lblHowToAnswer"));
    QFont hint = InterfaceFont(8.25);
    hint.setItalic(true);
    m_howToAnswer->setFont(hint);
    m_howToAnswer->setWordWrap(true);
    m_howToAnswer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_howToAnswer->setStyleSheet(QStringLiteral("color: #2b5d9b;"));

    m_first = makeButton(QStringLiteral("But1"), designed.firstLeft, &m_firstCaption);
    m_second = makeButton(QStringLiteral("But2"), designed.secondLeft, &m_secondCaption);
    m_firstCaption->setText(designed.firstCaption);
    m_secondCaption->setText(designed.secondCaption);
    // A click, or from the keyboard: Tab between the buttons, Space presses one.
    MakeClickableButton(m_first, designed.firstCaption, [this] { answer(true); });
    MakeClickableButton(m_second, designed.secondCaption, [this] { answer(false); });

    m_skin->layOutFrame();
    m_skin->roundCorners();

    auto *follower = new PointerFollower(this, [this] { showButtonPictures(); });
    follower->follow(m_first);
    follower->follow(m_second);
}

QLabel *PopUpDialog::makeButton(const QString &name, int left, QLabel **caption)
{
    auto *button = new QLabel(this);
    button->setObjectName(name);
    button->setPixmap(m_pixmaps->pixmap(QStringLiteral("button_off.bmp")));
    button->setGeometry(left, LayOutPopUp(0, QString()).buttonTop, kPopUpButtonWidth,
                        kPopUpButtonHeight);
    button->setCursor(Qt::PointingHandCursor);
    *caption = new QLabel(button);
    (*caption)->setObjectName(name + QStringLiteral("_lbl"));
    (*caption)->setFont(InterfaceFont(8.25));
    (*caption)->setAlignment(Qt::AlignCenter);
    (*caption)->setGeometry(0, 0, kPopUpButtonWidth, kPopUpButtonHeight);
    return button;
}

void PopUpDialog::callPop(const QString &title, const QString &message, int numOfButtons,
                          QWidget *master)
{
    const PopUpLayout layout = LayOutPopUp(numOfButtons, message);
    m_skin->setTitle(title);
    m_message->setText(message);
    const QWidget *shown = layOutMessage(QPoint(layout.messageLeft, layout.messageTop));
    m_howToAnswer->setText(HowToAnswer(numOfButtons));
    const int hintWidth = std::max(kMessageWidth, shown->width());
    m_howToAnswer->setGeometry(layout.messageLeft, shown->y() + shown->height() + 6, hintWidth,
                               m_howToAnswer->heightForWidth(hintWidth));
    // A message longer than the dialog's three lines makes the dialog taller
    // rather than running under the buttons.
    const int extra =
        std::max(0, m_howToAnswer->y() + m_howToAnswer->height() + 8 - layout.buttonTop);
    const int wider = std::max(0, shown->width() - kMessageWidth);
    setFixedSize(kPopUpWidth + wider, kPopUpHeight + extra);
    m_skin->layOutFrame();
    m_skin->roundCorners();
    m_first->move(layout.firstLeft + wider / 2, layout.buttonTop + extra);
    m_second->move(layout.secondLeft + wider / 2, layout.buttonTop + extra);
    m_second->setVisible(layout.secondVisible);
    m_firstCaption->setText(layout.firstCaption);
    m_secondCaption->setText(layout.secondCaption);
    m_first->setAccessibleName(layout.firstCaption);
    m_second->setAccessibleName(layout.secondCaption);
    setAccessibleName(title);
    // Said once, as one sentence after the title: Orca says each differently
    // named label of a dialog that has three words or more, and after them
    // the dialog's description. So the two labels carry the same words (the
    // message may be one word, "Confirm?", or in a scroll area where Orca
    // does not look), and the dialog no description.
    const QString said = QStringLiteral("%1 %2").arg(message, m_howToAnswer->text());
    setAccessibleDescription(QString());
    m_message->setAccessibleName(said);
    m_howToAnswer->setAccessibleName(said);
    // No button has the focus until Tab gives it one: a key pressed by habit
    // answers nothing.
    if (master)
        move(CentreOn(master->frameGeometry(), size()));
}

QWidget *PopUpDialog::layOutMessage(const QPoint &at)
{
    if (m_message->heightForWidth(kMessageWidth) <= kLongMessageHeight) {
        m_message->move(at);
        m_message->resize(kMessageWidth, m_message->heightForWidth(kMessageWidth));
        return m_message;
    }
    if (!m_messageArea) {
        m_messageArea = new QScrollArea(this);
        m_messageArea->setObjectName(QStringLiteral("lblMessageArea"));
        m_messageArea->setFrameShape(QFrame::NoFrame);
        m_messageArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_messageArea->viewport()->setAutoFillBackground(false);
        m_messageArea->setWidget(m_message);
    }
    const int height = m_message->heightForWidth(kWideMessageWidth);
    m_message->resize(kWideMessageWidth, height);
    const int scrollBar =
        height > kMostMessageHeight ? m_messageArea->verticalScrollBar()->sizeHint().width() : 0;
    m_messageArea->setGeometry(at.x(), at.y(), kWideMessageWidth + scrollBar,
                               std::min(height, kMostMessageHeight));
    return m_messageArea;
}

void PopUpDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

void PopUpDialog::keyPressEvent(QKeyEvent *event)
{
    // Enter and Escape mean nothing here: only a button answers the dialog.
    // The arrows, like Tab, choose a button.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        focusNextPrevChild(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PopUpDialog::showButtonPictures()
{
    const PointerNow pointer;
    for (QLabel *button : {m_first, m_second})
        ShowPicture(button, m_pixmaps->pixmap(TwoStatePicture(QStringLiteral("button_off.bmp"),
                                                              QStringLiteral("button_on.bmp"),
                                                              pointer.isOver(button))));
}

void PopUpDialog::answer(bool firstButton)
{
    m_answered = true;
    *m_response = firstButton;
    done(firstButton ? QDialog::Accepted : QDialog::Rejected);
}

void PopUpDialog::reject()
{
    // Closed without a button (the window system, Escape): answered as the
    // second button, so no earlier answer is ever read again by mistake.
    if (!m_answered)
        *m_response = false;
    m_answered = true;
    QDialog::reject();
}

bool AskPupil(GraphicPixmaps *pixmaps, std::optional<bool> *popUpResponse, const QString &title,
              const QString &message, int numOfButtons, QWidget *master)
{
    PopUpDialog dialog(pixmaps, popUpResponse, master);
    dialog.callPop(title, message, numOfButtons, master);
    dialog.exec();
    return popUpResponse->value_or(false);
}

PupilDialog::PupilDialog(GraphicPixmaps *pixmaps, std::optional<bool> *popUpResponse)
    : m_pixmaps(pixmaps), m_response(popUpResponse)
{
}

bool PupilDialog::ask(QWidget *over, const QString &title, const QString &message,
                      int buttons) const
{
    // A window not yet on show has nothing to centre on or stay over.
    return AskPupil(m_pixmaps, m_response, title, message, buttons,
                    over && over->isVisible() ? over : nullptr);
}

void PupilDialog::tell(QWidget *over, const QString &title, const QString &message) const
{
    ask(over, title, message, 1);
}

} // namespace quillmark
