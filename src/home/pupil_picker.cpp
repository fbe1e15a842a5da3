#include "home/pupil_picker.h"

#include "shell/widget_style.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace quillmark {

std::optional<Pupil> ChoosePupil(const QList<Pupil> &pupils, QWidget *over)
{
    QDialog picker(over);
    picker.setObjectName(QStringLiteral("PupilPicker"));
    const QString question = QStringLiteral("Who is practising today?");
    picker.setWindowTitle(QStringLiteral("Quillmark"));
    picker.setAccessibleName(question);
    UseProgramPalette(&picker);
    auto *layout = new QVBoxLayout(&picker);
    layout->setContentsMargins(28, 24, 28, 28);
    layout->setSpacing(12);
    auto *heading = new QLabel(question, &picker);
    heading->setFont(InterfaceFont(16, true));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);
    layout->addSpacing(6);

    std::optional<Pupil> chosen;
    for (const Pupil &pupil : pupils) {
        // Large enough for a small hand on a touch pad; the name read as it
        // is, never as a shortcut.
        QString shown = pupil.name;
        shown.replace(u'&', QStringLiteral("&&"));
        auto *button = new QPushButton(shown, &picker);
        button->setObjectName(QStringLiteral("Pupil_%1").arg(pupil.id));
        button->setAccessibleName(pupil.name);
        button->setFont(InterfaceFont(15, true));
        button->setMinimumSize(280, 56);
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, &picker, [&picker, &chosen, pupil] {
            chosen = pupil;
            picker.accept();
        });
        layout->addWidget(button);
    }
    picker.adjustSize();
    // In the middle of the screen, where the home window will open.
    const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
    picker.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picker.size(),
                                    screen->availableGeometry())
                    .topLeft());
    picker.exec();
    return chosen;
}

} // namespace quillmark
