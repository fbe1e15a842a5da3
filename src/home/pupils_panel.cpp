#include "home/pupils_panel.h"

#include "home/home_widgets.h"
#include "shell/keyboard_button.h"
#include "shell/pointer_follower.h"
#include "shell/widget_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace quillmark {

PupilsPanel::PupilsPanel(GraphicPixmaps *pixmaps, QWidget *parent)
    : QWidget(parent), m_pixmaps(pixmaps)
{
    MakeHomePanel(this, QStringLiteral("Body_Pupils"));
    MakeText(this, QStringLiteral("PupilsHeading"), QStringLiteral("Pupils"),
             QRect(30, 14, 340, 24))
        ->setFont(HomeBold(11));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("PupilsList"));
    m_list->setAccessibleName(QStringLiteral("Pupils"));
    m_list->setFont(InterfaceFont(11));
    m_list->setGeometry(30, 42, 340, 118);
    MakeText(this, QStringLiteral("PupilNameLabel"), QStringLiteral("Name:"),
             QRect(30, 172, 50, 26));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("PupilName"));
    m_name->setAccessibleName(QStringLiteral("Pupil's name"));
    m_name->setFont(InterfaceFont(11));
    m_name->setMaxLength(40);
    m_name->setGeometry(80, 170, 290, 28);
    // Enter in the name adds the pupil typed: the one step a new name needs.
    connect(m_name, &QLineEdit::returnPressed, this, &PupilsPanel::addAsked);

    auto button = [this](const QString &name, const QString &caption, const QString &spoken,
                         const QPoint &at, void (PupilsPanel::*asked)()) {
        QLabel *picture =
            MakeCaptionedPicture(this, m_pixmaps, name, QStringLiteral("button_off.bmp"), at,
                                 caption, name + QStringLiteral("lbl"))
                .picture;
        picture->setCursor(Qt::PointingHandCursor);
        MakeClickableButton(picture, spoken, [this, asked] { emit(this->*asked)(); });
        m_buttons << picture;
    };
    button(QStringLiteral("ButPupilAdd"), QStringLiteral("Add"),
           QStringLiteral("Add the pupil named"), QPoint(30, 212), &PupilsPanel::addAsked);
    button(QStringLiteral("ButPupilRename"), QStringLiteral("Rename"),
           QStringLiteral("Give the chosen pupil the name typed"), QPoint(160, 212),
           &PupilsPanel::renameAsked);
    button(QStringLiteral("ButPupilRemove"), QStringLiteral("Remove"),
           QStringLiteral("Remove the chosen pupil"), QPoint(290, 212), &PupilsPanel::removeAsked);
    button(QStringLiteral("ButPupilChange"), QStringLiteral("Change"),
           QStringLiteral("Practise as the chosen pupil"), QPoint(30, 250),
           &PupilsPanel::changeAsked);
    MakeText(this, QStringLiteral("PupilsHelp"),
             QStringLiteral("To add a pupil, type the name and click Add. To rename, remove or "
                            "practise as a pupil, choose the pupil in the list first. A removed "
                            "pupil's results are kept in the folder \"previous-results\"."),
             QRect(30, 286, 340, 80))
        ->setWordWrap(true);
    auto *follower = new PointerFollower(this, [this] { showButtonPictures(); });
    for (QLabel *each : std::as_const(m_buttons))
        follower->follow(each);
    showButtonPictures();
}

void PupilsPanel::ShowPupils(const QList<Pupil> &pupils, const QString &practising)
{
    const QString chosen = chosenId();
    m_list->clear();
    for (const Pupil &pupil : pupils) {
        auto *item = new QListWidgetItem(pupil.id == practising
                                             ? QStringLiteral("%1 (practising now)").arg(pupil.name)
                                             : pupil.name,
                                         m_list);
        item->setData(Qt::UserRole, pupil.id);
        if (pupil.id == chosen)
            m_list->setCurrentItem(item);
    }
}

QString PupilsPanel::chosenId() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

QString PupilsPanel::typedName() const
{
    return m_name->text();
}

void PupilsPanel::clearName()
{
    m_name->clear();
}

void PupilsPanel::focusList()
{
    m_list->setFocus(Qt::OtherFocusReason);
    if (!m_list->currentItem() && m_list->count() > 0)
        m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void PupilsPanel::hideEvent(QHideEvent *event)
{
    // The list is filled afresh when the panel shows; emptied meanwhile, so
    // that a screen reader finds no pupils in a panel that is not there.
    m_list->clear();
    QWidget::hideEvent(event);
}

void PupilsPanel::showButtonPictures()
{
    const PointerNow pointer;
    for (QLabel *button : std::as_const(m_buttons))
        ShowHover(button, m_pixmaps, QStringLiteral("button_off.bmp"),
                  QStringLiteral("button_on.bmp"), pointer);
}

} // namespace quillmark
