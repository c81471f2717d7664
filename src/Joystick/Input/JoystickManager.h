#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <functional>

#include "Joystick.h"
#include "JoystickVehicle.h"

class JoystickManagerSettings;

// Owns the joysticks of the process, keyed by name, chooses the active one and records for
// which vehicle ids joystick control is enabled. Only the active joystick drives a vehicle,
// and only the active vehicle.
class JoystickManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList availableJoystickNames READ availableJoystickNames NOTIFY availableJoystickNamesChanged)
    Q_PROPERTY(Joystick *activeJoystick READ activeJoystick NOTIFY activeJoystickChanged)
    Q_PROPERTY(bool activeJoystickEnabledForActiveVehicle READ activeJoystickEnabledForActiveVehicle
                   WRITE setActiveJoystickEnabledForActiveVehicle NOTIFY activeJoystickEnabledForActiveVehicleChanged)
    Q_PROPERTY(int joystickCount READ joystickCount NOTIFY availableJoystickNamesChanged)
    Q_PROPERTY(QString activeJoystickEnableRefusal READ activeJoystickEnableRefusal NOTIFY activeJoystickEnableRefusalChanged)

public:
    // Returns false when discovery failed; the map holds every connected device by name.
    using Discovery = std::function<bool(QMap<QString, Joystick *> &joysticks)>;

    static JoystickManager *instance();
    // Any thread: the manager when it exists, never creating it.
    static JoystickManager *existingInstance();
    ~JoystickManager() override;

    QStringList availableJoystickNames() const { return _joysticks.keys(); }
    Joystick *activeJoystick() const { return _activeJoystick; }
    bool hasActiveJoystick() const { return !_activeJoystick.isNull(); }
    int joystickCount() const { return static_cast<int>(_joysticks.size()); }
    bool activeJoystickEnabledForActiveVehicle() const;
    // Enabling is refused (and the change signal emitted, so a switch flips back) while
    // activeJoystickEnableRefusal is not empty; disabling always goes through.
    void setActiveJoystickEnabledForActiveVehicle(bool enabled);
    // Why control cannot be enabled for the active vehicle now, for the user; empty when it can.
    QString activeJoystickEnableRefusal() const;

    Q_INVOKABLE QStringList linkedGroupMembers(const QString &groupId) const;
    Q_INVOKABLE Joystick *joystickByName(const QString &name) const;

    // Any thread: reads the setting through the fact's lock.
    bool _joystickEnabledForVehicleId(int vehicleId) const;
    bool _joystickEnabledForVehicle(const JoystickVehicle *vehicle) const;
    void _setJoystickEnabledForVehicle(const JoystickVehicle *vehicle, bool enabled);
    // A joystick whose stored mapping was unusable turns control off for the active vehicle.
    void _disableJoystickForActiveVehicle();
    void _setActiveJoystick(Joystick *joystick);
    JoystickVehicle *activeVehicle() const { return _activeVehicle; }

    // Tests replace SDL's discovery; the default asks the SDL back end.
    void setDiscovery(Discovery discovery) { _discovery = std::move(discovery); }
    // Where the joysticks find the extra and MAVLink actions of their catalogues; handed to
    // every joystick found from here on and to those known now.
    void setActionSources(const Joystick::ExtraActionsProvider &extraActions,
                          const Joystick::MavlinkActionLabelsProvider &mavlinkActionLabels);
    // Without SDL (tests with a replaced discovery) init only discovers.
    void setUseSdl(bool useSdl) { _useSdl = useSdl; }

public slots:
    void init();
    // The vehicle side's adapter for the active vehicle, or null; not owned.
    void _activeVehicleChanged(JoystickVehicle *vehicle);
    void _checkForAddedOrRemovedJoysticks();
    // Relays of SDL's device events, queued by the event watch.
    void _handleUpdateComplete(int instanceId);
    void _handleBatteryUpdated(int instanceId);
    void _handleGamepadRemapped(int instanceId);
    void _handleTouchpadEvent(int instanceId, int touchpad, int finger, bool down, float x, float y, float pressure);
    void _handleSensorUpdate(int instanceId, int sensor, float x, float y, float z);

signals:
    void activeJoystickChanged(Joystick *joystick);
    void activeJoystickEnabledForActiveVehicleChanged();
    void availableJoystickNamesChanged();
    void activeJoystickEnableRefusalChanged();

private slots:
    void _setActiveJoystickByName(const QString &name);

private:
    explicit JoystickManager(QObject *parent = nullptr);

    void _updatePollingTimer();
    void _pump();
    void _setActiveJoystickFromSettings();
    // Stops the active joystick's vehicle polling and announces that none is active.
    void _clearActiveJoystick();
    void _enabledListChanged();
    void _updateMayDrive();
    void _activeCalibrationChanged();
    void _applyActiveVehicle();
    void _offerVehicleActions();
    void _release(Joystick *joystick);
    Joystick *_findJoystickByInstanceId(int instanceId) const;
    QStringList _enabledIds() const;

    JoystickManagerSettings *_settings = nullptr;
    QPointer<Joystick> _activeJoystick;
    QMap<QString, Joystick *> _joysticks;
    QPointer<JoystickVehicle> _activeVehicle;
    QMetaObject::Connection _calibratedConnection;
    QMetaObject::Connection _flightModesConnection;
    QTimer _pumpTimer;
    Discovery _discovery;
    Joystick::ExtraActionsProvider _extraActions;
    Joystick::MavlinkActionLabelsProvider _mavlinkActionLabels;
    bool _useSdl = true;
    bool _sdlStarted = false;
};
