// Times "Read to me": from the press to the desktop's speech service
// speaking, the first time (the voice's engine made on its thread, and
// speech-dispatcher started by it) and later, the engine warm. Speech goes
// through espeak-ng into libao's silent driver, in a scratch home of its own,
// so nothing is heard and the user's own speech settings are left alone.

#include "bench_support.h"
#include "practice/voice.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>

using namespace quillmark;

namespace {

const QString kQuestion = QStringLiteral(
    "Amara has 8 stickers. Her friend gives her 4 more. How many stickers has she now?");

void Write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        QTextStream(stderr) << "benchmark set-up failed: " << path << "\n";
        std::exit(1);
    }
}

// A home whose speech is silent, made before anything starts the service.
void SilentSpeechHome(const QString &home)
{
    Write(home + QStringLiteral("/.libao"), "default_driver=null\n");
    Write(home + QStringLiteral("/.config/speech-dispatcher/speechd.conf"),
          "AudioOutputMethod \"libao\"\n"
          "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n"
          "DefaultModule espeak-ng\n");
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
}

// Milliseconds from the press to speaking; negative when nothing was said
// within half a minute.
double PressToSpeaking(Voice *voice)
{
    QEventLoop loop;
    QObject::connect(voice, &Voice::readingChanged, &loop, [&loop](bool reading) {
        if (reading)
            loop.quit();
    });
    QObject::connect(voice, &Voice::unavailable, &loop, [&loop] { loop.exit(1); });
    QTimer::singleShot(30000, &loop, [&loop] { loop.exit(1); });
    QElapsedTimer timer;
    timer.start();
    voice->read(kQuestion);
    const bool spoke = loop.exec() == 0;
    const double elapsed = timer.nsecsElapsed() / 1e6;
    voice->stop();
    // The engine quiet again before the next press.
    QEventLoop rest;
    QTimer::singleShot(300, &rest, &QEventLoop::quit);
    rest.exec();
    return spoke ? elapsed : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir scratch;
    SilentSpeechHome(scratch.path());
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    Voice *voice = Voice::shared();
    const double first = PressToSpeaking(voice);
    if (first < 0) {
        QTextStream(stdout) << "read to me: no speech service answered\n";
        return 1;
    }
    QList<double> later;
    for (int round = 0; round < rounds; ++round)
        later << PressToSpeaking(voice);
    later.removeAll(-1);
    std::sort(later.begin(), later.end());
    QTextStream(stdout) << "read to me, first press to speaking: " << QString::number(first, 'f', 1)
                        << " ms\n"
                        << "read to me, later press to speaking: median "
                        << QString::number(bench::Median(later), 'f', 1) << " ms, slowest "
                        << QString::number(later.isEmpty() ? 0 : later.last(), 'f', 1)
                        << " ms over " << later.size() << " rounds\n";
    return 0;
}
