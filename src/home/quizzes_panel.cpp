/*
 * Builds the Help tab's panel of a teacher's quizzes: a list and four buttons in two rows of two,
 * each only emitting a signal for the home window to act on. showQuizzes fills the list and marks
 * the quiz shown as a subject. ChooseQuizSource asks for a GIFT file or a quiz folder in Qt's own
 * dialog.
 */
#include "home/quizzes_panel.h"

#include "shell/pdf_file_choice.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quillmark {

namespace {

// The button pictures stretched to hold the longer captions.
constexpr int kWideButton = 160;

} // namespace

QuizzesPanel::QuizzesPanel(GraphicPixmaps *pixmaps, QWidget *parent)
    : ListPanel(pixmaps, QStringLiteral("Body_Questions"), QStringLiteral("Quizzes of your own"),
                QStringLiteral("Quizzes"), QRect(30, 42, 340, 104), parent)
{
    // At x = 30 and 210 and 160 wide, the right column ends at 370, the list's right edge.
    addButton(
        QStringLiteral("ButQuizAdd"), QStringLiteral("Add a quiz…"),
        QStringLiteral("Add a quiz from a GIFT file or a folder"), QPoint(30, 158),
        [this] { emit addAsked(); }, kWideButton);
    addButton(
        QStringLiteral("ButQuizRemove"), QStringLiteral("Remove quiz"),
        QStringLiteral("Remove the chosen quiz"), QPoint(210, 158), [this] { emit removeAsked(); },
        kWideButton);
    addButton(
        QStringLiteral("ButQuizShow"), QStringLiteral("Show as a subject"),
        QStringLiteral("Show the chosen quiz as a subject"), QPoint(30, 194),
        [this] { emit showAsked(); }, kWideButton);
    addButton(
        QStringLiteral("ButQuizGuide"), QStringLiteral("User guide"),
        QStringLiteral("How to write a quiz, in the user guide"), QPoint(210, 194),
        [this] { emit guideAsked(); }, kWideButton);
    addHelp(QStringLiteral("QuestionsHelp"),
            QStringLiteral("Add a quiz from a GIFT file (.gift), or from a folder of "
                           "questions written as the User guide shows (choose its "
                           "subject.txt). One quiz is a subject beside the others: choose it "
                           "in the list, then Show as a subject. The results of a removed quiz "
                           "are kept in the folder \"previous-results\"."),
            QRect(30, 232, 340, 112));
}

void QuizzesPanel::showQuizzes(const QStringList &names, const QString &shown)
{
    QList<QPair<QString, QString>> items;
    for (const QString &name : names)
        items.append(
            {name == shown ? QStringLiteral("%1 (shown as a subject)").arg(name) : name, name});
    showItems(items);
}

QString ChooseQuizSource(QWidget *window)
{
    // Starts in DocumentsFolder(), the same folder that ChooseResultsFile offers.
    const QString chosen = QFileDialog::getOpenFileName(
        window, QStringLiteral("Add a quiz"), DocumentsFolder(),
        QStringLiteral("GIFT quiz files or a folder's subject.txt (*.gift *.txt)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return {};
    // A quiz kept as a folder is chosen by its subject file.
    const QFileInfo file(chosen);
    // Only a file named exactly subject.txt stands for its folder: ".../Shapes/subject.txt" gives
    // ".../Shapes"; any other file, a .gift one included, is returned as chosen.
    return file.fileName() == QStringLiteral("subject.txt") ? file.absolutePath() : chosen;
}

} // namespace quillmark
