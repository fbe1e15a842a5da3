#include "home/pupils_panel.h"

#include "home/home_widgets.h"
#include "shell/widget_style.h"

#include <QLineEdit>

namespace quillmark {

PupilsPanel::PupilsPanel(GraphicPixmaps *pixmaps, QWidget *parent)
    : ListPanel(pixmaps, QStringLiteral("Body_Pupils"), QStringLiteral("Pupils"),
                QStringLiteral("Pupils"), QRect(30, 42, 340, 118), parent)
{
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

    addButton(QStringLiteral("ButPupilAdd"), QStringLiteral("Add"),
              QStringLiteral("Add the pupil named"), QPoint(30, 212), [this] { emit addAsked(); });
    addButton(QStringLiteral("ButPupilRename"), QStringLiteral("Rename"),
              QStringLiteral("Give the chosen pupil the name typed"), QPoint(160, 212),
              [this] { emit renameAsked(); });
    addButton(QStringLiteral("ButPupilRemove"), QStringLiteral("Remove"),
              QStringLiteral("Remove the chosen pupil"), QPoint(290, 212),
              [this] { emit removeAsked(); });
    addButton(QStringLiteral("ButPupilChange"), QStringLiteral("Change"),
              QStringLiteral("Practise as the chosen pupil"), QPoint(30, 250),
              [this] { emit changeAsked(); });
    addHelp(QStringLiteral("PupilsHelp"),
            QStringLiteral("To add a pupil, type the name and click Add. To rename, remove or "
                           "practise as a pupil, choose the pupil in the list first. A removed "
                           "pupil's results are kept in the folder \"previous-results\"."),
            QRect(30, 286, 340, 80));
}

void PupilsPanel::showPupils(const QList<Pupil> &pupils, const QString &practising)
{
    QList<QPair<QString, QString>> items;
    for (const Pupil &pupil : pupils)
        items.append({pupil.id == practising ? QStringLiteral("%1 (practising now)").arg(pupil.name)
                                             : pupil.name,
                      pupil.id});
    showItems(items);
}

QString PupilsPanel::typedName() const
{
    return m_name->text();
}

void PupilsPanel::clearName()
{
    m_name->clear();
}

} // namespace quillmark
