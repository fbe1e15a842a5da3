#pragma once

// Body_Pupils, the Help tab's pupils: who uses the program on this computer
// account, and adding, renaming or removing a pupil and changing to another.
// The panel shows the list and what is typed; the home window does the rest.

#include "results/pupils.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;

namespace quillmark {

class GraphicPixmaps;

class PupilsPanel : public QWidget
{
    Q_OBJECT

public:
    PupilsPanel(GraphicPixmaps *pixmaps, QWidget *parent);

    // The pupils, the one practising now marked.
    void ShowPupils(const QList<Pupil> &pupils, const QString &practising);
    // The pupil chosen in the list; empty when none is.
    QString chosenId() const;
    QString typedName() const;
    void clearName();
    // The keyboard goes to the list, where the pupil chooses.
    void focusList();

signals:
    void addAsked();
    void renameAsked();
    void removeAsked();
    void changeAsked();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void showButtonPictures();

    GraphicPixmaps *m_pixmaps;
    QListWidget *m_list;
    QLineEdit *m_name;
    QList<QLabel *> m_buttons;
};

} // namespace quillmark
