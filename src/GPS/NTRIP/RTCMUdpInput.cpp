#include "RTCMUdpInput.h"

#include "ZVRLoggingCategory.h"

#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QUdpSocket>

ZVR_LOGGING_CATEGORY(RTCMUdpInputLog, "GPS.RTCMUdpInput")

RTCMUdpInput::RTCMUdpInput(quint16 port, QObject *parent)
    : QObject(parent)
    , _port(port)
{
}

RTCMUdpInput::~RTCMUdpInput()
{
    stop();
}

bool RTCMUdpInput::start()
{
    stop();
    _parser.reset();
    _socket = new QUdpSocket(this);
    if (!_socket->bind(QHostAddress::AnyIPv4, _port)) {
        qCWarning(RTCMUdpInputLog) << "Failed to bind UDP socket on port" << _port << ":" << _socket->errorString();
        _socket->deleteLater();
        _socket = nullptr;
        return false;
    }
    connect(_socket, &QUdpSocket::readyRead, this, &RTCMUdpInput::_readDatagrams);
    _running = true;
    emit runningChanged();
    qCDebug(RTCMUdpInputLog) << "Listening for RTCM data on UDP port" << _port;
    return true;
}

void RTCMUdpInput::stop()
{
    if (!_running) {
        return;
    }
    _socket->close();
    _socket->deleteLater();
    _socket = nullptr;
    _running = false;
    emit runningChanged();
    qCDebug(RTCMUdpInputLog) << "Stopped listening on UDP port" << _port;
}

void RTCMUdpInput::setPort(quint16 port)
{
    if (port == _port) {
        return;
    }
    _port = port;
    emit portChanged();
    if (_running) {
        start();
    }
}

bool RTCMUdpInput::_senderAllowed(const QHostAddress &sender) const
{
    if (_allowedSender.isNull()) {
        return sender.isLoopback();
    }
    return sender.isEqual(_allowedSender, QHostAddress::TolerantConversion);
}

void RTCMUdpInput::_readDatagrams()
{
    if (!_socket) {
        return;
    }
    while (_socket && _socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = _socket->receiveDatagram();
        const QByteArray data = datagram.data();
        if (data.isEmpty()) {
            continue;
        }
        // Corrections steer the vehicles: only this computer or the named sender may send them.
        const QHostAddress sender = datagram.senderAddress();
        if (!_senderAllowed(sender)) {
            ++_droppedSenderDatagrams;
            const QString key = sender.toString();
            if (!_warnedSenders.contains(key)) {
                _warnedSenders.insert(key);
                qCWarning(RTCMUdpInputLog) << "Dropping RTCM datagrams from unexpected sender" << key;
            }
            continue;
        }
        if (!_validate) {
            qCDebug(RTCMUdpInputLog) << "Received RTCM datagram:" << data.size() << "bytes";
            emit rtcmDataReceived(data);
            continue;
        }
        int good = 0;
        int bad = 0;
        const QByteArray frames = _parser.extractValidFrames(data, &good, &bad);
        _goodFrames += static_cast<quint64>(good);
        _badFrames += static_cast<quint64>(bad);
        if (bad > 0) {
            qCWarning(RTCMUdpInputLog) << "Dropped" << bad << "RTCM frame(s) - CRC mismatch";
        }
        qCDebug(RTCMUdpInputLog) << "Datagram" << data.size() << "bytes -" << "framesFound:" << good
                                 << "framesDropped:" << bad << "validData:" << frames.size() << "bytes";
        if (!frames.isEmpty()) {
            emit rtcmDataReceived(frames);
        }
        if (_goodFrames + _badFrames > 0) {
            qCDebug(RTCMUdpInputLog) << QStringLiteral("RTCM frame stats: %1 valid, %2 invalid, %3% dropped")
                                            .arg(_goodFrames)
                                            .arg(_badFrames)
                                            .arg(double(_badFrames) * 100.0 / double(_goodFrames + _badFrames), 0, 'f', 1);
        }
    }
}

#include "moc_RTCMUdpInput.cpp"
