#include "ManualControlSender.h"

#include "JoystickManager.h"
#include "LinkConfiguration.h"
#include "LinkInterface.h"
#include "MultiVehicleManager.h"
#include "ZVRLoggingCategory.h"

#include <algorithm>
#include <cmath>
#include <limits>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

namespace {

// A stick product in MANUAL_CONTROL units. Clamped to the field's defined range before the
// cast: a float outside int16's range would make the conversion undefined.
int16_t manualControlField(float value)
{
    const float scaled = value * 1000.0f;
    if (std::isnan(scaled)) {
        return 0;
    }
    return static_cast<int16_t>(std::clamp(scaled, -1000.0f, 1000.0f));
}

constexpr uint16_t kRcLeaveAlone = UINT16_MAX;
constexpr uint16_t kRcReleaseLow = 0;               // chan5..chan8 back to the radio
constexpr uint16_t kRcReleaseHigh = UINT16_MAX - 1; // chan9 and up back to the radio
constexpr int kRcFirstAuxChannel = 4;               // index of chan5
constexpr int kRcFirstHighAuxChannel = 8;           // index of chan9

std::array<uint16_t, 18> releasedRcChannels()
{
    std::array<uint16_t, 18> channels{};
    for (int i = 0; i < kRcFirstAuxChannel; ++i) {
        channels[i] = kRcLeaveAlone;
    }
    for (int i = kRcFirstAuxChannel; i < kRcFirstHighAuxChannel; ++i) {
        channels[i] = kRcReleaseLow;
    }
    channels[8] = kRcReleaseHigh;
    channels[9] = kRcReleaseHigh;
    return channels;
}

} // namespace

ManualControlSender::ManualControlSender(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
}

void ManualControlSender::virtualTabletJoystickValue(double roll, double pitch, double yaw, double thrust)
{
    JoystickManager *joystickManager = JoystickManager::instance();
    Vehicle *activeVehicle = MultiVehicleManager::instance()->activeVehicle();
    if (activeVehicle == _vehicle && joystickManager->hasActiveJoystick()
        && joystickManager->_joystickEnabledForVehicleId(_vehicle->id())) {
        return;
    }
    const float unused = std::numeric_limits<float>::quiet_NaN();
    sendJoystickDataThreadSafe(static_cast<float>(roll), static_cast<float>(pitch), static_cast<float>(yaw),
                               static_cast<float>(thrust), 0, 0, unused, unused, unused, unused, unused, unused,
                               unused, unused);
}

void ManualControlSender::sendJoystickDataThreadSafe(float roll, float pitch, float yaw, float thrust,
                                                     uint16_t buttons, uint16_t buttons2, float pitchExtension,
                                                     float rollExtension, float aux1, float aux2, float aux3,
                                                     float aux4, float aux5, float aux6)
{
    const std::shared_ptr<LinkInterface> sharedLink = _vehicle->primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "sendJoystickDataThreadSafe: primary link gone!";
        return;
    }
    if (sharedLink->linkConfiguration() && sharedLink->linkConfiguration()->isHighLatency()) {
        return;
    }

    mavlink_manual_control_t control{};
    control.target = static_cast<uint8_t>(_vehicle->id());
    control.x = manualControlField(pitch);
    control.y = manualControlField(roll);
    control.z = manualControlField(thrust);
    control.r = manualControlField(yaw);
    control.buttons = buttons;
    control.buttons2 = buttons2;

    const float extensions[] = {pitchExtension, rollExtension, aux1, aux2, aux3, aux4, aux5, aux6};
    int16_t *const fields[] = {&control.s, &control.t, &control.aux1, &control.aux2,
                               &control.aux3, &control.aux4, &control.aux5, &control.aux6};
    for (int i = 0; i < 8; ++i) {
        if (!std::isnan(extensions[i])) {
            control.enabled_extensions |= static_cast<uint8_t>(1u << i);
            *fields[i] = manualControlField(extensions[i]);
        }
    }

    _vehicle->sendMessageOnLink(
        sharedLink.get(), [&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_manual_control_encode_chan(systemId, ourComponentId, channel, out, &control);
        });
}

void ManualControlSender::sendJoystickAuxRcOverrideThreadSafe(const Vehicle::AuxRcOverrideValues &values,
                                                              const Vehicle::AuxRcOverrideFlags &channelFlags,
                                                              bool enabled)
{
    const bool anyChannel = std::any_of(channelFlags.cbegin(), channelFlags.cend(), [](bool flag) { return flag; });
    // The joystick calls this every cycle: with nothing to override and nothing to release, done.
    if (!(enabled && anyChannel) && !_auxRcOverrideActive.load()) {
        return;
    }
    const std::shared_ptr<LinkInterface> sharedLink = _vehicle->primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "sendJoystickAuxRcOverrideThreadSafe: primary link gone!";
        return;
    }
    if (sharedLink->linkConfiguration() && sharedLink->linkConfiguration()->isHighLatency()) {
        return;
    }

    if (enabled && anyChannel) {
        std::array<uint16_t, 18> channels = releasedRcChannels();
        for (int i = 0; i < Vehicle::kAuxRcOverrideChannelCount; ++i) {
            if (channelFlags[i]) {
                channels[kRcFirstAuxChannel + i] = values[i];
            }
        }
        _sendAuxRcOverride(sharedLink.get(), channels);
        _auxRcOverrideActive.store(true);
        return;
    }

    // Only the caller that turns the flag off sends the release.
    bool expected = true;
    if (_auxRcOverrideActive.compare_exchange_strong(expected, false)) {
        _sendAuxRcOverride(sharedLink.get(), releasedRcChannels());
    }
}

void ManualControlSender::_sendAuxRcOverride(LinkInterface *link, const std::array<uint16_t, 18> &channels)
{
    mavlink_rc_channels_override_t rc{};
    rc.target_system = static_cast<uint8_t>(_vehicle->id());
    rc.target_component = static_cast<uint8_t>(_vehicle->defaultComponentId());
    uint16_t *const fields[18] = {&rc.chan1_raw,  &rc.chan2_raw,  &rc.chan3_raw,  &rc.chan4_raw,  &rc.chan5_raw,
                                  &rc.chan6_raw,  &rc.chan7_raw,  &rc.chan8_raw,  &rc.chan9_raw,  &rc.chan10_raw,
                                  &rc.chan11_raw, &rc.chan12_raw, &rc.chan13_raw, &rc.chan14_raw, &rc.chan15_raw,
                                  &rc.chan16_raw, &rc.chan17_raw, &rc.chan18_raw};
    for (int i = 0; i < 18; ++i) {
        *fields[i] = channels[i];
    }
    _vehicle->sendMessageOnLink(
        link, [&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_rc_channels_override_encode_chan(systemId, ourComponentId, channel, out, &rc);
        });
}

void ManualControlSender::sendParamMapRC(const QString &paramName, double scale, double centerValue, int tuningID,
                                         double minValue, double maxValue)
{
    const std::shared_ptr<LinkInterface> sharedLink = _vehicle->primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "sendParamMapRC: primary link gone!";
        return;
    }
    char paramId[MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN] = {};
    const QByteArray name = paramName.toLatin1().left(MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN);
    std::copy(name.cbegin(), name.cend(), paramId);
    // Index -1: the vehicle finds the parameter by its name.
    _sendParamMapRC(sharedLink.get(), paramId, -1, tuningID, static_cast<float>(centerValue),
                    static_cast<float>(scale), static_cast<float>(minValue), static_cast<float>(maxValue));
}

void ManualControlSender::clearAllParamMapRC()
{
    const std::shared_ptr<LinkInterface> sharedLink = _vehicle->primaryLink();
    if (!sharedLink) {
        qCDebug(VehicleLog) << "clearAllParamMapRC: primary link gone!";
        return;
    }
    const char paramId[MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN] = {};
    for (int tuningID = 0; tuningID < 3; ++tuningID) {
        // Index -2 clears the binding of that tuning channel.
        _sendParamMapRC(sharedLink.get(), paramId, -2, tuningID, 0.0f, 0.0f, 0.0f, 0.0f);
    }
}

void ManualControlSender::_sendParamMapRC(LinkInterface *link, const char *paramId, int16_t paramIndex, int tuningID,
                                          float centerValue, float scale, float minValue, float maxValue)
{
    mavlink_param_map_rc_t map{};
    map.target_system = static_cast<uint8_t>(_vehicle->id());
    // The autopilot itself, whatever the default component.
    map.target_component = MAV_COMP_ID_AUTOPILOT1;
    std::copy(paramId, paramId + MAVLINK_MSG_PARAM_MAP_RC_FIELD_PARAM_ID_LEN, map.param_id);
    map.param_index = paramIndex;
    map.parameter_rc_channel_index = static_cast<uint8_t>(tuningID);
    map.param_value0 = centerValue;
    map.scale = scale;
    map.param_value_min = minValue;
    map.param_value_max = maxValue;
    _vehicle->sendMessageOnLink(
        link, [&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_param_map_rc_encode_chan(systemId, ourComponentId, channel, out, &map);
        });
}

#include "moc_ManualControlSender.cpp"
