#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <cmath>

#include "Joystick.h"
#include "JoystickManager.h"
#include "JoystickVehicle.h"

// A vehicle for the joystick tests: records what the polling thread sends and what the
// action signals ask for.
class RecordingJoystickVehicle : public JoystickVehicle
{
    Q_OBJECT

public:
    struct ManualControl
    {
        float roll, pitch, yaw, thrust;
        uint16_t buttons, buttons2;
        float pitchExtension, rollExtension;
        std::array<float, 6> aux;
    };
    struct Override
    {
        AuxRcOverrideValues values;
        AuxRcOverrideFlags flags;
        bool enabled;
    };

    explicit RecordingJoystickVehicle(int id = 1, QObject *parent = nullptr) : JoystickVehicle(parent), _id(id) {}
    // Leaves the manager first, as the real vehicle side does, so no joystick polls a vehicle that is gone.
    ~RecordingJoystickVehicle() override
    {
        JoystickManager *manager = JoystickManager::existingInstance();
        if (manager && manager->activeVehicle() == this) {
            manager->_activeVehicleChanged(nullptr);
        }
    }

    int id() const override { return _id; }
    bool armed() const override { return isArmed; }
    QStringList flightModes() const override { return modes; }
    QString untranslatedFlightModeName(const QString &flightMode) const override
    {
        return untranslatedModes.value(flightMode, flightMode);
    }
    bool sendMavlinkAction(const QString &label) override
    {
        sentActions.append(label);
        return true;
    }
    void connectJoystick(Joystick *joystick) override
    {
        _connections << connect(joystick, &Joystick::setArmed, this, [this](bool arm) { armRequests.append(arm); })
                     << connect(joystick, &Joystick::setFlightMode, this,
                                [this](const QString &mode) { modeRequests.append(mode); });
    }
    void disconnectJoystick(Joystick *) override
    {
        for (const auto &connection : std::as_const(_connections)) {
            disconnect(connection);
        }
        _connections.clear();
    }
    bool throttleModeCenterZero() const override { return centerZeroSupported; }
    bool negativeThrust() const override { return negativeThrustSupported; }
    void sendManualControl(float roll, float pitch, float yaw, float thrust, uint16_t buttons, uint16_t buttons2,
                           float pitchExtension, float rollExtension, const std::array<float, 6> &aux) override
    {
        QMutexLocker lock(&_mutex);
        _controls.append({roll, pitch, yaw, thrust, buttons, buttons2, pitchExtension, rollExtension, aux});
    }
    void sendAuxRcOverride(const AuxRcOverrideValues &values, const AuxRcOverrideFlags &flags, bool enabled) override
    {
        QMutexLocker lock(&_mutex);
        _overrides.append({values, flags, enabled});
    }

    QList<ManualControl> controls() const
    {
        QMutexLocker lock(&_mutex);
        return _controls;
    }
    QList<Override> overrides() const
    {
        QMutexLocker lock(&_mutex);
        return _overrides;
    }
    void clear()
    {
        QMutexLocker lock(&_mutex);
        _controls.clear();
        _overrides.clear();
    }

    bool isArmed = false;
    bool centerZeroSupported = false;
    bool negativeThrustSupported = false;
    QStringList modes;
    QHash<QString, QString> untranslatedModes; // a mode's firmware name, where it differs
    QStringList sentActions;
    QList<bool> armRequests;
    QStringList modeRequests;

private:
    const int _id;
    mutable QMutex _mutex;
    QList<ManualControl> _controls;
    QList<Override> _overrides;
    QList<QMetaObject::Connection> _connections;
};
