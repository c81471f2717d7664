#include "MavlinkLoggingHandler.h"

#include "MAVLinkLogManager.h"
#include "VehicleServiceHost.h"

MavlinkLoggingHandler::MavlinkLoggingHandler(VehicleServiceHost *vehicle)
    : QObject(vehicle->hostObject())
    , _vehicle(vehicle)
{
    vehicle->subscribeMessage(MAVLINK_MSG_ID_LOGGING_DATA, this,
                              [this](const mavlink_message_t &message) { _handleMavlinkLoggingData(message); });
    vehicle->subscribeMessage(MAVLINK_MSG_ID_LOGGING_DATA_ACKED, this,
                              [this](const mavlink_message_t &message) { _handleMavlinkLoggingDataAcked(message); });
}

void MavlinkLoggingHandler::_handleMavlinkLoggingData(const mavlink_message_t &message)
{
    mavlink_logging_data_t log;
    mavlink_msg_logging_data_decode(&message, &log);
    if (log.length > kMaxLoggingDataLength) {
        qCWarning(MAVLinkLogManagerLog) << "Invalid length for LOGGING_DATA, discarding." << log.length;
        return;
    }
    emit mavlinkLogData(log.target_system, log.target_component, log.sequence, log.first_message_offset,
                        QByteArray(reinterpret_cast<const char *>(log.data), log.length), false);
}

void MavlinkLoggingHandler::_handleMavlinkLoggingDataAcked(const mavlink_message_t &message)
{
    mavlink_logging_data_acked_t log;
    mavlink_msg_logging_data_acked_decode(&message, &log);
    _ackMavlinkLogData(log.sequence);
    if (log.length > kMaxLoggingDataLength) {
        qCWarning(MAVLinkLogManagerLog) << "Invalid length for LOGGING_DATA_ACKED, discarding." << log.length;
        return;
    }
    emit mavlinkLogData(log.target_system, log.target_component, log.sequence, log.first_message_offset,
                        QByteArray(reinterpret_cast<const char *>(log.data), log.length), true);
}

void MavlinkLoggingHandler::_ackMavlinkLogData(uint16_t sequence)
{
    mavlink_logging_ack_t ack{};
    ack.sequence = sequence;
    ack.target_system = static_cast<uint8_t>(_vehicle->id());
    ack.target_component = static_cast<uint8_t>(_vehicle->defaultComponentId());
    const bool sent = _vehicle->sendMessage(
        [&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_logging_ack_encode_chan(systemId, ourComponentId, channel, out, &ack);
        });
    if (!sent) {
        qCDebug(MAVLinkLogManagerLog) << "_ackMavlinkLogData: primary link gone!";
    }
}

#include "moc_MavlinkLoggingHandler.cpp"
