#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class NTRIPSettings;

// One NTRIP client connection as the settings describe it: a snapshot taken when a
// connection starts or a setting changes, handed by value to the transport.
struct NTRIPTransportConfig
{
    QString host;
    int port = 2101;
    QString username;
    QString password;
    QString mountpoint;
    QString whitelist;
    bool useTls = false;
    bool allowSelfSignedCerts = false;
    bool udpForwardEnabled = false;
    QString udpTargetAddress;
    quint16 udpTargetPort = 0;
    // "host:port=sha256;..." of self-signed certificates accepted before. Not part of the
    // connection's identity: storing a new pin must not reconnect.
    QString pinnedCertificates;

    static NTRIPTransportConfig fromSettings(NTRIPSettings *settings);

    QString validationError() const;
    bool transportDiffers(const NTRIPTransportConfig &other) const;
    QString casterIdentity() const;
    static QList<int> parseWhitelist(const QString &text);

    // The pinned fingerprint of this host and port, empty when none.
    QString pinnedFingerprint() const;
    // The pin list with the fingerprint of host:port set.
    static QString withPin(const QString &pins, const QString &host, int port, const QString &fingerprint);
};
