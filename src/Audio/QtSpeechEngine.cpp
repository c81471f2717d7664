#include "QtSpeechEngine.h"

#include <QtCore/QMetaEnum>
#include <QtTextToSpeech/QTextToSpeech>
#include <QtTextToSpeech/QVoice>

namespace {

SpeechEngine::State toState(QTextToSpeech::State state)
{
    switch (state) {
    case QTextToSpeech::Ready:
        return SpeechEngine::State::Ready;
    case QTextToSpeech::Speaking:
        return SpeechEngine::State::Speaking;
    case QTextToSpeech::Paused:
        return SpeechEngine::State::Paused;
    default:
        return SpeechEngine::State::Error;
    }
}

QString reasonText(QTextToSpeech::ErrorReason reason)
{
    return QString::fromLatin1(QMetaEnum::fromType<QTextToSpeech::ErrorReason>().valueToKey(int(reason)));
}

} // namespace

QtSpeechEngine::QtSpeechEngine(const QString &engineName, QObject *parent)
    : SpeechEngine(parent)
    , _tts(engineName.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(engineName, this))
{
    connect(_tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) { emit stateChanged(toState(state)); });
    connect(_tts, &QTextToSpeech::errorOccurred, this, [this](QTextToSpeech::ErrorReason reason, const QString &message) {
        emit errorOccurred(reasonText(reason), message);
    });
    connect(_tts, &QTextToSpeech::localeChanged, this, &SpeechEngine::localeChanged);
    connect(_tts, &QTextToSpeech::volumeChanged, this, &SpeechEngine::volumeChanged);
}

QString QtSpeechEngine::name() const
{
    return _tts->engine();
}

SpeechEngine::State QtSpeechEngine::state() const
{
    return toState(_tts->state());
}

QString QtSpeechEngine::errorReason() const
{
    return reasonText(_tts->errorReason());
}

QString QtSpeechEngine::errorString() const
{
    return _tts->errorString();
}

QList<QLocale> QtSpeechEngine::availableLocales() const
{
    return _tts->availableLocales();
}

QLocale QtSpeechEngine::locale() const
{
    return _tts->locale();
}

void QtSpeechEngine::setLocale(const QLocale &locale)
{
    _tts->setLocale(locale);
}

QStringList QtSpeechEngine::availableVoices() const
{
    QStringList names;
    for (const QVoice &voice : _tts->availableVoices()) {
        names.append(voice.name());
    }
    return names;
}

void QtSpeechEngine::setVoice(const QString &name)
{
    for (const QVoice &voice : _tts->availableVoices()) {
        if (voice.name() == name) {
            _tts->setVoice(voice);
            return;
        }
    }
}

void QtSpeechEngine::setVolume(double volume)
{
    _tts->setVolume(volume);
}

void QtSpeechEngine::say(const QString &text)
{
    _tts->say(text);
}

void QtSpeechEngine::stop()
{
    _tts->stop(QTextToSpeech::BoundaryHint::Immediate);
}

#include "moc_QtSpeechEngine.cpp"
