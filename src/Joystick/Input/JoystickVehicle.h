#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <array>

class Joystick;

// What a joystick needs of the vehicle it flies. The joystick sits below the vehicle, so the
// vehicle side implements this and hands it to the manager as the active vehicle.
class JoystickVehicle : public QObject
{
    Q_OBJECT

public:
    static constexpr int kAuxRcOverrideChannelCount = 6;
    using AuxRcOverrideValues = std::array<uint16_t, kAuxRcOverrideChannelCount>;
    using AuxRcOverrideFlags = std::array<bool, kAuxRcOverrideChannelCount>;

    using QObject::QObject;

    // Main thread.
    virtual int id() const = 0;
    virtual bool armed() const = 0;
    virtual QStringList flightModes() const = 0;
    // The firmware's own name of one of flightModes(), which does not change with the language.
    virtual QString untranslatedFlightModeName(const QString &flightMode) const { return flightMode; }
    // Sends the operator's MAVLink action of that label; false when no action carries it.
    virtual bool sendMavlinkAction(const QString &label) = 0;
    // The joystick's action signals reach the vehicle (and its gimbal) while connected.
    virtual void connectJoystick(Joystick *joystick) = 0;
    virtual void disconnectJoystick(Joystick *joystick) = 0;

    // Any thread: capabilities fixed for the vehicle's life, and the thread-safe sends.
    virtual bool throttleModeCenterZero() const = 0;
    virtual bool negativeThrust() const = 0;
    virtual void sendManualControl(float roll, float pitch, float yaw, float thrust, uint16_t buttons,
                                   uint16_t buttons2, float pitchExtension, float rollExtension,
                                   const std::array<float, 6> &aux) = 0;
    virtual void sendAuxRcOverride(const AuxRcOverrideValues &values, const AuxRcOverrideFlags &flags,
                                   bool enabled) = 0;

signals:
    void flightModesChanged();
};
