#pragma once

#include "ConnectedSimulatedVehicle.h"
#include "NTRIPManager.h"

#include <QtNetwork/QUdpSocket>

#include <chrono>
#include <memory>

// Two simulated vehicles on the real link manager and an NTRIP client with short timings:
// where the client's corrections are meant to arrive.
namespace NTRIPTestVehicles {

struct Pair
{
    std::unique_ptr<ConnectedSimulatedVehicle::Connection> first;
    std::unique_ptr<ConnectedSimulatedVehicle::Connection> second;

    bool connect()
    {
        first = std::make_unique<ConnectedSimulatedVehicle::Connection>();
        second = std::make_unique<ConnectedSimulatedVehicle::Connection>();
        second->sim.setSystemId(2);
        return first->connect() && second->connect() && MultiVehicleManager::instance()->vehicles()->count() == 2;
    }

    void clearReceived()
    {
        first->sim.clearReceived();
        second->sim.clearReceived();
    }
};

// Debounce and back-off scaled down from seconds to tens of milliseconds.
inline NTRIPManager::Timings fastTimings(std::chrono::milliseconds reconnectBase, std::chrono::milliseconds reconnectCap)
{
    using namespace std::chrono_literals;
    NTRIPManager::Timings timings;
    timings.debounce = 50ms;
    timings.reconnectBase = reconnectBase;
    timings.reconnectCap = reconnectCap;
    timings.transport.connectTimeout = 2s;
    return timings;
}

// The correction bytes a vehicle received, GPS_RTCM_DATA payloads joined in order.
inline QByteArray rtcmPayloads(const SimulatedVehicle &sim)
{
    QByteArray bytes;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_GPS_RTCM_DATA) {
            mavlink_gps_rtcm_data_t data;
            mavlink_msg_gps_rtcm_data_decode(&message, &data);
            bytes.append(reinterpret_cast<const char *>(data.data), data.len);
        }
    }
    return bytes;
}

// One datagram to the loopback port from the local address `from` (127.0.0.x).
inline bool sendFrom(const char *from, quint16 port, const QByteArray &data)
{
    QUdpSocket socket;
    return socket.bind(QHostAddress(QString::fromLatin1(from)), 0)
           && socket.writeDatagram(data, QHostAddress::LocalHost, port) == data.size();
}

} // namespace NTRIPTestVehicles
