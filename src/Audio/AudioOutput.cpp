#include "AudioOutput.h"

#include "Fact.h"
#include "QtSpeechEngine.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <algorithm>
#include <unistd.h>
#include <cmath>

ZVR_LOGGING_CATEGORY(AudioOutputLog, "Utilities.AudioOutput")

namespace {

AudioOutput *s_audioOutput = nullptr;

// Tests run on a plain Qt application; only the program's own application object
// speaks through the platform engine.
bool unitTestMode()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || !app->inherits("ZVRApplication");
}

// An engine that speaks nowhere and says why: unit tests (none at all, so no test starts the
// platform's speech or asks for a plug-in by a name it does not know), and a machine without
// a sound server, where every attempt to speak would fail inside Qt with a warning of its own.
class SilentEngine final : public SpeechEngine
{
public:
    SilentEngine(const QString &reason, const QString &why)
        : _reason(reason)
        , _why(why)
    {
    }
    QString name() const override { return QStringLiteral("none"); }
    State state() const override { return State::Error; }
    QString errorReason() const override { return _reason; }
    QString errorString() const override { return _why; }
    QList<QLocale> availableLocales() const override { return {}; }
    QLocale locale() const override { return QLocale(); }
    void setLocale(const QLocale &) override {}
    QStringList availableVoices() const override { return {}; }
    void setVoice(const QString &) override {}
    void setVolume(double) override {}
    void say(const QString &) override {}
    void stop() override {}

private:
    const QString _reason;
    const QString _why;
};

bool fuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

} // namespace

AudioOutput *AudioOutput::instance()
{
    if (!s_audioOutput && QCoreApplication::instance()) {
        const bool testMode = unitTestMode();
        std::unique_ptr<SpeechEngine> engine;
        if (testMode) {
            engine = std::make_unique<SilentEngine>(QStringLiteral("Initialization"),
                                                    QStringLiteral("No speech engine while unit tests run"));
        } else if (!soundServerPresent(qEnvironmentVariable("PULSE_SERVER"), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                       QStringLiteral("/run/user/%1").arg(getuid()))) {
            engine = std::make_unique<SilentEngine>(
                QStringLiteral("Playback"),
                QStringLiteral("no sound server is running (no PulseAudio or PipeWire socket): spoken messages are off"));
        } else {
            engine = std::make_unique<QtSpeechEngine>(QString());
        }
        s_audioOutput = new AudioOutput(std::move(engine), testMode);
        qAddPostRoutine([] {
            delete s_audioOutput;
            s_audioOutput = nullptr;
        });
    }
    return s_audioOutput;
}

bool AudioOutput::soundServerPresent(const QString &pulseServer, const QString &runtimeDir, const QString &userRunDir)
{
    // A named server may be on another machine: only the connection can tell.
    if (!pulseServer.trimmed().isEmpty()) {
        return true;
    }
    QStringList sockets;
    for (const QString &dir : {runtimeDir, userRunDir}) {
        if (!dir.isEmpty()) {
            sockets.append(dir + QStringLiteral("/pulse/native"));
        }
    }
    sockets.append(QStringLiteral("/run/pulse/native"));
    sockets.append(QStringLiteral("/var/run/pulse/native"));
    return std::any_of(sockets.cbegin(), sockets.cend(), [](const QString &path) { return QFileInfo::exists(path); });
}

AudioOutput::AudioOutput(std::unique_ptr<SpeechEngine> engine, bool unitTestMode, Timings timings, QObject *parent)
    : QObject(parent)
    , _engine(engine.release())
    , _unitTestMode(unitTestMode)
    , _timings(timings)
    , _language(QLocale())
{
    _engine->setParent(this);
    // Connected once here, so a repeated init before the engine is ready adds nothing.
    connect(_engine, &SpeechEngine::stateChanged, this, &AudioOutput::_onStateChanged);
    connect(_engine, &SpeechEngine::errorOccurred, this, [this](const QString &reason, const QString &message) {
        qCWarning(AudioOutputLog) << "TTS error occurred. Reason:" << reason << ", Message:" << message;
        _queue.clear();
        _speaking = false;
        _idleCheck.stop();
    });
    _idleCheck.setInterval(_timings.idleCheck);
    connect(&_idleCheck, &QTimer::timeout, this, [this] {
        if (_engine->state() == SpeechEngine::State::Ready) {
            _onStateChanged(SpeechEngine::State::Ready);
        }
    });
}

AudioOutput::~AudioOutput() = default;

void AudioOutput::init(Fact *volumeFact, Fact *mutedFact)
{
    qCDebug(AudioOutputLog) << "init";
    if (_initialized) {
        return;
    }
    Q_ASSERT(volumeFact && mutedFact);
    _volumeFact = volumeFact;
    _mutedFact = mutedFact;

    if (_engine->state() == SpeechEngine::State::Ready) {
        _finishInit();
        return;
    }

    qCDebug(AudioOutputLog) << "QTextToSpeech engine not ready; deferring init. State:" << _engine->state();
    if (!_unitTestMode) {
        QTimer::singleShot(_timings.readyWarning, this, [this] {
            if (!_initialized) {
                qCWarning(AudioOutputLog) << "No usable QTextToSpeech engine available. Engine:" << _engine->name()
                                          << "State:" << _engine->state() << "Reason:" << _engine->errorReason()
                                          << _engine->errorString();
            }
        });
    }
}

void AudioOutput::_finishInit()
{
    _configureLocaleAndVoice();

    connect(_volumeFact, &Fact::valueChanged, this, &AudioOutput::_applyVolume);
    connect(_mutedFact, &Fact::valueChanged, this, &AudioOutput::_applyVolume);

    if (AudioOutputLog().isDebugEnabled()) {
        connect(_engine, &SpeechEngine::localeChanged, this,
                [](const QLocale &locale) { qCDebug(AudioOutputLog) << "TTS Locale change to:" << locale; });
        connect(_engine, &SpeechEngine::volumeChanged, this,
                [](double volume) { qCDebug(AudioOutputLog) << "TTS Volume changed to:" << volume; });
    }

    _initialized = true;
    _applyVolume();
    qCDebug(AudioOutputLog) << "AudioOutput initialized with volume:" << _volumePercent() << "%";
}

void AudioOutput::setLanguage(const QLocale &locale)
{
    _language = locale;
    if (_initialized) {
        _configureLocaleAndVoice();
    }
}

void AudioOutput::_configureLocaleAndVoice()
{
    if (_engine->state() != SpeechEngine::State::Ready) {
        return;
    }

    const QList<QLocale> available = _engine->availableLocales();
    QLocale chosen(QLocale::English, QLocale::UnitedStates);
    if (available.contains(_language)) {
        chosen = _language;
    } else {
        const auto sameLanguage = std::find_if(available.cbegin(), available.cend(), [this](const QLocale &locale) {
            return locale.language() == _language.language();
        });
        if (sameLanguage != available.cend()) {
            chosen = *sameLanguage;
        }
    }
    if (available.contains(chosen)) {
        _engine->setLocale(chosen);
    }

    const QStringList voices = _engine->availableVoices();
    if (!voices.isEmpty()) {
        _engine->setVoice(voices.constFirst());
    }

    _canSpeak = _engine->state() != SpeechEngine::State::Error;
}

double AudioOutput::_volumePercent() const
{
    if (!_volumeFact) {
        return 0.0;
    }
    const double volume = _volumeFact->rawValue().toDouble();
    // NaN from a damaged settings file counts as silent.
    return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 100.0);
}

bool AudioOutput::_muted() const
{
    return _mutedFact && _mutedFact->rawValue().toBool();
}

void AudioOutput::_applyVolume()
{
    const double volume = _muted() ? 0.0 : _volumePercent();
    if (fuzzyEqual(volume + 1.0, _lastVolume + 1.0)) {
        return;
    }
    _lastVolume = volume;
    _inEngineThread([this, volume] {
        if (volume == 0.0) {
            _stopAndClear();
        }
        _engine->setVolume(volume / 100.0);
    });
    qCDebug(AudioOutputLog) << "AudioOutput volume set to:" << volume << "%";
}

void AudioOutput::say(const QString &text)
{
    emit sayRequested(text);

    if (!_initialized) {
        // After init the engine is only not ready (yet): init's warning has said so once.
        if (!_unitTestMode && !_volumeFact) {
            qCWarning(AudioOutputLog) << "AudioOutput not initialized. Call init() before using say().";
        }
        return;
    }
    if (_volumePercent() <= 0.0 || _muted()) {
        return;
    }
    if (!_canSpeak) {
        qCWarning(AudioOutputLog) << "Speech Not Supported:" << text;
        return;
    }

    const QString spoken = _prepareSpeechText(text);
    if (spoken.isEmpty()) {
        return;
    }
    qCDebug(AudioOutputLog) << "Speaking:" << spoken;
    _inEngineThread([this, spoken] { _enqueue(spoken); });
}

void AudioOutput::_enqueue(const QString &text)
{
    if (_queue.size() >= kMaxPending) {
        _stopAndClear();
        qCWarning(AudioOutputLog) << "Text queue exceeded maximum size. Stopped current speech.";
    }
    if (_engine->state() == SpeechEngine::State::Error) {
        qCWarning(AudioOutputLog) << "Failed to enqueue speech. State:" << _engine->state()
                                  << "Reason:" << _engine->errorReason();
        return;
    }
    _queue.append(text);
    qCDebug(AudioOutputLog) << "Enqueued text with index:" << _enqueuedCount++ << ", Queue Size:" << _queue.size();
    _speakNext();
}

// The engine speaks one text at a time; the next one goes out when it is ready again,
// so texts queue up behind each other instead of interrupting.
void AudioOutput::_speakNext()
{
    if (_speaking || _queue.isEmpty() || _engine->state() != SpeechEngine::State::Ready) {
        return;
    }
    _speaking = true;
    _idleCheck.start();
    _engine->say(_queue.takeFirst());
}

// Stopping makes the engine ready again; until it says so, nothing new goes out.
void AudioOutput::_stopAndClear()
{
    _queue.clear();
    if (_speaking || _engine->state() != SpeechEngine::State::Ready) {
        _speaking = true;
        _idleCheck.start();
    }
    _engine->stop();
}

void AudioOutput::_onStateChanged(SpeechEngine::State state)
{
    if (state == SpeechEngine::State::Ready) {
        _speaking = false;
        _idleCheck.stop();
        if (!_initialized && _volumeFact && _mutedFact) {
            _finishInit();
        }
        _speakNext();
    } else if (state == SpeechEngine::State::Error) {
        _speaking = false;
        _idleCheck.stop();
    }
    qCDebug(AudioOutputLog) << "TTS State changed to:" << state;
}

void AudioOutput::_inEngineThread(std::function<void()> call)
{
    if (QThread::currentThread() == _engine->thread()) {
        call();
    } else {
        QMetaObject::invokeMethod(_engine, std::move(call), Qt::QueuedConnection);
    }
}

void AudioOutput::testAudioOutput()
{
    if (!_initialized) {
        qCWarning(AudioOutputLog) << "AudioOutput not initialized. Call init() before using testAudioOutput().";
        return;
    }
    _inEngineThread([this] { _stopAndClear(); });
    say(tr("Audio test. Volume is %1 percent").arg(QString::number(_volumePercent(), 'f', 1)));
}

QString AudioOutput::_prepareSpeechText(const QString &text)
{
    // Built at each call so the phrases follow the current language.
    const QHash<QString, QString> words = {
        { QStringLiteral("ERR"), tr("error") },
        { QStringLiteral("POSCTL"), tr("Position Control") },
        { QStringLiteral("ALTCTL"), tr("Altitude Control") },
        { QStringLiteral("AUTO_RTL"), tr("auto return to launch") },
        { QStringLiteral("RTL"), tr("return To launch") },
        { QStringLiteral("ACCEL"), tr("accelerometer") },
        { QStringLiteral("RC_MAP_MODE_SW"), tr("RC mode switch") },
        { QStringLiteral("REJ"), tr("rejected") },
        { QStringLiteral("WP"), tr("waypoint") },
        { QStringLiteral("CMD"), tr("command") },
        { QStringLiteral("COMPID"), tr("component eye dee") },
        { QStringLiteral("PARAMS"), tr("parameters") },
        { QStringLiteral("ID"), tr("I.D.") },
        { QStringLiteral("ADSB"), tr("A.D.S.B.") },
        { QStringLiteral("EKF"), tr("E.K.F.") },
        { QStringLiteral("PREARM"), tr("pre arm") },
        { QStringLiteral("PITOT"), tr("pee toe") },
        { QStringLiteral("SERVOX_FUNCTION"), tr("Servo X Function") },
    };

    QStringList parts = text.split(QLatin1Char(' '));
    for (QString &part : parts) {
        const auto found = words.constFind(part.toUpper());
        if (found != words.constEnd()) {
            part = found.value();
        }
    }
    QString result = parts.join(QLatin1Char(' '));

    static const QRegularExpression negative(QStringLiteral("-\\s*(?=\\d)"));
    result.replace(negative, tr("negative "));

    // Each search goes on after the last replacement, so a translated phrase that itself
    // matches cannot loop forever.
    static const QRegularExpression decimal(QStringLiteral("([0-9]+)(\\.)([0-9]+)"));
    const QString point = tr(" point ");
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch match = decimal.match(result, from);
        if (!match.hasMatch()) {
            break;
        }
        result.replace(match.capturedStart(2), match.capturedLength(2), point);
        from = match.capturedStart(2) + point.size();
    }

    static const QRegularExpression metres(QStringLiteral("[0-9]*\\.?[0-9]\\s?(m)([^A-Za-z]|$)"));
    const QString meters = tr(" meters");
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch match = metres.match(result, from);
        if (!match.hasMatch()) {
            break;
        }
        result.replace(match.capturedStart(1), match.capturedLength(1), meters);
        from = match.capturedStart(1) + meters.size();
    }

    static const QRegularExpression milliseconds(QStringLiteral("((?<number>[0-9]+)ms)"));
    const QRegularExpressionMatch match = milliseconds.match(result);
    if (match.hasMatch()) {
        bool ok = false;
        int ms = match.captured(QStringLiteral("number")).toInt(&ok);
        if (!ok) {
            ms = 0;
        }
        if (ms >= 1000) {
            const auto secondsPhrase = [](int seconds) {
                return seconds == 1 ? tr("1 second") : tr("%n seconds", "spoken duration", seconds);
            };
            QString duration;
            if (ms < 60000) {
                const int seconds = ms / 1000;
                const int rest = ms - 1000 * seconds;
                duration = secondsPhrase(seconds);
                if (rest != 0) {
                    const QString msPhrase = rest == 1 ? tr("1 millisecond") : tr("%n milliseconds", "spoken duration", rest);
                    duration = tr("%1 and %2").arg(duration, msPhrase);
                }
            } else {
                const int minutes = ms / 60000;
                const int rest = ms % 60000;
                duration = minutes == 1 ? tr("1 minute") : tr("%n minutes", "spoken duration", minutes);
                if (rest >= 1000) {
                    duration = tr("%1 and %2").arg(duration, secondsPhrase(rest / 1000));
                }
            }
            result.replace(match.captured(0), duration);
        }
    }
    return result;
}

#include "moc_AudioOutput.cpp"
