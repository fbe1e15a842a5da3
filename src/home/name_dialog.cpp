/*
 * Builds a modal dialog from a NameQuestion and runs it until a name is taken or the dialog is
 * closed. The accept button checks the simplified text with whyRefused; a refusal is shown under
 * the box, the focus goes back to the box and the dialog stays open. AskSubjectName fills such a
 * question for a subject's name.
 */
#include "home/name_dialog.h"

#include "bank/teacher_quizzes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmark {

std::optional<QString> AskName(QWidget *over, const NameQuestion &question, const QString &offered)
{
    QDialog dialog(over);
    dialog.setObjectName(question.objectName);
    dialog.setWindowTitle(question.title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *asked = new QLabel(question.question, &dialog);
    asked->setWordWrap(true);
    // The name offered is cut to maxLength, so it already fits the limit set next.
    auto *name = new QLineEdit(offered.left(question.maxLength), &dialog);
    name->setObjectName(QStringLiteral("NameTyped"));
    name->setMaxLength(question.maxLength);
    name->setAccessibleName(question.boxName);
    asked->setBuddy(name);
    auto *refusal = new QLabel(&dialog);
    refusal->setObjectName(QStringLiteral("NameRefused"));
    refusal->setWordWrap(true);
    refusal->setStyleSheet(QStringLiteral("color: #a93226;"));
    // Room for two lines of why a name cannot be used, kept from the start
    // so that the dialog need not grow.
    refusal->setMinimumHeight(2 * refusal->fontMetrics().lineSpacing() + 4);
    // With canCancel false there is no Cancel button, but Escape or closing the window still
    // rejects the dialog, giving nullopt.
    auto *buttons = new QDialogButtonBox(
        question.canCancel ? QDialogButtonBox::Cancel : QDialogButtonBox::NoButton, &dialog);
    QPushButton *accept = buttons->addButton(question.acceptText, QDialogButtonBox::AcceptRole);
    accept->setDefault(true);
    layout->addWidget(asked);
    layout->addWidget(name);
    layout->addWidget(refusal);
    layout->addWidget(buttons);
    // The wrapped lines decide the height: sized for them at the width
    // chosen, as the window manager would otherwise cut them.
    const int width = 420;
    // With width 420 the word-wrapped question and refusal get the height they need at that width.
    dialog.setFixedSize(width, layout->totalHeightForWidth(width));

    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // Checked as simplified, so "  Ann   Lee " is judged as "Ann Lee", the same text returned
        // once the dialog is accepted.
        if (const std::optional<QString> why = question.whyRefused(name->text().simplified())) {
            refusal->setText(*why);
            refusal->setAccessibleName(*why);
            name->setFocus();
            return;
        }
        dialog.accept();
    });
    // All selected, so typing replaces the offered name and Enter keeps it.
    name->selectAll();
    name->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return name->text().simplified();
}

std::optional<QString> AskSubjectName(QWidget *over, const QString &offered)
{
    // Given in the order of NameQuestion's fields, ending with the subject-name check and Cancel
    // allowed.
    const NameQuestion question{
        QStringLiteral("SubjectNameDialog"),
        QStringLiteral("Name the subject"),
        QStringLiteral("What is the subject called? Its name is on its tab and on the report "
                       "card."),
        QStringLiteral("The subject's name"),
        QStringLiteral("Add"),
        kMaxSubjectNameLength,
        WhySubjectNameRefused,
        true};
    return AskName(over, question, offered);
}

} // namespace quillmark
