#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <atomic>

#include "Vehicle.h"

class LinkInterface;

// What sticks and tuning knobs send: MANUAL_CONTROL from the joystick and the on-screen
// thumbsticks, RC_CHANNELS_OVERRIDE for the joystick's auxiliary channels, PARAM_MAP_RC.
// Thread: the joystick's thread calls the ...ThreadSafe members; they touch only the
// vehicle's thread-safe sending and the atomic flag.
class ManualControlSender : public QObject
{
    Q_OBJECT

public:
    explicit ManualControlSender(Vehicle *vehicle);

    void virtualTabletJoystickValue(double roll, double pitch, double yaw, double thrust);
    void sendJoystickDataThreadSafe(float roll, float pitch, float yaw, float thrust, uint16_t buttons,
                                    uint16_t buttons2, float pitchExtension, float rollExtension, float aux1,
                                    float aux2, float aux3, float aux4, float aux5, float aux6);
    void sendJoystickAuxRcOverrideThreadSafe(const Vehicle::AuxRcOverrideValues &values,
                                             const Vehicle::AuxRcOverrideFlags &channelFlags, bool enabled);
    void sendParamMapRC(const QString &paramName, double scale, double centerValue, int tuningID, double minValue,
                        double maxValue);
    void clearAllParamMapRC();

private:
    void _sendAuxRcOverride(LinkInterface *link, const std::array<uint16_t, 18> &channels);
    void _sendParamMapRC(LinkInterface *link, const char *paramId, int16_t paramIndex, int tuningID,
                         float centerValue, float scale, float minValue, float maxValue);

    Vehicle *_vehicle = nullptr;
    // Set after an override carrying a channel, exchanged back by the one release.
    std::atomic<bool> _auxRcOverrideActive{false};
};
