#include "home/pupil_picker.h"

#include "shell/widget_style.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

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

    // A class of pupils scrolls, the question staying in view.
    auto *area = new QScrollArea(&picker);
    area->setObjectName(QStringLiteral("PupilButtons"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    auto *buttons = new QWidget(area);
    buttons->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    area->setWidget(buttons);
    area->viewport()->setAutoFillBackground(false);
    layout->addWidget(area);

    std::optional<Pupil> chosen;
    for (const Pupil &pupil : pupils) {
        // Large enough for a small hand on a touch pad; the name read as it
        // is, never as a shortcut.
        QString shown = pupil.name;
        shown.replace(u'&', QStringLiteral("&&"));
        auto *button = new QPushButton(shown, buttons);
        button->setObjectName(QStringLiteral("Pupil_%1").arg(pupil.id));
        button->setAccessibleName(pupil.name);
        button->setFont(InterfaceFont(15, true));
        button->setMinimumSize(280, 56);
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, &picker, [&picker, &chosen, pupil] {
            chosen = pupil;
            picker.accept();
        });
        column->addWidget(button);
    }
    // All the buttons in view where the screen has room for them.
    const QScreen *screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const int room = screen->availableGeometry().height() - 160;
    area->setMinimumWidth(buttons->sizeHint().width() +
                          area->verticalScrollBar()->sizeHint().width());
    area->setFixedHeight(std::min(buttons->sizeHint().height(), std::max(room, 68)));
    picker.adjustSize();
    // In the middle of the screen, where the home window will open.
    picker.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picker.size(),
                                    screen->availableGeometry())
                    .topLeft());
    picker.exec();
    return chosen;
}

} // namespace quillmark
