#pragma once

// The program's voice: reads text aloud through the desktop's own speech
// service (Qt's text to speech, with speech-dispatcher and espeak-ng on
// Debian), offline, at a pace for young readers. The engine is made on
// first use, on a thread of its own: connecting to the speech service can
// take a while, and the window must not wait for it.

#include <QObject>
#include <QString>

#include <functional>

class QThread;

namespace quillmark {

class VoiceEngine;

class Voice : public QObject
{
    Q_OBJECT

public:
    // The run's one voice, made when first asked for.
    static Voice *shared();

    // Reads the text, stopping whatever was being read.
    void read(const QString &text);
    void stop();
    bool reading() const { return m_reading; }

    // How it reads from now on: a voice by name (empty: the engine's own for
    // the bank's language) and a rate from -1 (slowest) to 0 (the engine's).
    void setVoice(const QString &name, double rate);
    // Asks the engine for the voices it has; they come with voicesListed.
    void listVoices();

    // For tests: what would be read goes to `listener` instead of a speech
    // engine, and no engine is made. An empty listener undoes it.
    static void listenInstead(std::function<void(const QString &)> listener);

signals:
    void readingChanged(bool reading);
    void voicesListed(const QStringList &names);
    // No speech service answers: why, in words for the family. Once a run:
    // the button stays, and says no more of it.
    void unavailable(const QString &why);

private:
    Voice();
    ~Voice() override;
    void startEngine();
    void setReading(bool reading);

    QThread *m_thread = nullptr;
    VoiceEngine *m_engine = nullptr;
    bool m_reading = false;
    bool m_toldUnavailable = false;
};

// What the family is told once when there is no speech service.
QString VoiceMissingMessage();

} // namespace quillmark
