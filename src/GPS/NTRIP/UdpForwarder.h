#pragma once

#include <QtCore/QObject>
#include <QtNetwork/QHostAddress>

class QUdpSocket;

// Sends every RTCM frame the NTRIP client receives as one datagram to a numeric address.
class UdpForwarder : public QObject
{
    Q_OBJECT

public:
    explicit UdpForwarder(QObject *parent = nullptr);
    ~UdpForwarder() override;

    bool configure(const QString &host, quint16 port);
    void forward(const QByteArray &data);
    void stop();

    bool isEnabled() const { return _enabled; }

private:
    QUdpSocket *_socket = nullptr;
    QHostAddress _target;
    quint16 _port = 0;
    bool _enabled = false;
};
