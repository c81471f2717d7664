#pragma once

#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include "SpeechEngine.h"

#include <chrono>
#include <functional>
#include <memory>

class Fact;

struct AudioOutputTimings
{
    // After init, how long the engine may take to become ready before a warning.
    std::chrono::milliseconds readyWarning{10000};
    // While a text is out, how often to look whether an engine that sent no state
    // change is ready again.
    std::chrono::milliseconds idleCheck{1000};
};

// The application's one speech announcer: rewrites short texts for speech and speaks
// them one after another through the text-to-speech engine, honouring the volume and
// mute settings.
class AudioOutput : public QObject
{
    Q_OBJECT

    friend class AudioOutputTest;

public:
    using Timings = AudioOutputTimings;

    // More texts than this waiting: the current speech and the queue are dropped.
    static constexpr qsizetype kMaxPending = 20;

    // Null once the application object is gone.
    static AudioOutput *instance();

    // Whether a sound server may be reached: PULSE_SERVER names one, or a PulseAudio
    // (or PipeWire's PulseAudio) socket is in the runtime folder or the system one.
    static bool soundServerPresent(const QString &pulseServer, const QString &runtimeDir, const QString &userRunDir);

    // An announcer speaking through the given engine; unitTestMode keeps the start-up
    // warnings quiet.
    AudioOutput(std::unique_ptr<SpeechEngine> engine, bool unitTestMode, Timings timings = {},
                QObject *parent = nullptr);
    ~AudioOutput() override;

    // Binds the volume (percent) and mute settings and starts speaking once the engine
    // is ready; called once at start-up.
    void init(Fact *volumeFact, Fact *mutedFact);

    Q_INVOKABLE void testAudioOutput();

    void say(const QString &text);

    // The application's language changed: choose a matching voice.
    void setLanguage(const QLocale &locale);

    bool initialized() const { return _initialized; }
    // Texts waiting behind the one being spoken.
    qsizetype pendingCount() const { return _queue.size(); }

signals:
    // Every text handed to say, before any check; what the application asked to be spoken.
    void sayRequested(const QString &text);

private:
    void _finishInit();
    void _configureLocaleAndVoice();
    void _applyVolume();
    double _volumePercent() const;
    bool _muted() const;
    void _enqueue(const QString &text);
    void _speakNext();
    void _stopAndClear();
    void _onStateChanged(SpeechEngine::State state);
    void _inEngineThread(std::function<void()> call);

    static QString _prepareSpeechText(const QString &text);

    SpeechEngine *_engine = nullptr;
    const bool _unitTestMode;
    const Timings _timings;
    QStringList _queue;
    // A text has been handed to the engine and the engine has not been ready since.
    bool _speaking = false;
    qint64 _enqueuedCount = 0;
    bool _initialized = false;
    bool _canSpeak = false;
    QPointer<Fact> _volumeFact;
    QPointer<Fact> _mutedFact;
    double _lastVolume = -1.0;
    QLocale _language;
    QTimer _idleCheck;
};
