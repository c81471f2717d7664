#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QObject>

namespace NTRIPErrors {
Q_NAMESPACE

enum class NTRIPError {
    ConnectionTimeout,
    DataWatchdog,
    AuthFailed,
    SocketError,
    SslError,
    ServerDisconnected,
    InvalidHttpResponse,
    HttpError,
    HeaderTooLarge,
    InvalidMountpoint,
    NoLocation,
    InvalidConfig,
    Unknown,
};
Q_ENUM_NS(NTRIPError)

} // namespace NTRIPErrors

// One connection attempt to an NTRIP caster, as the manager and the GGA provider see it.
class NTRIPTransport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void sendNMEA(const QByteArray &sentence) = 0;
    virtual void setWhitelist(const QList<int> &ids) = 0;

signals:
    void connected();
    void error(NTRIPErrors::NTRIPError code, const QString &detail);
    void RTCMDataUpdate(const QByteArray &message, int messageId);
    void finished();
    void plaintextCredentialsWarning();
    // A self-signed certificate was accepted for the first time: its SHA-256 fingerprint
    // (hex) is to be pinned for this host and port.
    void certificatePinned(const QString &fingerprint);
};
