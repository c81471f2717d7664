#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>

#include <mavlink.h>

class VehicleServiceHost;

// The vehicle's onboard log streamed over MAVLink (LOGGING_DATA, LOGGING_DATA_ACKED),
// acknowledging the acked kind with LOGGING_ACK.
class MavlinkLoggingHandler : public QObject
{
    Q_OBJECT

public:
    explicit MavlinkLoggingHandler(VehicleServiceHost *vehicle);

signals:
    void mavlinkLogData(uint8_t target_system, uint8_t target_component, uint16_t sequence, uint8_t first_message,
                        QByteArray data, bool acked);

private:
    void _handleMavlinkLoggingData(const mavlink_message_t &message);
    void _handleMavlinkLoggingDataAcked(const mavlink_message_t &message);
    void _ackMavlinkLogData(uint16_t sequence);

    VehicleServiceHost *_vehicle = nullptr;

    static constexpr int kMaxLoggingDataLength = 249;
};
