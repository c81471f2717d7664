#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

#include "ZVRClock.h"

// What the NTRIP client receives: bytes, messages per RTCM number, rate, age, staleness.
// Per-frame work is counting; QML hears about it once a second.
class NTRIPConnectionStats : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(quint64 bytesReceived READ bytesReceived NOTIFY bytesReceivedChanged)
    Q_PROPERTY(quint32 messagesReceived READ messagesReceived NOTIFY messagesReceivedChanged)
    Q_PROPERTY(double dataRateBytesPerSec READ dataRateBytesPerSec NOTIFY dataRateChanged)
    Q_PROPERTY(double correctionAgeSec READ correctionAgeSec NOTIFY correctionAgeChanged)
    Q_PROPERTY(bool dataStale READ dataStale NOTIFY dataStaleChanged)
    Q_PROPERTY(QVariantList messageCountsById READ messageCountsById NOTIFY messageCountsByIdChanged)

public:
    explicit NTRIPConnectionStats(QObject *parent = nullptr);

    // Tests move their own.
    void setClock(ZVRClock clock);

    void recordMessage(int bytes, int messageId);
    void reset();
    void start();
    void stop();
    // The one-second update, also run by the timer.
    void tick();

    quint64 bytesReceived() const { return _totalBytes; }
    quint32 messagesReceived() const { return _messages; }
    double dataRateBytesPerSec() const { return _dataRate; }
    double correctionAgeSec() const;
    bool dataStale() const { return _stale; }
    QVariantList messageCountsById() const;

signals:
    void bytesReceivedChanged();
    void messagesReceivedChanged();
    void dataRateChanged();
    void correctionAgeChanged();
    void dataStaleChanged();
    void messageCountsByIdChanged();

private:
    static constexpr qint64 kStaleMs = 5000;

    void _clearBytesAndRate();

    ZVRClock _clock;
    qint64 _windowStart = 0;
    quint64 _totalBytes = 0;
    quint64 _windowBytes = 0;
    double _dataRate = 0.0;
    bool _rateUpdated = false;
    quint64 _announcedBytes = 0;
    quint32 _messages = 0;
    quint32 _announcedMessages = 0;
    bool _stale = false;
    bool _countsChanged = false;
    qint64 _lastMessage = -1; // clock time of the last message; -1 none since reset
    QTimer _updateTimer;
    QHash<int, quint32> _countsById;
};
