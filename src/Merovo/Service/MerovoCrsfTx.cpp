#include "MerovoCrsfTx.h"

#include "MerovoSocketClient.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QThread>

#include <cmath>
#include <limits>

MerovoCrsfTx::MerovoCrsfTx(MerovoSocketClient *socketClient, ChannelSource channelSource,
                           const MerovoIdentifier<MerovoTowerIdTag> &towerId, double rateHz, QObject *parent)
    : QObject(parent)
    , _socketClient(socketClient)
    , _channelSource(std::move(channelSource))
    , _towerId(towerId)
    , _intervalMs(intervalForRate(rateHz))
{
    _sendTimer.setTimerType(Qt::PreciseTimer);
    _sendTimer.setInterval(_intervalMs);
    _heartbeatTimer.setTimerType(Qt::PreciseTimer);
    _heartbeatTimer.setSingleShot(true);
    _heartbeatTimer.setInterval(kHeartbeatMs);
    connect(&_sendTimer, &ZVRClockTimer::timeout, this, &MerovoCrsfTx::_tick);
    connect(&_heartbeatTimer, &ZVRClockTimer::timeout, this, &MerovoCrsfTx::_heartbeat);
    if (socketClient) {
        connect(socketClient, &MerovoSocketClient::stateChanged, this, &MerovoCrsfTx::_onSocketStateChanged);
        // The guarded pointer is already null when this runs: a later start() refuses.
        connect(socketClient, &QObject::destroyed, this, &MerovoCrsfTx::stop);
    }
}

int MerovoCrsfTx::intervalForRate(double rateHz)
{
    if (!std::isfinite(rateHz) || rateHz <= 0) {
        return 0;
    }
    const double interval = 1000.0 / rateHz;
    if (!std::isfinite(interval) || interval > double(std::numeric_limits<int>::max())) {
        return 0;
    }
    return qMax(1, int(std::round(interval)));
}

void MerovoCrsfTx::start()
{
    if (_running) {
        return;
    }
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || thread() != application->thread() || QThread::currentThread() != application->thread()) {
        return;
    }
    if (!_socketClient || _socketClient->state() != MerovoSocketClient::State::Connected) {
        return;
    }
    if (!_channelSource || _towerId.isEmpty() || _intervalMs <= 0) {
        return;
    }
    _lastSent.clear();
    _running = true;
    _sendTimer.start();
}

void MerovoCrsfTx::setClock(const ZVRClock &clock)
{
    _sendTimer.setClock(clock);
    _heartbeatTimer.setClock(clock);
}

void MerovoCrsfTx::stop()
{
    _running = false;
    _sendTimer.stop();
    _heartbeatTimer.stop();
    _lastSent.clear();
}

void MerovoCrsfTx::_tick()
{
    if (!_running) {
        return;
    }
    const QList<int> values = _channelSource();
    if (values.size() != kChannelCount) {
        return;
    }
    if (_lastSent.size() != kChannelCount || values != _lastSent) {
        _send(values, false);
    }
}

void MerovoCrsfTx::_heartbeat()
{
    if (_running && _lastSent.size() == kChannelCount) {
        _send(_lastSent, true);
    }
}

void MerovoCrsfTx::_send(const QList<int> &values, bool heartbeat)
{
    QJsonArray channels;
    for (int value : values) {
        channels.append(value);
    }
    const QJsonObject frame{
        {QStringLiteral("tower_id"), _towerId.text()},
        {QStringLiteral("allFlow"), QJsonObject{{QStringLiteral("all"), channels}}},
        {QStringLiteral("seq"), _sequence},
        {QStringLiteral("isHeartbeat"), heartbeat},
        {QStringLiteral("useSequence"), true},
    };
    // emitEvent sends only on a connected socket with its namespace ready.
    if (!_socketClient || !_socketClient->emitEvent(QStringLiteral("tower:joystick_flow"), frame)) {
        stop();
        return;
    }
    _lastSent = values;
    ++_sequence;
    _heartbeatTimer.start();
}

void MerovoCrsfTx::_onSocketStateChanged()
{
    if (_running && (!_socketClient || _socketClient->state() != MerovoSocketClient::State::Connected)) {
        stop();
    }
}

#include "moc_MerovoCrsfTx.cpp"
