#pragma once

#include "MerovoApiResult.h"
#include "ZVRClockTimer.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class MerovoSocketClient;

// Streams the pilot's 32 channel values to a terminal over the event socket: samples the
// channel source on a timer, sends a frame when a value changed and repeats the last one
// every second while nothing does. The terminal's radio turns the values into its own
// protocol. One transmitter per radio start; main thread only.
class MerovoCrsfTx : public QObject
{
    Q_OBJECT

public:
    using ChannelSource = std::function<QList<int>()>;

    static constexpr int kChannelCount = 32;
    static constexpr int kHeartbeatMs = 1000;

    MerovoCrsfTx(MerovoSocketClient *socketClient, ChannelSource channelSource,
                 const MerovoIdentifier<MerovoTowerIdTag> &towerId, double rateHz, QObject *parent = nullptr);

    void start();
    void stop();
    // The clock of the sampling and the heartbeat; tests move a manual one.
    void setClock(const ZVRClock &clock);

    bool isRunning() const { return _running; }
    // The sampling interval; 0 when the rate was unusable.
    int intervalMs() const { return _intervalMs; }
    qint64 sequence() const { return _sequence; }

    // 1000 / rate rounded, at least 1; 0 for a rate that is not a positive finite number.
    static int intervalForRate(double rateHz);

private:
    void _tick();
    void _heartbeat();
    void _send(const QList<int> &values, bool heartbeat);
    void _onSocketStateChanged();

    QPointer<MerovoSocketClient> _socketClient;
    ChannelSource _channelSource;
    MerovoIdentifier<MerovoTowerIdTag> _towerId;
    ZVRClockTimer _sendTimer;
    ZVRClockTimer _heartbeatTimer;
    QList<int> _lastSent;
    int _intervalMs = 0;
    qint64 _sequence = 0;
    bool _running = false;
};
