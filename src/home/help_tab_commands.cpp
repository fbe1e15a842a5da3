/*
 * Carries out the commands of the help tab's Pupils and Quizzes panels. PupilsCommands adds,
 * renames, removes and switches pupils and exports class results; QuizCommands adds, shows and
 * removes teachers' quizzes. Each object connects to its panel's request signals in its
 * constructor and acts through a HelpTabWindow holding the window, the pupil dialog and callbacks
 * to bring up the panel and close the open paper. setPupils or setQuizzes must run before any
 * command, since the handlers use the stored data folder and dereference the stored configuration.
 * Steps that may touch the open paper call closeOpenPaper first and give up when it returns false;
 * changes the owner must act on go out as signals.
 */
#include "home/help_tab_commands.h"

#include "bank/teacher_quizzes.h"
#include "data/product_configuration.h"
#include "home/name_dialog.h"
#include "home/pupils_panel.h"
#include "home/quizzes_panel.h"
#include "results/class_results.h"
#include "results/teacher_quiz_results.h"
#include "shell/pop_up_dialog.h"

#include <QDate>
#include <QDir>

namespace quillmark {

namespace {

// Titles of the two panels' dialogs, so every message of one panel is headed alike.
const QString kPupilsTitle = QStringLiteral("Pupils");
const QString kQuizzesTitle = QStringLiteral("Quizzes");

} // namespace

PupilsCommands::PupilsCommands(PupilsPanel *panel, HelpTabWindow window, QObject *parent)
    : QObject(parent), m_panel(panel), m_window(std::move(window))
{
    connect(m_panel, &PupilsPanel::addAsked, this, &PupilsCommands::addTypedPupil);
    connect(m_panel, &PupilsPanel::renameAsked, this, &PupilsCommands::renameChosenPupil);
    connect(m_panel, &PupilsPanel::removeAsked, this, &PupilsCommands::removeChosenPupil);
    connect(m_panel, &PupilsPanel::changeAsked, this, &PupilsCommands::changeToChosenPupil);
    connect(m_panel, &PupilsPanel::exportAsked, this, &PupilsCommands::exportResults);
    // The print request is forwarded signal to signal as classCardsAsked; nothing in this class
    // handles it.
    connect(m_panel, &PupilsPanel::printCardsAsked, this, &PupilsCommands::classCardsAsked);
}

void PupilsCommands::setPupils(const QString &dataFolder, const QString &practising,
                               const ProductConfiguration *configuration)
{
    m_dataFolder = dataFolder;
    m_practising = practising;
    // Only the pointer is kept, so the configuration must stay alive for as long as these commands
    // can run.
    m_configuration = configuration;
}

void PupilsCommands::exportResults()
{
    // The suggested name joins the product name, "results" and today's date in ISO form, ending in
    // ".csv"; an empty path means the choice was cancelled.
    const QString path =
        ChooseResultsFile(m_window.window, QStringLiteral("%1 results %2.csv")
                                               .arg(m_configuration->productName,
                                                    QDate::currentDate().toString(Qt::ISODate)));
    if (path.isEmpty())
        return;
    const Result<ClassResults> exported = ExportClassResults(m_dataFolder, *m_configuration, path);
    if (!exported) {
        tell(exported.error().message);
        return;
    }
    // One pupil reads "the pupil"; three read "all 3 pupils".
    QString message =
        QStringLiteral("The results of %1 have been saved in \"%2\". A spreadsheet "
                       "opens the file as it is.")
            .arg(exported->pupils == 1 ? QStringLiteral("the pupil")
                                       : QStringLiteral("all %1 pupils").arg(exported->pupils),
                 QDir::toNativeSeparators(path));
    // Pupils whose results could not be read are listed one per line after a blank line, while the
    // file is still reported as saved.
    if (!exported->notRead.isEmpty())
        message += QStringLiteral("\n\n%1").arg(exported->notRead.join(u'\n'));
    tell(message);
}

void PupilsCommands::tell(const QString &message)
{
    m_window.dialog->tell(m_window.window, kPupilsTitle, message);
}

void PupilsCommands::showList()
{
    // If the list cannot be read, only the message is shown; the panel is neither brought up nor
    // refilled.
    const Result<QList<Pupil>> pupils = SettlePupils(m_dataFolder, FirstPupilName());
    if (!pupils) {
        tell(pupils.error().message);
        return;
    }
    m_window.bringUpPanel();
    m_panel->showPupils(pupils.value(), m_practising);
    m_panel->focusList();
}

std::optional<Pupil> PupilsCommands::chosenPupil()
{
    const QString id = m_panel->chosenId();
    // The list is read afresh, so a pupil chosen in a stale list who is no longer in it counts as
    // not chosen. No choice, an unreadable list and an unknown id all give the same prompt.
    const Result<QList<Pupil>> pupils = SettlePupils(m_dataFolder, FirstPupilName());
    if (!id.isEmpty() && pupils) {
        for (const Pupil &pupil : pupils.value()) {
            if (pupil.id == id)
                return pupil;
        }
    }
    tell(QStringLiteral("Please choose a pupil in the list first."));
    return std::nullopt;
}

void PupilsCommands::addTypedPupil()
{
    const Result<Pupil> added = AddPupil(m_dataFolder, m_panel->typedName());
    if (!added) {
        tell(added.error().message);
        return;
    }
    // The typed name is cleared only on success, so a refused name stays in the box to be
    // corrected.
    m_panel->clearName();
    showList();
    tell(QStringLiteral("%1 can practise now. When Quillmark starts, it asks who is practising.")
             .arg(added->name));
}

void PupilsCommands::renameChosenPupil()
{
    const std::optional<Pupil> chosen = chosenPupil();
    if (!chosen)
        return;
    const QString name = m_panel->typedName();
    if (const Status renamed = RenamePupil(m_dataFolder, chosen->id, name); !renamed) {
        tell(renamed.error().message);
        return;
    }
    // The owner is told the new name, trimmed of surrounding spaces, only when the renamed pupil
    // is the one practising.
    if (chosen->id == m_practising)
        emit practisingPupilRenamed(name.trimmed());
    m_panel->clearName();
    showList();
}

void PupilsCommands::removeChosenPupil()
{
    const std::optional<Pupil> chosen = chosenPupil();
    if (!chosen)
        return;
    const auto &[id, name] = *chosen;
    // Removing the practising pupil is refused before any question is asked.
    if (id == m_practising) {
        tell(QStringLiteral("%1 is practising now. Change to another pupil first.").arg(name));
        return;
    }
    // Asked twice, as erasing results is: a child's results are not put
    // away by one slip.
    const PupilDialog &dialog = *m_window.dialog;
    if (!dialog.ask(m_window.window, kPupilsTitle,
                    QStringLiteral("Remove %1 from Quillmark? %1's results are kept in the "
                                   "folder \"previous-results\", but are no longer shown.")
                        .arg(name)) ||
        !dialog.ask(m_window.window, kPupilsTitle,
                    QStringLiteral("Are you sure you want to remove %1?").arg(name)))
        return;
    // On success RemovePupil yields the folder the results were kept in, which the final message
    // names.
    const Result<QString> kept = RemovePupil(m_dataFolder, id);
    if (!kept) {
        tell(kept.error().message);
        return;
    }
    showList();
    tell(QStringLiteral("%1 has been removed. %1's results are kept in the folder \"%2\".")
             .arg(name, QDir::toNativeSeparators(kept.value())));
}

void PupilsCommands::changeToChosenPupil()
{
    const std::optional<Pupil> chosen = chosenPupil();
    if (!chosen)
        return;
    const auto &[id, name] = *chosen;
    if (id == m_practising) {
        tell(QStringLiteral("%1 is practising now.").arg(name));
        return;
    }
    // The open paper closes the safe way first, as opening another does.
    if (!m_window.closeOpenPaper())
        return;
    // Emitted only once the open paper has closed; the owner carries out the switch.
    emit changeRequested(id);
}

QuizCommands::QuizCommands(QuizzesPanel *panel, HelpTabWindow window, QObject *parent)
    : QObject(parent), m_panel(panel), m_window(std::move(window))
{
    connect(m_panel, &QuizzesPanel::addAsked, this, &QuizCommands::addQuiz);
    connect(m_panel, &QuizzesPanel::showAsked, this, &QuizCommands::showChosenQuiz);
    connect(m_panel, &QuizzesPanel::removeAsked, this, &QuizCommands::removeChosenQuiz);
}

void QuizCommands::setQuizzes(const QString &dataFolder, const ProductConfiguration *configuration)
{
    m_dataFolder = dataFolder;
    m_configuration = configuration;
}

void QuizCommands::tell(const QString &message)
{
    m_window.dialog->tell(m_window.window, kQuizzesTitle, message);
}

void QuizCommands::showList()
{
    m_window.bringUpPanel();
    // The name of the quiz shown in the teacher's place is passed with the list, taken from the
    // configuration held since setQuizzes.
    m_panel->showQuizzes(TeacherQuizNames(m_dataFolder),
                         m_configuration->subject(kTeacherSubject).quizName);
    m_panel->focusList();
}

QString QuizCommands::chosenQuiz()
{
    const QString name = m_panel->chosenName();
    // With no quizzes at all, the prompt points to adding one; otherwise it asks for a choice.
    // Callers stop on the empty name returned.
    if (name.isEmpty())
        tell(TeacherQuizNames(m_dataFolder).isEmpty()
                 ? QStringLiteral("There are no quizzes of your own yet. Click Add a quiz… to "
                                  "add one.")
                 : QStringLiteral("Please choose a quiz in the list first."));
    return name;
}

void QuizCommands::addQuiz()
{
    // Nothing is done before setQuizzes has given a data folder.
    if (m_dataFolder.isEmpty())
        return;
    const QString source = ChooseQuizSource(m_window.window);
    if (source.isEmpty())
        return;
    // The subject heading is asked for with a suggestion derived from the chosen file; cancelling
    // gives nullopt and ends the command.
    const std::optional<QString> heading =
        AskSubjectName(m_window.window, SuggestedSubjectName(m_dataFolder, source));
    if (!heading)
        return;
    const QString name = QuizNameFor(source);
    // A quiz of the same name counts as a replacement, which needs the extra confirmation and is
    // passed on to AddTeacherQuiz.
    const bool replacing = TeacherQuizNames(m_dataFolder).contains(name);
    if (replacing &&
        !m_window.dialog->ask(m_window.window, kQuizzesTitle,
                              QStringLiteral("There is a quiz called \"%1\" already. Put the new "
                                             "one in its place? The old one is kept in the "
                                             "folder \"previous-results\".")
                                  .arg(name)))
        return;
    const Result<AddedQuiz> added = AddTeacherQuiz(m_dataFolder, source, *heading, replacing);
    if (!added) {
        tell(QStringLiteral("This quiz cannot be added. Mend what is listed here, then add it "
                            "again:\n\n%1")
                 .arg(added.error().message));
        return;
    }
    // The report gains one section per non-empty list: left-out warnings, unreadable faults,
    // answers made plain, and papers starting afresh. A replacement with no such papers says
    // instead that results are kept.
    QString message = QStringLiteral("The quiz \"%1\" has been added, as the subject \"%2\".")
                          .arg(added->name, added->heading);
    if (!added->warnings.isEmpty())
        message += QStringLiteral("\n\nLeft out, as a practice paper cannot mark them:\n%1")
                       .arg(added->warnings.join(u'\n'));
    if (!added->faults.isEmpty())
        message += QStringLiteral("\n\nLeft out, as they could not be read (mend them in the "
                                  "file and add the quiz again):\n%1")
                       .arg(added->faults.join(u'\n'));
    if (!added->changes.isEmpty())
        message += QStringLiteral("\n\nMade plain, as a pupil types them:\n%1")
                       .arg(added->changes.join(u'\n'));
    if (!added->papersAfresh.isEmpty())
        message += QStringLiteral("\n\nThese papers have changed answers, so they start afresh "
                                  "for every pupil: %1. Every other result is kept as it was.")
                       .arg(added->papersAfresh.join(QStringLiteral("; ")));
    else if (replacing)
        message += QStringLiteral("\n\nNo paper's answers have changed: every pupil keeps "
                                  "their results.");
    const Subject &place = m_configuration->subject(kTeacherSubject);
    // Decides whether the new quiz takes the teacher's place at once. If not, and the place can
    // hold a quiz, the report tells how to show it by hand.
    const bool showNow = AddedQuizIsShownAtOnce(place, name);
    if (!showNow && WhetherQuizCanBeShown(place, name) != QuizShowing::NoPlace)
        message += QStringLiteral("\n\nTo practise it, choose it in the list and click Show as "
                                  "a subject.");
    // ShowTeacherQuiz runs only when showNow is true, because the && is evaluated left to right; a
    // failure is added to the report rather than stopping it.
    if (showNow && !ShowTeacherQuiz(m_dataFolder, name))
        message += QStringLiteral("\n\nIt could not be made the subject: the folder \"%1\" "
                                  "does not allow changes.")
                       .arg(QDir::toNativeSeparators(TeacherQuizzesFolder(m_dataFolder)));
    // The report is shown before the subjects are reloaded or the list is refreshed.
    tell(message);
    if (showNow)
        reopenForQuizzes(kTeacherSubject);
    else
        showList();
}

void QuizCommands::showChosenQuiz()
{
    const QString name = chosenQuiz();
    if (name.isEmpty())
        return;
    const Subject &place = m_configuration->subject(kTeacherSubject);
    // There are three cases: no place for a quiz, the quiz already shown, or free to show. Only
    // the last goes on.
    switch (WhetherQuizCanBeShown(place, name)) {
    case QuizShowing::NoPlace:
        tell(QStringLiteral("This copy of Quillmark has three subjects of its own, so there is "
                            "no place for a quiz of your own."));
        return;
    case QuizShowing::ShownAlready:
        tell(QStringLiteral("\"%1\" is the subject \"%2\" already.").arg(name, place.heading));
        return;
    case QuizShowing::CanBeShown:
        break;
    }
    if (const Status shown = ShowTeacherQuiz(m_dataFolder, name); !shown) {
        tell(shown.error().message);
        return;
    }
    reopenForQuizzes(kTeacherSubject);
}

void QuizCommands::removeChosenQuiz()
{
    const QString name = chosenQuiz();
    if (name.isEmpty())
        return;
    if (!m_window.dialog->ask(m_window.window, kQuizzesTitle,
                              QStringLiteral("Remove the quiz \"%1\"? It and every pupil's "
                                             "results of it are kept in the folder "
                                             "\"previous-results\".")
                                  .arg(name)))
        return;
    // Whether the quiz is the one shown is worked out before removal, since it decides both
    // whether the open paper must close and what is reopened afterwards.
    const bool shown = name == m_configuration->subject(kTeacherSubject).quizName;
    // The open paper may be one of its papers: it closes the safe way first.
    if (shown && !m_window.closeOpenPaper())
        return;
    const Result<QString> kept = RemoveTeacherQuiz(m_dataFolder, name);
    if (!kept) {
        tell(kept.error().message);
        return;
    }
    // The pupils' results of the quiz are passed, with the product code, to be kept in the same
    // folder the quiz went to.
    KeepEveryPupilsResultsOfQuiz(m_dataFolder, name, m_configuration->productCode, kept.value());
    tell(QStringLiteral("The quiz \"%1\" has been removed. It and the results of it are "
                        "kept in the folder \"%2\".")
             .arg(name, QDir::toNativeSeparators(kept.value())));
    // Removing the shown quiz reloads the subjects with 0 rather than the teacher's place;
    // removing any other quiz just refreshes the list.
    if (shown)
        reopenForQuizzes(0);
    else
        showList();
}

void QuizCommands::reopenForQuizzes(int subject)
{
    // The open paper is closed here even when the caller has closed it already; if it refuses,
    // nothing is emitted and the subjects stay as they are.
    if (!m_window.closeOpenPaper())
        return;
    emit subjectsChanged(subject);
}

} // namespace quillmark
