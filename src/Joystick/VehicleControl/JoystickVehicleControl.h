#pragma once

#include <QtCore/QPointer>

#include "JoystickVehicle.h"

class MavlinkActionManager;
class Vehicle;

// The active vehicle as the joysticks see it: the thread-safe manual-control sends, the
// vehicle's commands behind the joystick's action signals, its gimbal and the operator's
// MAVLink actions.
class JoystickVehicleControl : public JoystickVehicle
{
    Q_OBJECT

public:
    explicit JoystickVehicleControl(Vehicle *vehicle, QObject *parent = nullptr);
    ~JoystickVehicleControl() override;

    // The labels of the operator's MAVLink actions, from the joystick actions file.
    static QStringList mavlinkActionLabels();

    Vehicle *vehicle() const { return _vehicle; }

    int id() const override { return _id; }
    bool armed() const override;
    QStringList flightModes() const override;
    QString untranslatedFlightModeName(const QString &flightMode) const override;
    bool sendMavlinkAction(const QString &label) override;
    void connectJoystick(Joystick *joystick) override;
    void disconnectJoystick(Joystick *joystick) override;
    bool throttleModeCenterZero() const override { return _throttleModeCenterZero; }
    bool negativeThrust() const override { return _negativeThrust; }
    void sendManualControl(float roll, float pitch, float yaw, float thrust, uint16_t buttons, uint16_t buttons2,
                           float pitchExtension, float rollExtension, const std::array<float, 6> &aux) override;
    void sendAuxRcOverride(const AuxRcOverrideValues &values, const AuxRcOverrideFlags &flags, bool enabled) override;

private:
    // The polling thread sends through this; the vehicle outlives it (the manager stops
    // polling when the active vehicle changes, before the vehicle is deleted).
    Vehicle *const _vehicle;
    const int _id;
    const bool _throttleModeCenterZero;
    const bool _negativeThrust;
    QList<QMetaObject::Connection> _connections;
};
