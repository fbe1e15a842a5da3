#pragma once

// The program's run for the pupils of one data folder: the home window of the
// pupil practising, chosen at the start when there are several, and another
// pupil's home window when the pupil changes on the Help tab.

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace quillmark {

class HomeWindow;
class SingleCopy;

class PupilRun : public QObject
{
    Q_OBJECT

public:
    // `single` is the running copy's hold on the data folder: a second start
    // brings the home window on show to the front.
    PupilRun(const QString &dataFolder, SingleCopy *single);
    ~PupilRun() override;

    // Opens the home window of the only pupil, or of the one chosen. The
    // program's exit code when it is to end now (a failure told, or no pupil
    // chosen), else nullopt.
    std::optional<int> start();

private:
    static void tellBeforeAnyWindow(const QString &message);
    // The first pupil's name, asked at the very first start; nullopt when
    // the dialog is closed, which ends the program.
    static std::optional<QString> AskFirstPupilName(const QString &offered);
    // False, after the pupil was told why, when the window cannot start.
    // The window opens on `subject` when it is there, else on the first.
    bool openHomeFor(const QString &id, int subject = 0);
    void changeTo(const QString &id, int subject = 0);
    void bringToFront();

    QString m_dataFolder;
    std::unique_ptr<HomeWindow> m_home;
};

} // namespace quillmark
