#pragma once

#include "SpeechEngine.h"

class QTextToSpeech;

// The platform's text-to-speech engine (Qt TextToSpeech).
class QtSpeechEngine : public SpeechEngine
{
    Q_OBJECT

public:
    // An empty name takes the platform's default engine.
    explicit QtSpeechEngine(const QString &engineName, QObject *parent = nullptr);

    QString name() const override;
    State state() const override;
    QString errorReason() const override;
    QString errorString() const override;
    QList<QLocale> availableLocales() const override;
    QLocale locale() const override;
    void setLocale(const QLocale &locale) override;
    QStringList availableVoices() const override;
    void setVoice(const QString &name) override;
    void setVolume(double volume) override;
    void say(const QString &text) override;
    void stop() override;

private:
    QTextToSpeech *_tts = nullptr;
};
