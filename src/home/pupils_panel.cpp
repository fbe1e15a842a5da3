/*
 * Builds the Help tab's pupils panel: a list, a name box and six buttons, each of which only emits
 * a signal, so adding, renaming, removing, changing pupil, exporting and printing are done by
 * whoever listens. showPupils fills the list with each pupil's name and id, while typedName and
 * clearName read and empty the name box. ChooseResultsFile asks where to save the class's results
 * and makes sure the name ends in .csv.
 */
#include "home/pupils_panel.h"

#include "home/home_widgets.h"
#include "shell/pdf_file_choice.h"
#include "shell/widget_style.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace quillmark {

PupilsPanel::PupilsPanel(GraphicPixmaps *pixmaps, QWidget *parent)
    : ListPanel(pixmaps, QStringLiteral("Body_Pupils"), QStringLiteral("Pupils"),
                QStringLiteral("Pupils"), QRect(30, 42, 340, 96), parent)
{
    MakeText(this, QStringLiteral("PupilNameLabel"), QStringLiteral("Name:"),
             QRect(30, 148, 50, 26));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("PupilName"));
    m_name->setAccessibleName(QStringLiteral("Pupil's name"));
    m_name->setFont(InterfaceFont(11));
    // Qt's line edit cuts typed or pasted text at 40 characters, so a longer name never reaches
    // whoever handles addAsked or renameAsked.
    m_name->setMaxLength(40);
    m_name->setGeometry(80, 146, 290, 28);
    // Enter in the name adds the pupil typed: the one step a new name needs.
    connect(m_name, &QLineEdit::returnPressed, this, &PupilsPanel::addAsked);

    addButton(QStringLiteral("ButPupilAdd"), QStringLiteral("Add"),
              QStringLiteral("Add the pupil named"), QPoint(30, 186), [this] { emit addAsked(); });
    addButton(QStringLiteral("ButPupilRename"), QStringLiteral("Rename"),
              QStringLiteral("Give the chosen pupil the name typed"), QPoint(160, 186),
              [this] { emit renameAsked(); });
    addButton(QStringLiteral("ButPupilRemove"), QStringLiteral("Remove"),
              QStringLiteral("Remove the chosen pupil"), QPoint(290, 186),
              [this] { emit removeAsked(); });
    addButton(QStringLiteral("ButPupilChange"), QStringLiteral("Change"),
              QStringLiteral("Practise as the chosen pupil"), QPoint(30, 222),
              [this] { emit changeAsked(); });
    // For the teacher of a class: everyone's results at once.
    constexpr int kWide = 210;
    // The two wider buttons start at x = 160 and, being 210 wide, end at 370, which is where the
    // list (30 + 340) ends.
    addButton(
        QStringLiteral("ButResultsExport"), QStringLiteral("Export results…"),
        QStringLiteral("Save every pupil's results as a spreadsheet file"), QPoint(160, 222),
        [this] { emit exportAsked(); }, kWide);
    addButton(
        QStringLiteral("ButCardsPrint"), QStringLiteral("Print report cards…"),
        QStringLiteral("Print every pupil's report card of a subject"), QPoint(160, 258),
        [this] { emit printCardsAsked(); }, kWide);
    addHelp(QStringLiteral("PupilsHelp"),
            QStringLiteral("To add a pupil, type the name and click Add. To rename, remove or "
                           "practise as a pupil, choose the pupil in the list first. A removed "
                           "pupil's results are kept in the folder \"previous-results\"."),
            QRect(30, 296, 340, 72));
}

// The id, not the name, picks the row to mark, so of two pupils with the same name only the one
// practising gets "(practising now)"; an id that matches no pupil marks none, and the id is passed
// as each row's second part.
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
    // The text as it stands, spaces included; nothing here trims or checks it.
    return m_name->text();
}

void PupilsPanel::clearName()
{
    m_name->clear();
}

QString ChooseResultsFile(QWidget *window, const QString &suggested)
{
    QString chosen = QFileDialog::getSaveFileName(
        window, QStringLiteral("Export results"), QDir(DocumentsFolder()).filePath(suggested),
        QStringLiteral("Spreadsheet files (*.csv)"), nullptr, QFileDialog::DontUseNativeDialog);
    // A cancelled dialog stays empty; otherwise "class" becomes "class.csv", while "Class.CSV" is
    // kept as it is because the test ignores case.
    if (!chosen.isEmpty() && !chosen.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        chosen += QStringLiteral(".csv");
    return chosen;
}

} // namespace quillmark
