#include "AudioOutput.h"

#include "Fact.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(AudioOutputLog, "Audio.AudioOutput")

namespace {
AudioOutput *s_instance = nullptr;
}

AudioOutput *AudioOutput::instance()
{
    if (!s_instance) {
        s_instance = new AudioOutput();
        qAddPostRoutine([] {
            delete s_instance;
            s_instance = nullptr;
        });
    }
    return s_instance;
}

AudioOutput::AudioOutput(QObject *parent)
    : QObject(parent)
{
}

void AudioOutput::init(Fact *volumeFact, Fact *mutedFact)
{
    qCDebug(AudioOutputLog) << "init";
    _volumeFact = volumeFact;
    _mutedFact = mutedFact;
}

void AudioOutput::testAudioOutput()
{
    qCDebug(AudioOutputLog) << "testAudioOutput: no speech output yet";
}

void AudioOutput::say(const QString &text)
{
    qCDebug(AudioOutputLog) << "say:" << text;
    emit sayRequested(text);
}
