#include "UdpIODevice.h"

#include <QtNetwork/QNetworkDatagram>

#include <cstring>

ZVR_LOGGING_CATEGORY(UdpIODeviceLog, "Comms.UdpIODevice")

UdpIODevice::UdpIODevice(QObject *parent)
    : QUdpSocket(parent)
{
    // Connected before any reader, so the buffer is filled when the reader's own handler runs.
    (void) connect(this, &QUdpSocket::readyRead, this, &UdpIODevice::_readAvailableData);
    // Binding does not open the socket as a QIODevice, so readers of the stream would be refused.
    (void) connect(this, &QUdpSocket::stateChanged, this, [this](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::BoundState && !isOpen()) {
            (void) QIODevice::open(QIODevice::ReadWrite | QIODevice::Unbuffered);
        }
    });
}

bool UdpIODevice::canReadLine() const
{
    return _buffer.contains('\n');
}

qint64 UdpIODevice::bytesAvailable() const
{
    // Skips the socket's own count, which reports the next pending datagram, not this stream.
    return _buffer.size() + QIODevice::bytesAvailable();
}

bool UdpIODevice::_senderAllowed(const QHostAddress &sender) const
{
    if (_allowedSender.isNull()) {
        return sender.isLoopback();
    }
    if (_allowedSender == QHostAddress::Any || _allowedSender == QHostAddress::AnyIPv4
        || _allowedSender == QHostAddress::AnyIPv6) {
        return true;
    }
    return _allowedSender.isEqual(sender, QHostAddress::TolerantConversion);
}

void UdpIODevice::_readAvailableData()
{
    while (hasPendingDatagrams()) {
        const QNetworkDatagram datagram = receiveDatagram();
        if (!datagram.isValid()) {
            // A pending datagram that cannot be read would spin this loop forever.
            qCDebug(UdpIODeviceLog) << "Unreadable datagram:" << errorString();
            break;
        }
        if (!_senderAllowed(datagram.senderAddress())) {
            qCDebug(UdpIODeviceLog) << "Ignoring datagram from" << datagram.senderAddress() << datagram.senderPort();
            continue;
        }
        _buffer.append(datagram.data());
    }
    _trimBuffer();
}

void UdpIODevice::_trimBuffer()
{
    if (_buffer.size() <= kMaxBufferSize) {
        return;
    }
    // Keep the newest bytes, starting at a line boundary when there is one, so the
    // reader does not get half a sentence.
    qsizetype cut = _buffer.size() - kMaxBufferSize;
    const qsizetype lineEnd = _buffer.indexOf('\n', cut);
    if (lineEnd >= 0) {
        cut = lineEnd + 1;
    }
    qCDebug(UdpIODeviceLog) << "Unread data dropped:" << cut << "bytes";
    _buffer.remove(0, cut);
}

qint64 UdpIODevice::readLineData(char *data, qint64 maxSize)
{
    const qsizetype lineEnd = _buffer.indexOf('\n');
    if (lineEnd < 0) {
        return 0;
    }
    const qint64 n = qMin<qint64>(lineEnd + 1, maxSize);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(data, _buffer.constData(), size_t(n));
    _buffer.remove(0, qsizetype(n));
    return n;
}

qint64 UdpIODevice::readData(char *data, qint64 maxSize)
{
    const qint64 n = qMin<qint64>(_buffer.size(), maxSize);
    if (n <= 0) {
        return 0;
    }
    std::memcpy(data, _buffer.constData(), size_t(n));
    _buffer.remove(0, qsizetype(n));
    return n;
}

#include "moc_UdpIODevice.cpp"
