#pragma once

// Body_Questions, the Help tab's questions of a teacher's own: the banks
// added to the program, which of them is the third subject, and adding,
// showing or removing one. The panel shows the list; the home window does
// the rest.

#include "home/list_panel.h"

namespace quillmark {

class QuestionsPanel : public ListPanel
{
    Q_OBJECT

public:
    QuestionsPanel(GraphicPixmaps *pixmaps, QWidget *parent);

    // The banks by name, the one that is the subject now marked.
    void showBanks(const QStringList &names, const QString &shown);
    // The bank chosen in the list; empty when none is.
    QString chosenName() const { return chosenKey(); }

signals:
    void addAsked();
    void showAsked();
    void removeAsked();
};

// Asks for a GIFT file, or a bank folder by its subject.txt, in the
// program's own file dialog; the answer is the file or the folder, empty
// when the teacher cancels.
QString ChooseQuestionsSource(QWidget *window);

} // namespace quillmark
