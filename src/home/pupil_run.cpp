#include "home/pupil_run.h"

#include "data/resources.h"
#include "home/home_window.h"
#include "home/name_dialog.h"
#include "home/pupil_picker.h"
#include "practice/page_viewer.h"
#include "practice/practice_window.h"
#include "results/pupils.h"
#include "shell/graphic_pixmaps.h"
#include "shell/pop_up_dialog.h"
#include "shell/single_copy.h"

#include <QApplication>
#include <QTimer>

namespace quillmark {

PupilRun::PupilRun(const QString &dataFolder, SingleCopy *single) : m_dataFolder(dataFolder)
{
    connect(single, &SingleCopy::calledAgain, this, &PupilRun::bringToFront);
}

PupilRun::~PupilRun() = default;

std::optional<int> PupilRun::start()
{
    // One pupil's files from before there were several pupils move into the
    // first pupil's folder here, before anything reads them.
    QString firstName = FirstPupilName();
    if (NoPupilYet(m_dataFolder)) {
        const std::optional<QString> typed = AskFirstPupilName(firstName);
        if (!typed)
            return 0;
        firstName = *typed;
    }
    QStringList notices;
    const Result<QList<Pupil>> pupils = SettlePupils(m_dataFolder, firstName, &notices);
    if (!pupils) {
        tellBeforeAnyWindow(
            QStringLiteral("Your results could not be made ready. %1").arg(pupils.error().message));
        return 1;
    }
    for (const QString &notice : std::as_const(notices))
        tellBeforeAnyWindow(notice);
    const QList<Pupil> &all = pupils.value();
    const std::optional<Pupil> pupil =
        all.size() == 1 ? std::optional<Pupil>(all.first()) : ChoosePupil(all);
    if (!pupil)
        return 0;
    if (!openHomeFor(pupil->id))
        return 1;
    return std::nullopt;
}

std::optional<QString> PupilRun::AskFirstPupilName(const QString &offered)
{
    const NameQuestion question{
        QStringLiteral("FirstPupilName"),
        QStringLiteral("Quillmark"),
        QStringLiteral("Hello! Who is going to practise? Type your name, then press Enter."),
        QStringLiteral("Your name"),
        QStringLiteral("Start"),
        kMaxPupilNameLength,
        [](const QString &name) { return WhyNameRefused(name, {}); },
        false};
    return AskName(nullptr, question, offered);
}

void PupilRun::tellBeforeAnyWindow(const QString &message)
{
    // No window's pictures are loaded yet: the dialog draws its own.
    GraphicPixmaps none{QString()};
    std::optional<bool> answer;
    AskPupil(&none, &answer, QStringLiteral("Quillmark"), message, 1, nullptr);
}

bool PupilRun::openHomeFor(const QString &id, int subject)
{
    const Result<QList<Pupil>> pupils = SettlePupils(m_dataFolder, FirstPupilName());
    if (!pupils)
        return false;
    for (const Pupil &pupil : pupils.value()) {
        if (pupil.id != id)
            continue;
        auto home = std::make_unique<HomeWindow>(PupilFolder(m_dataFolder, id));
        home->setPupil(m_dataFolder, pupil, pupils->size() > 1);
        // Changed once the click that asked for it is over.
        connect(home.get(), &HomeWindow::pupilChangeRequested, this, [this](const QString &next) {
            QTimer::singleShot(0, this, [this, next] { changeTo(next); });
        });
        // The same pupil's window afresh, with the subjects the banks now give.
        connect(home.get(), &HomeWindow::quizzesChanged, this, [this, id](int subject) {
            QTimer::singleShot(0, this, [this, id, subject] { changeTo(id, subject); });
        });
        if (!home->startUp(subject))
            return false;
        WarmUpPageViewerAfterShowing(home.get());
        home->show();
        m_home = std::move(home);
        return true;
    }
    return false;
}

void PupilRun::changeTo(const QString &id, int subject)
{
    // The next pupil's window is on show before this one closes, so the
    // program never has no window; should it not start, this one stays.
    std::unique_ptr<HomeWindow> previous = std::move(m_home);
    if (!openHomeFor(id, subject)) {
        m_home = std::move(previous);
        return;
    }
    previous->close();
}

void PupilRun::bringToFront()
{
    // While a start-up message is open, that message is what to see.
    if (QWidget *message = QApplication::activeModalWidget()) {
        message->raise();
        message->activateWindow();
        return;
    }
    if (!m_home || !m_home->isStarted())
        return;
    // The open paper is what the pupil was at: it comes back in front of the
    // home window, restored should it have been minimised.
    QList<QWidget *> windows{m_home.get()};
    if (QWidget *paper = m_home->practiceWindow())
        windows << paper;
    for (QWidget *window : windows) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
    }
    windows.last()->activateWindow();
}

} // namespace quillmark
