#pragma once

#include "RTCMParser.h"

#include <QtCore/QObject>
#include <QtNetwork/QHostAddress>

class QUdpSocket;

// Receives RTCM 3 corrections from another program over UDP: whole datagrams, or only the
// frames with a good CRC. Datagrams come from this computer only, or from the one sender named.
class RTCMUdpInput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(quint16 port READ port NOTIFY portChanged)

public:
    explicit RTCMUdpInput(quint16 port, QObject *parent = nullptr);
    ~RTCMUdpInput() override;

    bool start();
    void stop();
    void setPort(quint16 port);
    void setValidate(bool validate) { _validate = validate; }
    // The one sender accepted; a null address accepts this computer (loopback) only.
    void setAllowedSender(const QHostAddress &sender) { _allowedSender = sender; }

    bool isRunning() const { return _running; }
    quint16 port() const { return _port; }
    quint64 droppedSenderDatagrams() const { return _droppedSenderDatagrams; }

signals:
    void rtcmDataReceived(const QByteArray &data);
    void runningChanged();
    void portChanged();

private slots:
    void _readDatagrams();

private:
    bool _senderAllowed(const QHostAddress &sender) const;

    QUdpSocket *_socket = nullptr;
    quint16 _port;
    bool _running = false;
    bool _validate = false;
    RTCMParser _parser;
    quint64 _goodFrames = 0;
    quint64 _badFrames = 0;
    QHostAddress _allowedSender;
    quint64 _droppedSenderDatagrams = 0;
    QSet<QString> _warnedSenders;
};
