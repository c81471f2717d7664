#pragma once

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

// What the announcer needs of a text-to-speech engine. The platform engine sits behind
// it, and tests drive a fake one whose state they set.
class SpeechEngine : public QObject
{
    Q_OBJECT

public:
    enum class State { Ready, Speaking, Paused, Error };
    Q_ENUM(State)

    using QObject::QObject;
    ~SpeechEngine() override = default;

    virtual QString name() const = 0;
    virtual State state() const = 0;
    // Why the engine is in Error, and the engine's own text for it; empty otherwise.
    virtual QString errorReason() const = 0;
    virtual QString errorString() const = 0;

    virtual QList<QLocale> availableLocales() const = 0;
    virtual QLocale locale() const = 0;
    virtual void setLocale(const QLocale &locale) = 0;
    // Voice names for the current locale.
    virtual QStringList availableVoices() const = 0;
    virtual void setVoice(const QString &name) = 0;

    // 0.0 to 1.0.
    virtual void setVolume(double volume) = 0;
    // Starts speaking at once, interrupting what is being spoken.
    virtual void say(const QString &text) = 0;
    virtual void stop() = 0;

signals:
    void stateChanged(SpeechEngine::State state);
    void errorOccurred(const QString &reason, const QString &message);
    void localeChanged(const QLocale &locale);
    void volumeChanged(double volume);
};
