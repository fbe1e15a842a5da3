#pragma once

// Body_Pupils, the Help tab's pupils: who uses the program on this computer
// account, and adding, renaming or removing a pupil and changing to another.
// The panel shows the list and what is typed; the home window does the rest.

#include "home/list_panel.h"
#include "results/pupils.h"

class QLineEdit;

namespace quillmark {

class PupilsPanel : public ListPanel
{
    Q_OBJECT

public:
    PupilsPanel(GraphicPixmaps *pixmaps, QWidget *parent);

    // The pupils, the one practising now marked.
    void showPupils(const QList<Pupil> &pupils, const QString &practising);
    // The pupil chosen in the list; empty when none is.
    QString chosenId() const { return chosenKey(); }
    QString typedName() const;
    void clearName();

signals:
    void addAsked();
    void renameAsked();
    void removeAsked();
    void changeAsked();
    void exportAsked();
    void printCardsAsked();

private:
    QLineEdit *m_name;
};

// Asks where to save the class's results, offering `suggested` in the
// documents folder; empty when the teacher cancels. The name ends in ".csv".
QString ChooseResultsFile(QWidget *window, const QString &suggested);

} // namespace quillmark
