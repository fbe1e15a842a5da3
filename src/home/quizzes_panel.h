#pragma once

// Body_Questions, the Help tab's quizzes of a teacher's own: the quizzes
// added to the program, which of them is the third subject, and adding,
// showing or removing one. The panel shows the list; the home window does
// the rest.

#include "home/list_panel.h"

namespace quillmark {

class QuizzesPanel : public ListPanel
{
    Q_OBJECT

public:
    QuizzesPanel(GraphicPixmaps *pixmaps, QWidget *parent);

    // The quizzes by name, the one that is the subject now marked.
    void showQuizzes(const QStringList &names, const QString &shown);
    // The quiz chosen in the list; empty when none is.
    QString chosenName() const { return chosenKey(); }

signals:
    void addAsked();
    void showAsked();
    void removeAsked();
    void guideAsked();
};

// Asks for a GIFT file, or a quiz folder by its subject.txt, in the
// program's own file dialog; the answer is the file or the folder, empty
// when the teacher cancels.
QString ChooseQuizSource(QWidget *window);

} // namespace quillmark
