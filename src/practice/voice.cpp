/*
 * Reads text aloud through a singleton Voice on the window's thread and a VoiceEngine that it
 * moves to a thread of its own. Voice's public calls start that thread on first use and then hand
 * each request to the engine as a queued call. The engine makes its QTextToSpeech only when a
 * request first needs it. Results return as signals: speaking drives readingChanged, listed
 * becomes voicesListed, and missing becomes unavailable the first time only. Once a test listener
 * is set, it takes the place of the engine in every call.
 */
#include "practice/voice.h"

#include "results/reading_choice.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

namespace quillmark {

namespace {

// One listener shared by every Voice call; while it is empty, requests go to the real engine.
std::function<void(const QString &)> &Listener()
{
    static std::function<void(const QString &)> listener;
    return listener;
}

} // namespace

QString VoiceMissingMessage()
{
    return QStringLiteral("Reading aloud needs the computer's speech service, and none is "
                          "answering. A grown-up can install it (on Debian and Ubuntu, the "
                          "packages speech-dispatcher, espeak-ng and qt6-speech-speechd-plugin), "
                          "then start the program again.");
}

// Lives on the voice's thread: every call reaches it queued.
class VoiceEngine : public QObject
{
    Q_OBJECT

public:
    void say(const QString &text)
    {
        if (!ready())
            return;
        // Stopping first makes the new text replace whatever is still being spoken rather than
        // queue behind it.
        m_speech->stop();
        m_speech->say(text);
    }
    void quiet()
    {
        if (m_speech)
            m_speech->stop();
    }
    void choose(const QString &voice, double rate)
    {
        // The choice is stored even before any speech object exists, so ready() can apply it when
        // it makes one.
        m_voiceName = voice;
        m_rate = rate;
        if (m_speech && m_speech->state() != QTextToSpeech::Error)
            applyChoice();
    }
    void list()
    {
        QStringList names;
        if (ready()) {
            for (const QVoice &voice : m_speech->availableVoices())
                names << voice.name();
        }
        // Emitted even when no engine answers, with an empty list, so a caller waiting for
        // voicesListed always gets a reply.
        emit listed(names);
    }

signals:
    void speaking(bool speaking);
    void missing(const QString &why);
    void listed(const QStringList &names);

private:
    bool ready()
    {
        if (m_speech)
            return m_speech->state() != QTextToSpeech::Error;
        // With no engine installed m_speech stays null, so every later request comes back here and
        // emits missing again; Voice passes only the first one on to the window.
        if (QTextToSpeech::availableEngines().isEmpty()) {
            emit missing(VoiceMissingMessage());
            return false;
        }
        // Parented to the engine, so it lives on the voice's thread and is deleted along with the
        // engine.
        m_speech = new QTextToSpeech(this);
        if (m_speech->state() == QTextToSpeech::Error) {
            emit missing(VoiceMissingMessage());
            return false;
        }
        chooseBritishVoice();
        applyChoice();
        // Connected only after the locale, rate and voice are set, so that setup emits no reading
        // state.
        connect(m_speech, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
            emit speaking(state == QTextToSpeech::Speaking);
            if (state == QTextToSpeech::Error)
                emit missing(VoiceMissingMessage());
        });
        return true;
    }
    // The product's pages are in British English: a British voice where one
    // is installed, else any English one, else the engine's own.
    void chooseBritishVoice()
    {
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        if (m_speech->availableLocales().contains(british)) {
            m_speech->setLocale(british);
            return;
        }
        for (const QLocale &locale : m_speech->availableLocales()) {
            if (locale.language() == QLocale::English) {
                m_speech->setLocale(locale);
                return;
            }
        }
    }

    void applyChoice()
    {
        // The rate is applied every time. An empty name falls back to the locale choice, and a
        // name that matches no installed voice leaves the voice that locale gave.
        m_speech->setRate(m_rate);
        if (m_voiceName.isEmpty())
            chooseBritishVoice();
        for (const QVoice &voice : m_speech->availableVoices()) {
            if (voice.name() == m_voiceName) {
                m_speech->setVoice(voice);
                return;
            }
        }
    }

    QTextToSpeech *m_speech = nullptr;
    QString m_voiceName;
    double m_rate = SpeechRate(ReadingSpeed::ALittleSlow);
};

Voice *Voice::shared()
{
    // A function-local static runs this lambda only once, even if two threads ask at the same
    // moment.
    static Voice *voice = [] {
        auto *made = new Voice;
        // Gone with the application, its thread ended first.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, made, [made] { delete made; });
        return made;
    }();
    return voice;
}

Voice::Voice() : QObject(nullptr)
{
}

Voice::~Voice()
{
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

void Voice::listenInstead(std::function<void(const QString &)> listener)
{
    Listener() = std::move(listener);
}

void Voice::startEngine()
{
    // Only one engine thread is ever made; later calls reuse it.
    if (m_thread)
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("voice"));
    // Made without a parent, because only an object with no parent can be moved to another thread.
    m_engine = new VoiceEngine;
    m_engine->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_engine, &QObject::deleteLater);
    connect(m_engine, &VoiceEngine::speaking, this, &Voice::setReading);
    connect(m_engine, &VoiceEngine::listed, this, &Voice::voicesListed);
    // Runs on Voice's own thread. m_toldUnavailable limits unavailable to one emission per run,
    // however many times the engine reports that speech is missing.
    connect(m_engine, &VoiceEngine::missing, this, [this](const QString &why) {
        setReading(false);
        if (!m_toldUnavailable)
            emit unavailable(why);
        m_toldUnavailable = true;
    });
    m_thread->start();
}

void Voice::read(const QString &text)
{
    if (Listener()) {
        // In tests, reading is on for any non-empty text and stays on until stop or a later empty
        // text.
        Listener()(text);
        setReading(!text.isEmpty());
        return;
    }
    startEngine();
    // The engine lives on another thread, so this call is queued and runs there later; read
    // returns at once.
    QMetaObject::invokeMethod(m_engine, [engine = m_engine, text] { engine->say(text); });
}

void Voice::setVoice(const QString &name, double rate)
{
    if (Listener())
        return;
    startEngine();
    QMetaObject::invokeMethod(m_engine,
                              [engine = m_engine, name, rate] { engine->choose(name, rate); });
}

void Voice::listVoices()
{
    if (Listener()) {
        // An empty list answers callers without making an engine.
        emit voicesListed({});
        return;
    }
    startEngine();
    QMetaObject::invokeMethod(m_engine, [engine = m_engine] { engine->list(); });
}

void Voice::stop()
{
    if (Listener()) {
        setReading(false);
        return;
    }
    // If the engine was never started there is nothing to quiet.
    if (m_engine)
        QMetaObject::invokeMethod(m_engine, [engine = m_engine] { engine->quiet(); });
    // Reading is turned off at once rather than when the engine reports its stop, so the button
    // changes state immediately.
    setReading(false);
}

void Voice::setReading(bool reading)
{
    // Only a real change emits readingChanged, so repeated stop calls stay silent.
    if (reading == m_reading)
        return;
    m_reading = reading;
    emit readingChanged(reading);
}

} // namespace quillmark

#include "voice.moc"
