#include "home/subject_name_dialog.h"

#include "bank/teacher_quizzes.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmark {

std::optional<QString> AskSubjectName(QWidget *over, const QString &offered)
{
    QDialog dialog(over);
    dialog.setObjectName(QStringLiteral("SubjectNameDialog"));
    dialog.setWindowTitle(QStringLiteral("Name the subject"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *question = new QLabel(
        QStringLiteral("What is the subject called? Its name is on its tab and on the report "
                       "card."),
        &dialog);
    question->setWordWrap(true);
    auto *name = new QLineEdit(offered.left(kMaxSubjectNameLength), &dialog);
    name->setObjectName(QStringLiteral("SubjectName"));
    name->setMaxLength(kMaxSubjectNameLength);
    name->setAccessibleName(QStringLiteral("The subject's name"));
    question->setBuddy(name);
    auto *refusal = new QLabel(&dialog);
    refusal->setObjectName(QStringLiteral("SubjectNameRefused"));
    refusal->setWordWrap(true);
    refusal->setStyleSheet(QStringLiteral("color: #a93226;"));
    // Room for two lines of why a name cannot be used, kept from the start
    // so that the dialog need not grow.
    refusal->setMinimumHeight(2 * refusal->fontMetrics().lineSpacing() + 4);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
    QPushButton *add = buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole);
    add->setDefault(true);
    layout->addWidget(question);
    layout->addWidget(name);
    layout->addWidget(refusal);
    layout->addWidget(buttons);
    // The wrapped lines decide the height: sized for them at the width
    // chosen, as the window manager would otherwise cut them.
    const int width = 420;
    dialog.setFixedSize(width, layout->totalHeightForWidth(width));

    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // A name that cannot be used is said beside the box, which keeps it.
        if (const std::optional<QString> why = WhySubjectNameRefused(name->text())) {
            refusal->setText(*why);
            refusal->setAccessibleName(*why);
            name->setFocus();
            return;
        }
        dialog.accept();
    });
    name->selectAll();
    name->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return name->text().simplified();
}

} // namespace quillmark
