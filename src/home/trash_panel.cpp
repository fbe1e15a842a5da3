/*
 * Builds the help tab's erase panel from labels laid over one area. The first step shows the
 * question with the Trash button, the second shows "Are you sure?" with Yes and No, and the erased
 * note replaces both. showStep switches between the first two by visibility alone. Yes only emits
 * eraseConfirmed, leaving showErased to be called with the outcome. A PointerFollower calls
 * showButtonPictures for the three buttons it follows.
 */
#include "home/trash_panel.h"

#include "home/home_widgets.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"

#include <QLabel>

namespace quillmark {

TrashPanel::TrashPanel(GraphicPixmaps *pixmaps, QWidget *parent)
    : QWidget(parent), m_pixmaps(pixmaps)
{
    MakeHomePanel(this, QStringLiteral("Body_Trash"));
    m_ask = MakeText(this, QStringLiteral("Trashlbl1"),
                     QStringLiteral("Click on the button below if you wish to erase all your past "
                                    "results and reset the program."),
                     QRect(30, 40, 340, 44));
    m_ask->setWordWrap(true);
    // Each button is a captioned picture that starts with its off image at height 100; only the
    // picture label is kept, with its caption made beside it.
    auto button = [this](const QString &name, const QString &caption, int left) {
        QLabel *picture =
            MakeCaptionedPicture(this, m_pixmaps, name, QStringLiteral("button_off.bmp"),
                                 QPoint(left, 100), caption, name + QStringLiteral("lbl"))
                .picture;
        picture->setCursor(Qt::PointingHandCursor);
        return picture;
    };
    m_trash = button(QStringLiteral("ButTrash"), QStringLiteral("Trash"), 158);
    m_sure = MakeText(this, QStringLiteral("Trashlbl2"), QStringLiteral("Are you sure?"),
                      QRect(30, 40, 340, 22));
    // Yes on the left, as in every message of the program.
    m_yes = button(QStringLiteral("ButTrash_Yes"), QStringLiteral("Yes"), 68);
    m_no = button(QStringLiteral("ButTrash_No"), QStringLiteral("No"), 248);
    m_done =
        MakeText(this, QStringLiteral("Trashlbl3"),
                 QStringLiteral("All your past results have been erased."), QRect(30, 40, 340, 22));
    // The erased note starts hidden, and showStep never touches it, so only showFirstStep hides it
    // again, including through a failed showErased.
    m_done->hide();
    MakeClickableButton(m_trash, QStringLiteral("Erase all past results"),
                        [this] { showStep(true); });
    MakeClickableButton(m_no, QStringLiteral("No, keep the results"), [this] { showStep(false); });
    MakeClickableButton(m_yes, QStringLiteral("Yes, erase all past results"),
                        [this] { emit eraseConfirmed(); });
    auto *follower = new PointerFollower(this, [this] { showButtonPictures(); });
    for (QLabel *each : {m_trash, m_yes, m_no})
        follower->follow(each);
    showStep(false);
}

void TrashPanel::showFirstStep()
{
    m_done->hide();
    showStep(false);
}

void TrashPanel::showErased(bool erased)
{
    if (!erased) {
        showFirstStep();
        return;
    }
    // Trash and its question are already hidden by the second step, so only the second step's
    // labels need hiding.
    for (QLabel *label : {m_yes, m_no, m_sure})
        label->hide();
    m_done->show();
}

void TrashPanel::showStep(bool asking)
{
    for (QLabel *label : {m_trash, m_ask})
        label->setVisible(!asking);
    for (QLabel *label : {m_yes, m_no, m_sure})
        label->setVisible(asking);
}

void TrashPanel::showButtonPictures()
{
    const PointerNow pointer;
    for (QLabel *button : {m_trash, m_yes, m_no})
        ShowHover(button, m_pixmaps, QStringLiteral("button_off.bmp"),
                  QStringLiteral("button_on.bmp"), pointer);
}

} // namespace quillmark
