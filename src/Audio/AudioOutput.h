#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class Fact;

// Spoken announcements. Speech output arrives with the fly-view subsystem; until
// then the output keeps its volume and mute settings and says nothing.
class AudioOutput : public QObject
{
    Q_OBJECT

public:
    static AudioOutput *instance();

    // Takes the settings that control volume and muting; called once at start-up.
    void init(Fact *volumeFact, Fact *mutedFact);

    Q_INVOKABLE void testAudioOutput();

    // Speaks the text; until a speech engine exists it is only announced.
    void say(const QString &text);

signals:
    void sayRequested(const QString &text);

private:
    explicit AudioOutput(QObject *parent = nullptr);

    QPointer<Fact> _volumeFact;
    QPointer<Fact> _mutedFact;
};
