#pragma once

#include <QtCore/QString>

#include <mavlink.h>

// The names and numbers the interface shows for a vehicle's identity: its firmware class and
// version type, its class name, whether it flies as a multirotor, its motors, its UID as text.
// Plain functions of the values, no vehicle needed.
class VehicleIdentity
{
public:
    static QString firmwareTypeString(MAV_AUTOPILOT firmwareType);
    // "dev", "alpha", "beta", "rc" or empty for a release.
    static QString firmwareVersionTypeString(int firmwareVersionType);
    // Eight bytes, lowest first, as "01:02:...".
    static QString uidString(uint64_t uid);
    // -1 when the type (or a submarine's frame) has no fixed number of motors.
    static int motorCountFor(MAV_TYPE vehicleType, uint8_t submarineFrameConfig);
    static QString vehicleClassInternalNameFor(MAV_TYPE vehicleType);
    // Quad, coaxial, helicopter, hexa, octo and tricopter: the types flown as multirotors.
    static bool isMultiRotorType(MAV_TYPE vehicleType);
};
