#pragma once

// The Help tab's commands for a grown-up: the pupils who share the program,
// and teachers' quizzes. Each command reads and changes the files
// through the core and tells the outcome in the program's dialog; the home
// window only brings the panel up and closes an open paper when asked.

#include "results/pupils.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quillmark {

class PupilDialog;
class PupilsPanel;
class QuizzesPanel;
struct ProductConfiguration;

// What the commands need of the home window they serve.
struct HelpTabWindow {
    QWidget *window = nullptr;
    const PupilDialog *dialog = nullptr;
    // Brings the commands' panel up, the other panels down.
    std::function<void()> bringUpPanel;
    // Closes the open paper the safe way, keeping its answers; false when it
    // stays open. True when none is open.
    std::function<bool()> closeOpenPaper;
};

class PupilsCommands : public QObject
{
    Q_OBJECT

public:
    PupilsCommands(PupilsPanel *panel, HelpTabWindow window, QObject *parent);

    // The pupils kept in `dataFolder`; `practising` is the one whose window
    // this is, with the subjects of `configuration`.
    void setPupils(const QString &dataFolder, const QString &practising,
                   const ProductConfiguration *configuration);
    // The panel with the list of pupils.
    void showList();

signals:
    // To practise as another pupil; the open paper is closed already.
    void changeRequested(const QString &id);
    // The pupil practising now has a new name.
    void practisingPupilRenamed(const QString &name);
    // Every pupil's report card of a subject, to be printed.
    void classCardsAsked();

private:
    void exportResults();
    void addTypedPupil();
    void renameChosenPupil();
    void removeChosenPupil();
    void changeToChosenPupil();
    // The pupil chosen in the list, or nullopt (after saying what to do)
    // when none is.
    std::optional<Pupil> chosenPupil();
    void tell(const QString &message);

    PupilsPanel *m_panel;
    HelpTabWindow m_window;
    QString m_dataFolder;
    QString m_practising;
    const ProductConfiguration *m_configuration = nullptr;
};

class QuizCommands : public QObject
{
    Q_OBJECT

public:
    QuizCommands(QuizzesPanel *panel, HelpTabWindow window, QObject *parent);

    // The quizzes kept in `dataFolder`, for a window whose subjects are as
    // `configuration` says.
    void setQuizzes(const QString &dataFolder, const ProductConfiguration *configuration);
    // The panel with the list of quizzes.
    void showList();

signals:
    // The subjects are to change as the quizzes now say: the window is to be
    // opened afresh, on subject `subject` when it is there (0: the first).
    // The open paper is closed already.
    void subjectsChanged(int subject);

private:
    void addQuiz();
    void showChosenQuiz();
    void removeChosenQuiz();
    // The quiz chosen in the list, or empty (after saying what to do).
    QString chosenQuiz();
    void reopenForQuizzes(int subject);
    void tell(const QString &message);

    QuizzesPanel *m_panel;
    HelpTabWindow m_window;
    QString m_dataFolder;
    const ProductConfiguration *m_configuration = nullptr;
};

} // namespace quillmark
