/*
 * Keeps one pupil's reading voice and speed in an INI file in their folder. It also turns a speed
 * into the word stored on disk and into a speech-engine rate. ReadReadingChoice starts from
 * ReadingChoice's defaults and replaces only what it recognises. SaveReadingChoice writes both
 * keys and syncs, so a failed write is reported. Both go through SpeedWord, so a speed saved and
 * read back comes back the same.
 */
#include "results/reading_choice.h"

#include <QDir>
#include <QSettings>

namespace quillmark {

namespace {

const QString kFile = QStringLiteral("reading.ini");
const QString kVoiceKey = QStringLiteral("reading/voice");
const QString kSpeedKey = QStringLiteral("reading/speed");

// ALittleSlow breaks out to the word after the switch, as would any value outside the enum.
QString SpeedWord(ReadingSpeed speed)
{
    switch (speed) {
    case ReadingSpeed::Slow:
        return QStringLiteral("slow");
    case ReadingSpeed::GrownUp:
        return QStringLiteral("grown-up");
    case ReadingSpeed::ALittleSlow:
        break;
    }
    return QStringLiteral("a-little-slow");
}

} // namespace

const QStringList &ReadingSpeedNames()
{
    static const QStringList names{QStringLiteral("Slow"), QStringLiteral("A little slow"),
                                   QStringLiteral("As a grown-up reads")};
    return names;
}

// The default, ALittleSlow, gets -0.25, halfway between Slow's -0.5 and the engine's own rate of
// 0.
double SpeechRate(ReadingSpeed speed)
{
    switch (speed) {
    case ReadingSpeed::Slow:
        return -0.5;
    case ReadingSpeed::GrownUp:
        return 0;
    case ReadingSpeed::ALittleSlow:
        break;
    }
    return -0.25;
}

ReadingChoice ReadReadingChoice(const QString &pupilFolder)
{
    const QSettings settings(QDir(pupilFolder).filePath(kFile), QSettings::IniFormat);
    ReadingChoice choice;
    choice.voice = settings.value(kVoiceKey).toString();
    const QString speed = settings.value(kSpeedKey).toString();
    // Only Slow and GrownUp are matched. "a-little-slow", a missing key or an unknown word leaves
    // the default ALittleSlow.
    for (ReadingSpeed each : {ReadingSpeed::Slow, ReadingSpeed::GrownUp}) {
        if (speed == SpeedWord(each))
            choice.speed = each;
    }
    return choice;
}

Status SaveReadingChoice(const QString &pupilFolder, const ReadingChoice &choice)
{
    const QString path = QDir(pupilFolder).filePath(kFile);
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(kVoiceKey, choice.voice);
    settings.setValue(kSpeedKey, SpeedWord(choice.speed));
    // Flushing here makes status() report this write's outcome now rather than at some later
    // flush.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return DataError::fileNotWritten(path, QStringLiteral("the file could not be written"));
    return Success();
}

} // namespace quillmark
