/*
 * Builds the Help tab's panel of question banks: a list and three buttons that only emit signals
 * for the home window to act on. showBanks fills the list and marks the bank shown as a subject.
 * ChooseQuestionsSource asks for a GIFT file or a bank folder in Qt's own dialog, turning a chosen
 * subject.txt into its folder.
 */
#include "home/questions_panel.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillmark {

namespace {

// The button pictures stretched to hold the longer captions.
constexpr int kWideButton = 160;

} // namespace

QuestionsPanel::QuestionsPanel(GraphicPixmaps *pixmaps, QWidget *parent)
    : ListPanel(pixmaps, QStringLiteral("Body_Questions"), QStringLiteral("Questions of your own"),
                QStringLiteral("Banks"), QRect(30, 42, 340, 104), parent)
{
    // The wide buttons sit in columns at x = 30 and 210, so the right-hand one, 160 wide, ends at
    // 370, the list's right edge.
    addButton(
        QStringLiteral("ButBankAdd"), QStringLiteral("Add questions…"),
        QStringLiteral("Add questions from a GIFT file or a folder"), QPoint(30, 158),
        [this] { emit addAsked(); }, kWideButton);
    addButton(
        QStringLiteral("ButBankRemove"), QStringLiteral("Remove questions"),
        QStringLiteral("Remove the chosen questions"), QPoint(210, 158),
        [this] { emit removeAsked(); }, kWideButton);
    addButton(
        QStringLiteral("ButBankShow"), QStringLiteral("Show as a subject"),
        QStringLiteral("Show the chosen questions as a subject"), QPoint(30, 194),
        [this] { emit showAsked(); }, kWideButton);
    addHelp(QStringLiteral("QuestionsHelp"),
            QStringLiteral("Add questions from a GIFT quiz file (.gift), or a folder of "
                           "questions written as the user guide shows (choose its "
                           "subject.txt). One of them is a subject beside the others: choose it "
                           "in the list, then Show as a subject. The results of removed "
                           "questions are kept in the folder \"previous-results\"."),
            QRect(30, 232, 340, 112));
}

void QuestionsPanel::showBanks(const QStringList &names, const QString &shown)
{
    QList<QPair<QString, QString>> items;
    // The plain name is passed as each row's second part, so the suffix added to the shown bank
    // stays out of it.
    for (const QString &name : names)
        items.append(
            {name == shown ? QStringLiteral("%1 (shown as a subject)").arg(name) : name, name});
    showItems(items);
}

QString ChooseQuestionsSource(QWidget *window)
{
    // Where a teacher keeps files; a folder that is not there would be taken
    // for a file's name.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    const QString chosen = QFileDialog::getOpenFileName(
        window, QStringLiteral("Add questions"), start,
        QStringLiteral("GIFT quiz files or a folder's subject.txt (*.gift *.txt)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return {};
    // A folder of questions is chosen by its subject file.
    const QFileInfo file(chosen);
    // The test matches case exactly: ".../Fractions/subject.txt" gives ".../Fractions", but a file
    // named Subject.txt comes back as itself.
    return file.fileName() == QStringLiteral("subject.txt") ? file.absolutePath() : chosen;
}

} // namespace quillmark
