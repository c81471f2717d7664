#include "JoystickComponent.h"

#include "Fact.h"
#include "Joystick.h"
#include "JoystickManager.h"
#include "JoystickSettings.h"

ZVR_LOGGING_CATEGORY(JoystickComponentLog, "AutoPilotPlugins.JoystickComponent")

JoystickComponent::JoystickComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownJoystickVehicleComponent, parent)
    , _name(tr("Joystick"))
{
    qCDebug(JoystickComponentLog) << this;
    JoystickManager *manager = JoystickManager::instance();
    connect(manager, &JoystickManager::activeJoystickChanged, this, &JoystickComponent::_activeJoystickChanged);
    connect(manager, &JoystickManager::activeJoystickChanged, this, &VehicleComponent::setupCompleteChanged);
    _activeJoystickChanged(manager->activeJoystick());
}

JoystickComponent::~JoystickComponent()
{
    qCDebug(JoystickComponentLog) << this;
}

QString JoystickComponent::description() const
{
    return tr("Configure axis calibration, button assignments, and input settings.");
}

QString JoystickComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/Joystick.png");
}

bool JoystickComponent::setupComplete() const
{
    Joystick *active = JoystickManager::instance()->activeJoystick();
    return !active || active->settings()->calibrated()->rawValue().toBool();
}

QUrl JoystickComponent::setupSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/VehicleSetup/JoystickComponent.qml"));
}

QUrl JoystickComponent::summaryQmlSource() const
{
    return QUrl(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/Common/JoystickComponentSummary.qml"));
}

void JoystickComponent::_activeJoystickChanged(Joystick *joystick)
{
    if (_joystick) {
        Fact *calibrated = _joystick->settings()->calibrated();
        disconnect(calibrated, &Fact::rawValueChanged, this, &VehicleComponent::setupCompleteChanged);
        disconnect(calibrated, &Fact::rawValueChanged, this, &JoystickComponent::_joystickCalibrationChanged);
        disconnect(_joystick, &Joystick::batteryStateChanged, this, &JoystickComponent::_joystickBatteryChanged);
        _joystick = nullptr;
    }
    if (joystick) {
        _joystick = joystick;
        Fact *calibrated = joystick->settings()->calibrated();
        connect(calibrated, &Fact::rawValueChanged, this, &VehicleComponent::setupCompleteChanged);
        connect(calibrated, &Fact::rawValueChanged, this, &JoystickComponent::_joystickCalibrationChanged);
        connect(joystick, &Joystick::batteryStateChanged, this, &JoystickComponent::_joystickBatteryChanged);
    }
    emit activeJoystickChanged();
    emit joystickStatusChanged();
}

void JoystickComponent::_joystickCalibrationChanged()
{
    emit joystickStatusChanged();
}

void JoystickComponent::_joystickBatteryChanged()
{
    emit joystickStatusChanged();
}

QString JoystickComponent::joystickStatusText() const
{
    if (!_joystick) {
        return tr("No joystick detected");
    }
    if (_joystick->axisCount() == 0) {
        return tr("Buttons only");
    }
    // Gamepads too: every joystick's output waits for a calibration.
    return _joystick->settings()->calibrated()->rawValue().toBool() ? tr("Calibrated") : tr("Needs calibration");
}

QString JoystickComponent::joystickFeaturesText() const
{
    if (!_joystick) {
        return QString();
    }
    QStringList features;
    if (_joystick->hasRumble()) {
        features.append(tr("Rumble"));
    }
    if (_joystick->hasRumbleTriggers()) {
        features.append(tr("Trigger Rumble"));
    }
    if (_joystick->hasLED()) {
        features.append(tr("LED"));
    }
    if (_joystick->hasGyroscope()) {
        features.append(tr("Gyro"));
    }
    if (_joystick->hasAccelerometer()) {
        features.append(tr("Accel"));
    }
    if (_joystick->touchpadCount() > 0) {
        features.append(tr("Touchpad"));
    }
    return features.join(QStringLiteral(", "));
}

#include "moc_JoystickComponent.cpp"
