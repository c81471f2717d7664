#pragma once

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QUdpSocket>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(UdpIODeviceLog)

// A UDP port read as one sequential byte stream, so a line-oriented reader (the NMEA
// position source) can consume text that arrives as datagrams.
class UdpIODevice : public QUdpSocket
{
    Q_OBJECT

public:
    // Unread bytes kept at most; older data goes first when nobody reads.
    static constexpr qsizetype kMaxBufferSize = 64 * 1024;

    explicit UdpIODevice(QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    bool canReadLine() const override;
    qint64 bytesAvailable() const override;

    // Only datagrams from this sender are taken. A null address (the default) accepts
    // loopback senders only; QHostAddress::Any accepts every sender.
    void setAllowedSender(const QHostAddress &sender) { _allowedSender = sender; }
    QHostAddress allowedSender() const { return _allowedSender; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 readLineData(char *data, qint64 maxSize) override;

private slots:
    void _readAvailableData();

private:
    bool _senderAllowed(const QHostAddress &sender) const;
    void _trimBuffer();

    QByteArray _buffer;
    QHostAddress _allowedSender;
};
