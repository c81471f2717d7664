#include "RCChannelsHandler.h"

#include "Vehicle.h"
#include "VehicleMessageRouter.h"
#include "ZVRLoggingCategory.h"

#include <algorithm>
#include <iterator>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

RCChannelsHandler::RCChannelsHandler(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _servoOutputs(Vehicle::kServoOutputCount, -1)
{
    VehicleMessageRouter *router = vehicle->messageRouter();
    router->subscribe(MAVLINK_MSG_ID_RC_CHANNELS, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleRCChannels(message); });
    router->subscribe(MAVLINK_MSG_ID_SERVO_OUTPUT_RAW, this,
                      [this](LinkInterface *, const mavlink_message_t &message) { _handleServoOutputRaw(message); });
}

QVariantList RCChannelsHandler::servoOutputsVariant() const
{
    QVariantList list;
    for (int value : _servoOutputs) {
        list.append(value);
    }
    return list;
}

void RCChannelsHandler::_handleRCChannels(const mavlink_message_t &message)
{
    mavlink_rc_channels_t channels;
    mavlink_msg_rc_channels_decode(&message, &channels);
    const uint16_t raw[] = {
        channels.chan1_raw,  channels.chan2_raw,  channels.chan3_raw,  channels.chan4_raw,  channels.chan5_raw,
        channels.chan6_raw,  channels.chan7_raw,  channels.chan8_raw,  channels.chan9_raw,  channels.chan10_raw,
        channels.chan11_raw, channels.chan12_raw, channels.chan13_raw, channels.chan14_raw, channels.chan15_raw,
        channels.chan16_raw, channels.chan17_raw, channels.chan18_raw,
    };
    int usedCount = 0;
    int firstUnused = -1;
    for (int i = 0; i < static_cast<int>(std::size(raw)); ++i) {
        if (raw[i] == UINT16_MAX) {
            if (firstUnused < 0) {
                firstUnused = i;
            }
        } else {
            ++usedCount;
        }
    }
    if (firstUnused >= 0 && firstUnused != usedCount) {
        qCWarning(VehicleLog) << "Non-contiguous RC channels detected. Not publishing data from RC_CHANNELS.";
        return;
    }
    QList<int> rawList;
    QList<int> clampedList;
    for (int i = 0; i < usedCount; ++i) {
        rawList.append(raw[i]);
        clampedList.append(std::clamp<int>(raw[i], 1000, 2000));
    }
    _vehicle->updateRCRSSI(channels.rssi);
    emit rcChannelsRawChanged(rawList);
    emit rcChannelsClampedChanged(clampedList);
}

void RCChannelsHandler::_handleServoOutputRaw(const mavlink_message_t &message)
{
    mavlink_servo_output_raw_t servos;
    mavlink_msg_servo_output_raw_decode(&message, &servos);
    const uint16_t raw[Vehicle::kServoOutputCount] = {
        servos.servo1_raw,  servos.servo2_raw,  servos.servo3_raw,  servos.servo4_raw,
        servos.servo5_raw,  servos.servo6_raw,  servos.servo7_raw,  servos.servo8_raw,
        servos.servo9_raw,  servos.servo10_raw, servos.servo11_raw, servos.servo12_raw,
        servos.servo13_raw, servos.servo14_raw, servos.servo15_raw, servos.servo16_raw,
    };
    QList<int> servoOutputs(Vehicle::kServoOutputCount);
    for (int i = 0; i < Vehicle::kServoOutputCount; ++i) {
        servoOutputs[i] = raw[i] == UINT16_MAX ? -1 : raw[i];
    }
    _servoOutputs = servoOutputs;
    emit servoOutputsChanged(_servoOutputs);
}

#include "moc_RCChannelsHandler.cpp"
