#include "JoystickManager.h"

#include "JoystickManagerSettings.h"
#include "JoystickSDL.h"
#include "JoystickSettings.h"
#include "SDLJoystick.h"
#include "SettingsManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(JoystickManagerLog, "Joystick.JoystickManager")

namespace {
JoystickManager *s_joystickManager = nullptr;
bool s_destroyed = false;
}

JoystickManager *JoystickManager::instance()
{
    if (!s_joystickManager && !s_destroyed) {
        s_joystickManager = new JoystickManager();
        qAddPostRoutine([] {
            delete s_joystickManager;
            s_joystickManager = nullptr;
            s_destroyed = true;
        });
    }
    return s_joystickManager;
}

JoystickManager *JoystickManager::existingInstance()
{
    return s_joystickManager;
}

JoystickManager::JoystickManager(QObject *parent)
    : QObject(parent)
    , _settings(SettingsManager::instance()->joystickManagerSettings())
    , _discovery(&JoystickSDL::discover)
{
    _pumpTimer.setInterval(500);
    connect(&_pumpTimer, &QTimer::timeout, this, &JoystickManager::_pump);
    connect(_settings->activeJoystickName(), &Fact::rawValueChanged, this,
            [this](const QVariant &value) { _setActiveJoystickByName(value.toString()); });
    connect(_settings->joystickEnabledVehiclesIds(), &Fact::rawValueChanged, this, &JoystickManager::_enabledListChanged);
    qCDebug(JoystickManagerLog) << this;
}

JoystickManager::~JoystickManager()
{
    _pumpTimer.stop();
    for (auto it = _joysticks.cbegin(); it != _joysticks.cend(); ++it) {
        qCDebug(JoystickManagerLog) << "Releasing joystick:" << it.key();
        it.value()->stop();
        delete it.value();
    }
    _joysticks.clear();
    if (_sdlStarted) {
        SDLJoystick::removeEventWatch();
        SDLJoystick::shutdown();
    }
    JoystickSDL::clearRegistry();
    qCDebug(JoystickManagerLog) << this;
}

void JoystickManager::init()
{
    qCDebug(JoystickManagerLog) << "init";
    if (_useSdl) {
        if (!SDLJoystick::init()) {
            return;
        }
        _sdlStarted = true;
        SDLJoystick::addEventWatch(this);
    }
    _checkForAddedOrRemovedJoysticks();
    _updatePollingTimer();
}

void JoystickManager::_updatePollingTimer()
{
    if (_pumpTimer.isActive()) {
        return;
    }
    qCDebug(JoystickManagerLog) << "Starting SDL event pump timer";
    _pumpTimer.start();
}

void JoystickManager::_pump()
{
    if (_sdlStarted) {
        SDLJoystick::pumpEvents();
    }
    for (Joystick *joystick : std::as_const(_joysticks)) {
        joystick->_restartEndedPolling();
    }
}

void JoystickManager::setActionSources(const Joystick::ExtraActionsProvider &extraActions,
                                       const Joystick::MavlinkActionLabelsProvider &mavlinkActionLabels)
{
    _extraActions = extraActions;
    _mavlinkActionLabels = mavlinkActionLabels;
    for (Joystick *joystick : std::as_const(_joysticks)) {
        joystick->setActionSources(_extraActions, _mavlinkActionLabels);
    }
}

void JoystickManager::_checkForAddedOrRemovedJoysticks()
{
    qCDebug(JoystickManagerLog) << "Checking for added/removed joysticks, current count:" << _joysticks.size();
    QMap<QString, Joystick *> found;
    if (!_discovery || !_discovery(found)) {
        // Keeping what we have beats dropping devices that may still be there.
        qCWarning(JoystickManagerLog) << "Joystick discovery failed, keeping the known joysticks";
        return;
    }
    qCDebug(JoystickManagerLog) << "Discovery returned" << found.size() << "joysticks";

    // Compared by identity as well as name: discovery may put a new object under an old name.
    const auto keptUnder = [&found](const QString &name, const Joystick *joystick) {
        return found.value(name) == joystick;
    };
    if (_activeJoystick) {
        const QString name = _joysticks.key(_activeJoystick);
        if (name.isEmpty() || !keptUnder(name, _activeJoystick)) {
            qCInfo(JoystickManagerLog) << "Active joystick removed:" << (name.isEmpty() ? QStringLiteral("<stale>") : name);
            _clearActiveJoystick();
        }
    }
    for (auto it = _joysticks.cbegin(); it != _joysticks.cend(); ++it) {
        if (!keptUnder(it.key(), it.value())) {
            qCInfo(JoystickManagerLog) << "Joystick disconnected, releasing:" << it.key();
            _release(it.value());
        }
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!_joysticks.contains(it.key())) {
            qCInfo(JoystickManagerLog) << "New joystick added:" << it.key();
        }
        if (_joysticks.value(it.key()) != it.value()) {
            it.value()->setActionSources(_extraActions, _mavlinkActionLabels);
            connect(it.value(), &Joystick::pollingFailed, this, &JoystickManager::_checkForAddedOrRemovedJoysticks,
                    Qt::QueuedConnection);
        }
    }
    _joysticks = found;
    _setActiveJoystickFromSettings();
    _updatePollingTimer();
    emit availableJoystickNamesChanged();
}

void JoystickManager::_release(Joystick *joystick)
{
    joystick->_setMayDriveVehicle(false);
    joystick->_stopAllPollingForVehicle();
    joystick->stop();
    disconnect(joystick, nullptr, this, nullptr);
    joystick->deleteLater();
}

void JoystickManager::_clearActiveJoystick()
{
    disconnect(_calibratedConnection);
    _activeJoystick->_setMayDriveVehicle(false);
    _activeJoystick->_stopAllPollingForVehicle();
    _activeJoystick = nullptr;
    emit activeJoystickChanged(nullptr);
    emit activeJoystickEnableRefusalChanged();
}

void JoystickManager::_setActiveJoystickFromSettings()
{
    const QString saved = _settings->activeJoystickName()->rawValue().toString();
    if (!saved.isEmpty() && _joysticks.contains(saved)) {
        _setActiveJoystickByName(saved);
        return;
    }
    if (_joysticks.isEmpty()) {
        return;
    }
    const QString first = _joysticks.firstKey();
    qCDebug(JoystickManagerLog) << "Auto-selecting first available joystick:" << first;
    // Writing the setting selects it through the setting's change signal as well.
    _settings->activeJoystickName()->setRawValue(first);
    _setActiveJoystickByName(first);
}

void JoystickManager::_setActiveJoystickByName(const QString &name)
{
    if (!name.isEmpty() && _joysticks.contains(name)) {
        _setActiveJoystick(_joysticks.value(name));
        return;
    }
    if (_activeJoystick) {
        _clearActiveJoystick();
        emit activeJoystickEnabledForActiveVehicleChanged();
    }
}

void JoystickManager::_setActiveJoystick(Joystick *joystick)
{
    if (joystick && _joysticks.value(joystick->name()) != joystick) {
        qCWarning(JoystickManagerLog) << "Set active not in map" << joystick->name();
        return;
    }
    if (joystick == _activeJoystick) {
        return;
    }
    if (_activeJoystick) {
        _clearActiveJoystick();
    }
    if (!joystick) {
        emit activeJoystickEnabledForActiveVehicleChanged();
        return;
    }
    qCDebug(JoystickManagerLog) << "Set active:" << joystick->name();
    _activeJoystick = joystick;
    _calibratedConnection = connect(joystick->settings()->calibrated(), &Fact::rawValueChanged, this,
                                    &JoystickManager::_activeCalibrationChanged);
    if (_activeVehicle && _joystickEnabledForVehicle(_activeVehicle)) {
        if (!joystick->settings()->calibrated()->rawValue().toBool()) {
            qCWarning(JoystickManagerLog) << "Active joystick not calibrated but enabled, cannot start polling for "
                                             "active vehicle. Setting joystick for vehicle to disabled.";
            _setJoystickEnabledForVehicle(_activeVehicle, false);
        } else {
            _updateMayDrive();
            joystick->_startPollingForVehicle(*_activeVehicle);
        }
    }
    _updateMayDrive();
    _offerVehicleActions();
    emit activeJoystickChanged(joystick);
    emit activeJoystickEnabledForActiveVehicleChanged();
    emit activeJoystickEnableRefusalChanged();
}

void JoystickManager::_activeVehicleChanged(JoystickVehicle *vehicle)
{
    _activeVehicle = vehicle;
    disconnect(_flightModesConnection);
    if (vehicle) {
        _flightModesConnection = connect(vehicle, &JoystickVehicle::flightModesChanged, this, &JoystickManager::_offerVehicleActions);
    }
    _applyActiveVehicle();
    _offerVehicleActions();
    emit activeJoystickEnableRefusalChanged();
}

void JoystickManager::_applyActiveVehicle()
{
    JoystickVehicle *vehicle = _activeVehicle;
    if (!_activeJoystick) {
        _updateMayDrive();
        return;
    }
    _activeJoystick->_setMayDriveVehicle(false);
    _activeJoystick->_stopAllPollingForVehicle();
    if (vehicle && _joystickEnabledForVehicle(vehicle)) {
        if (!_activeJoystick->settings()->calibrated()->rawValue().toBool()) {
            qCWarning(JoystickManagerLog) << "Active joystick not calibrated but enabled, cannot start polling for "
                                             "active vehicle. Setting joystick to disabled.";
            _setJoystickEnabledForVehicle(vehicle, false);
            return;
        }
        _updateMayDrive();
        _activeJoystick->_startPollingForVehicle(*vehicle);
    }
    _updateMayDrive();
    emit activeJoystickEnabledForActiveVehicleChanged();
}

void JoystickManager::_offerVehicleActions()
{
    // Vehicle polling builds the list itself; before it, the setup page still offers the
    // active vehicle's flight modes for assignment.
    if (_activeJoystick && !(_activeJoystick->pollingFlags() & Joystick::PollingForVehicle)) {
        _activeJoystick->_buildAvailableButtonsActionList(_activeVehicle);
    }
}

void JoystickManager::_activeCalibrationChanged()
{
    // A joystick that lost its calibration sends nothing: control for the vehicle goes off
    // rather than staying on in name only.
    if (_activeJoystick && _activeVehicle && _joystickEnabledForVehicle(_activeVehicle)
        && !_activeJoystick->settings()->calibrated()->rawValue().toBool()) {
        qCInfo(JoystickManagerLog) << "Active joystick lost its calibration, disabling it for the active vehicle";
        _setJoystickEnabledForVehicle(_activeVehicle, false);
    }
    emit activeJoystickEnableRefusalChanged();
}

void JoystickManager::_enabledListChanged()
{
    _updateMayDrive();
    if (_activeVehicle && _activeJoystick) {
        if (_joystickEnabledForVehicle(_activeVehicle)) {
            if (!(_activeJoystick->pollingFlags() & Joystick::PollingForVehicle)) {
                _activeJoystick->_startPollingForVehicle(*_activeVehicle);
            }
        } else {
            _activeJoystick->_stopAllPollingForVehicle();
        }
    }
    emit activeJoystickEnabledForActiveVehicleChanged();
}

void JoystickManager::_updateMayDrive()
{
    const bool enabled = _activeVehicle && _joystickEnabledForVehicle(_activeVehicle);
    for (Joystick *joystick : std::as_const(_joysticks)) {
        joystick->_setMayDriveVehicle(enabled && joystick == _activeJoystick);
    }
}

QStringList JoystickManager::_enabledIds() const
{
    return _settings->joystickEnabledVehiclesIds()->rawValue().toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool JoystickManager::_joystickEnabledForVehicleId(int vehicleId) const
{
    return _enabledIds().contains(QString::number(vehicleId));
}

bool JoystickManager::_joystickEnabledForVehicle(const JoystickVehicle *vehicle) const
{
    return vehicle && _joystickEnabledForVehicleId(vehicle->id());
}

void JoystickManager::_setJoystickEnabledForVehicle(const JoystickVehicle *vehicle, bool enabled)
{
    if (!vehicle) {
        return;
    }
    const QString id = QString::number(vehicle->id());
    QStringList ids = _enabledIds();
    if (enabled) {
        if (!ids.contains(id)) {
            ids.append(id);
        }
    } else {
        ids.removeAll(id);
    }
    _settings->joystickEnabledVehiclesIds()->setRawValue(ids.join(QLatin1Char(',')));
}

void JoystickManager::_disableJoystickForActiveVehicle()
{
    _setJoystickEnabledForVehicle(_activeVehicle, false);
}

bool JoystickManager::activeJoystickEnabledForActiveVehicle() const
{
    return _activeVehicle && _activeJoystick && _joystickEnabledForVehicle(_activeVehicle);
}

void JoystickManager::setActiveJoystickEnabledForActiveVehicle(bool enabled)
{
    if (!_activeVehicle) {
        return;
    }
    if (enabled) {
        const QString refusal = activeJoystickEnableRefusal();
        if (!refusal.isEmpty()) {
            qCWarning(JoystickManagerLog) << "Joystick control not enabled:" << refusal;
            emit activeJoystickEnabledForActiveVehicleChanged();
            return;
        }
    }
    _setJoystickEnabledForVehicle(_activeVehicle, enabled);
}

QString JoystickManager::activeJoystickEnableRefusal() const
{
    if (!_activeJoystick) {
        return tr("No joystick is connected.");
    }
    if (!_activeVehicle) {
        return tr("Connect a vehicle to enable joystick control for it.");
    }
    // Output of every kind, gamepads included, waits for a calibration.
    if (!_activeJoystick->settings()->calibrated()->rawValue().toBool()) {
        return tr("Calibrate the joystick first: it sends nothing to the vehicle until it is calibrated.");
    }
    return QString();
}

QStringList JoystickManager::linkedGroupMembers(const QString &groupId) const
{
    QStringList names;
    if (groupId.isEmpty()) {
        return names;
    }
    for (auto it = _joysticks.cbegin(); it != _joysticks.cend(); ++it) {
        if (it.value()->linkedGroupId() == groupId) {
            names.append(it.key());
        }
    }
    return names;
}

Joystick *JoystickManager::joystickByName(const QString &name) const
{
    return _joysticks.value(name);
}

Joystick *JoystickManager::_findJoystickByInstanceId(int instanceId) const
{
    for (Joystick *joystick : _joysticks) {
        auto *sdl = qobject_cast<JoystickSDL *>(joystick);
        if (sdl && sdl->instanceId() == instanceId) {
            return sdl;
        }
    }
    return nullptr;
}

void JoystickManager::_handleUpdateComplete(int instanceId)
{
    if (Joystick *joystick = _findJoystickByInstanceId(instanceId)) {
        emit joystick->updateComplete();
    }
}

void JoystickManager::_handleBatteryUpdated(int instanceId)
{
    if (Joystick *joystick = _findJoystickByInstanceId(instanceId)) {
        qCDebug(JoystickManagerLog) << "Battery updated for" << joystick->name();
        emit joystick->batteryStateChanged();
    }
}

void JoystickManager::_handleGamepadRemapped(int instanceId)
{
    if (Joystick *joystick = _findJoystickByInstanceId(instanceId)) {
        qCDebug(JoystickManagerLog) << "Gamepad remapped:" << joystick->name();
        emit joystick->mappingRemapped();
    }
}

void JoystickManager::_handleTouchpadEvent(int instanceId, int touchpad, int finger, bool down, float x, float y,
                                           float pressure)
{
    if (Joystick *joystick = _findJoystickByInstanceId(instanceId)) {
        emit joystick->touchpadEvent(touchpad, finger, down, x, y, pressure);
    }
}

void JoystickManager::_handleSensorUpdate(int instanceId, int sensor, float x, float y, float z)
{
    Joystick *joystick = _findJoystickByInstanceId(instanceId);
    if (!joystick) {
        return;
    }
    const QVector3D data(x, y, z);
    auto *sdl = qobject_cast<JoystickSDL *>(joystick);
    if (sensor == 1 || sensor == 3 || sensor == 5) {
        if (sdl) {
            sdl->cacheAccelerometer(data);
        }
        emit joystick->accelerometerDataUpdated(data);
    } else if (sensor == 2 || sensor == 4 || sensor == 6) {
        if (sdl) {
            sdl->cacheGyroscope(data);
        }
        emit joystick->gyroscopeDataUpdated(data);
    }
}

#include "moc_JoystickManager.cpp"
