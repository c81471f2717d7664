#pragma once

#include "ADSBVehicleInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtNetwork/QAbstractSocket>

#include <optional>

class QTcpSocket;

// Client of an ADS-B receiver's SBS-1 "BaseStation" text feed over TCP. Every line stands
// alone and becomes at most one traffic record.
// Thread: lives on the manager's worker thread; reached only by queued signals.
class ADSBTCPLink : public QObject
{
    Q_OBJECT

public:
    // Longest line kept, line end included; longer ones are dropped up to their end, so a
    // feed cannot grow memory without bound.
    static constexpr qsizetype kMaxLineBytes = 1024;

    ADSBTCPLink(const QString &hostAddress, quint16 port, QObject *parent = nullptr);

    // Connects; called when the worker thread starts so the socket works in that thread.
    bool init();

    // One SBS-1 line (its line end may still be attached) to a record, or nothing.
    static std::optional<ADSB::VehicleInfo_t> parseLine(const QString &line);

signals:
    void adsbVehicleUpdate(const ADSB::VehicleInfo_t &vehicleInfo);
    void errorOccurred(const QString &errorMsg, bool stopped);

public slots:
    void _parseLine(const QString &line);

private slots:
    void _readBytes();

private:
    void _socketError(QAbstractSocket::SocketError error);
    void _socketStateChanged(QAbstractSocket::SocketState state);
    void _startDiscarding();

    QString _hostAddress;
    quint16 _port = 0;
    QTcpSocket *_socket = nullptr;
    QByteArray _pending;          // bytes of the line not yet ended
    bool _discarding = false;     // inside an over-long line, dropped up to its end
    bool _overlongWarned = false; // one warning per connection
};
