#pragma once

// How "Read to me" reads for one pupil: the voice and the speed chosen on
// the Setup panel, kept in the pupil's folder ("reading.ini"). A pupil who
// has chosen nothing hears the computer's own voice, a little slower than a
// grown-up reads.

#include "data/data_error.h"

#include <QString>
#include <QStringList>

namespace quillmark {

enum class ReadingSpeed { Slow, ALittleSlow, GrownUp };

struct ReadingChoice {
    QString voice; // a voice's name; empty: the computer's own
    ReadingSpeed speed = ReadingSpeed::ALittleSlow;

    bool operator==(const ReadingChoice &) const = default;
};

// The speeds in the order the panel offers them, in words.
const QStringList &ReadingSpeedNames();

// The engine's rate for a speed: -1 the slowest, 0 its own.
double SpeechRate(ReadingSpeed speed);

// The pupil's choice; what is missing or cannot be read is the default.
ReadingChoice ReadReadingChoice(const QString &pupilFolder);
Status SaveReadingChoice(const QString &pupilFolder, const ReadingChoice &choice);

} // namespace quillmark
