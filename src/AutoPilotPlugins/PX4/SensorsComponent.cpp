#include "SensorsComponent.h"

#include "PX4ParameterRead.h"

namespace {
const QString kGyroId = QStringLiteral("CAL_GYRO0_ID");
const QString kAccelId = QStringLiteral("CAL_ACC0_ID");
const QString kMagId = QStringLiteral("CAL_MAG0_ID");
const QString kHasMag = QStringLiteral("SYS_HAS_MAG");
const QString kDiffPressOffset = QStringLiteral("SENS_DPRES_OFF");
const QString kAirspeedCount = QStringLiteral("SYS_HAS_NUM_ASPD");
const QString kAirspeedMode = QStringLiteral("FW_ARSP_MODE");
const QString kAirspeedBreaker = QStringLiteral("CBRK_AIRSPD_CHK");
} // namespace

SensorsComponent::SensorsComponent(Vehicle *vehicle, AutoPilotPlugin *autopilot, QObject *parent)
    : VehicleComponent(vehicle, autopilot, AutoPilotPlugin::KnownSensorsVehicleComponent, parent)
    , _name(tr("Sensors"))
    , _deviceIds{kGyroId, kAccelId}
{
    // The list of sections follows the parameters it is made from (the compass switch, the
    // airspeed sensor), or a sensor the vehicle gave up stays listed until the page is rebuilt.
    connect(this, &VehicleComponent::setupCompleteChanged, this, [this] {
        const QStringList now = sections();
        if (now != _listedSections) {
            _listedSections = now;
            emit sectionsChanged();
        }
    });
    if (_airspeedCapable()) {
        _airspeedCalTriggerParams << kDiffPressOffset;
        // 1.14 already has the count parameter, though its rules still follow the older ones.
        if (vehicle->firmwareMajorVersion() >= 1 && vehicle->firmwareMinorVersion() >= 14) {
            _airspeedCalTriggerParams << kAirspeedCount;
        } else {
            _airspeedCalTriggerParams << kAirspeedMode << kAirspeedBreaker;
        }
    }
}

QString SensorsComponent::description() const
{
    return tr("Configure and calibrate gyroscope, accelerometer, magnetometer, and airspeed sensors.");
}

QString SensorsComponent::iconResource() const
{
    return QStringLiteral("/qmlimages/SensorsComponentIcon.png");
}

bool SensorsComponent::_airspeedCapable() const
{
    if (!_vehicle) {
        return false;
    }
    const int type = static_cast<int>(_vehicle->vehicleType());
    return type == MAV_TYPE_FIXED_WING || type == MAV_TYPE_AIRSHIP
        || (type >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && type <= MAV_TYPE_VTOL_RESERVED5);
}

bool SensorsComponent::_airspeedCountFirmware() const
{
    const int major = _vehicle->firmwareMajorVersion();
    return major > 1 || (major == 1 && _vehicle->firmwareMinorVersion() > 14);
}

bool SensorsComponent::_magDisabled() const
{
    return PX4ParameterRead::exists(_vehicle, kHasMag) && !PX4ParameterRead::rawValue(_vehicle, kHasMag).toBool();
}

bool SensorsComponent::_airspeedCalSupported() const
{
    if (!_airspeedCapable()) {
        return false;
    }
    if (_airspeedCountFirmware()) {
        return PX4ParameterRead::rawValue(_vehicle, kAirspeedCount).toBool();
    }
    return !PX4ParameterRead::rawValue(_vehicle, kAirspeedMode).toBool()
        && px4IntParam(_vehicle, kAirspeedBreaker) != kAirspeedBreakerDisabled;
}

bool SensorsComponent::_airspeedCalRequired() const
{
    return _airspeedCalSupported() && px4FloatParam(_vehicle, kDiffPressOffset) == 0.0f;
}

bool SensorsComponent::setupComplete() const
{
    for (const QString &id : _deviceIds) {
        if (px4FloatParam(_vehicle, id) == 0.0f) {
            return false;
        }
    }
    if (!_magDisabled() && px4FloatParam(_vehicle, kMagId) == 0.0f) {
        return false;
    }
    return !_airspeedCalRequired();
}

QUrl SensorsComponent::setupSource() const
{
    return QUrl::fromUserInput(QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/SensorsComponent.qml"));
}

QUrl SensorsComponent::summaryQmlSource() const
{
    return QUrl::fromUserInput(_airspeedCapable()
                                   ? QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/SensorsComponentSummaryFixedWing.qml")
                                   : QStringLiteral("qrc:/qml/Zelvaro/AutoPilotPlugins/PX4/SensorsComponentSummary.qml"));
}

QStringList SensorsComponent::sections() const
{
    QStringList sections;
    if (!_magDisabled()) {
        sections << tr("Compass");
    }
    sections << tr("Gyroscope") << tr("Accelerometer") << tr("Level Horizon");
    if (_airspeedCalSupported()) {
        sections << tr("Airspeed");
    }
    sections << tr("Orientations");
    if (_listedSections.isEmpty()) {
        _listedSections = sections;
    }
    return sections;
}

bool SensorsComponent::sectionSetupComplete(const QString &sectionName) const
{
    if (sectionName == tr("Compass")) {
        return _magDisabled() || px4FloatParam(_vehicle, kMagId) != 0.0f;
    }
    if (sectionName == tr("Gyroscope")) {
        return px4FloatParam(_vehicle, kGyroId) != 0.0f;
    }
    if (sectionName == tr("Accelerometer")) {
        return px4FloatParam(_vehicle, kAccelId) != 0.0f;
    }
    if (sectionName == tr("Level Horizon")) {
        return px4FloatParam(_vehicle, kAccelId) != 0.0f && px4FloatParam(_vehicle, kGyroId) != 0.0f;
    }
    if (sectionName == tr("Airspeed")) {
        return !_airspeedCalRequired();
    }
    return true;
}

QStringList SensorsComponent::setupCompleteChangedTriggerList() const
{
    QStringList triggers = _deviceIds;
    triggers << kMagId << kHasMag;
    if (_airspeedCapable()) {
        triggers << _airspeedCalTriggerParams;
    }
    return triggers;
}

#include "moc_SensorsComponent.cpp"
