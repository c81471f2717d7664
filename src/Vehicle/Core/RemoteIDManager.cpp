#include "RemoteIDManager.h"

#include "RemoteIDSettings.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"
#include "ZVRPositionManager.h"

#include <QtPositioning/QGeoPositionInfoSource>

#include <cmath>
#include <cstring>

ZVR_LOGGING_CATEGORY(RemoteIDManagerLog, "Vehicle.RemoteIDManager")

namespace {

constexpr int kIdOrMacSize = 20;
constexpr int kBasicIdSize = 20;
constexpr int kSelfIdSize = 23;
constexpr int kOperatorIdSize = 20;
constexpr int kArmErrorSize = 50;
constexpr qint64 kOdidEpochSecs = 1546300800; // 2019-01-01 00:00:00 UTC
const char *const kBasicIdMissingError = "missing basic_id message";

const uint8_t *idOrMac()
{
    static const uint8_t zeros[kIdOrMacSize] = {};
    return zeros;
}

} // namespace

RemoteIDManager::RemoteIDManager(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _settings(SettingsManager::instance()->remoteIDSettings())
    , _targetSystem(vehicle->id())
    , _targetComponent(0)
{
    _odidTimeoutTimer.setSingleShot(true);
    _odidTimeoutTimer.setInterval(kOdidTimeoutMSecs);
    connect(&_odidTimeoutTimer, &QTimer::timeout, this, &RemoteIDManager::_odidTimeout);

    _sendTimer.setSingleShot(false);
    _sendTimer.setInterval(kSendIntervalMSecs);
    connect(&_sendTimer, &QTimer::timeout, this, &RemoteIDManager::_sendMessages);

    connect(ZVRPositionManager::instance(), &ZVRPositionManager::positionInfoUpdated, this,
            &RemoteIDManager::_updateLastGCSPositionInfo);
}

void RemoteIDManager::setTimings(std::chrono::milliseconds odidTimeout, std::chrono::milliseconds sendInterval)
{
    _odidTimeoutTimer.setInterval(odidTimeout);
    _sendTimer.setInterval(sendInterval);
}

uint32_t RemoteIDManager::odidTimestamp(const QDateTime &utc)
{
    return static_cast<uint32_t>(utc.toSecsSinceEpoch() - kOdidEpochSecs);
}

QByteArray RemoteIDManager::fixedField(const QString &text, int size)
{
    QByteArray bytes = text.toLocal8Bit().left(size);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

void RemoteIDManager::_handleArmStatus(const mavlink_message_t &message)
{
    if (message.sysid != _vehicle->id()) {
        return;
    }
    if (message.compid != MAV_COMP_ID_ODID_TXRX_1 && message.compid != MAV_COMP_ID_ODID_TXRX_2
        && message.compid != MAV_COMP_ID_ODID_TXRX_3 && message.compid != MAV_COMP_ID_AUTOPILOT1) {
        return;
    }

    if (!_available) {
        _available = true;
        emit availableChanged();
        qCDebug(RemoteIDManagerLog) << "Receiving ODID_ARM_STATUS for first time. Mavlink Open Drone ID support is available.";
    }
    if (message.sysid != _targetSystem) {
        _targetSystem = message.sysid;
        qCDebug(RemoteIDManagerLog) << "Subscribing to ODID messages coming from system " << _targetSystem;
    }
    if (!_ridDeviceCommsGood) {
        _ridDeviceCommsGood = true;
        _sendTimer.start();
        emit ridDeviceCommsGoodChanged();
        qCDebug(RemoteIDManagerLog) << "Receiving ODID_ARM_STATUS from RID device";
    }
    _odidTimeoutTimer.start();

    mavlink_open_drone_id_arm_status_t armStatus;
    mavlink_msg_open_drone_id_arm_status_decode(&message, &armStatus);

    if (armStatus.status == MAV_ODID_ARM_STATUS_GOOD_TO_ARM) {
        if (_vehicleReportsBasicIDMissing) {
            _vehicleReportsBasicIDMissing = false;
            emit vehicleReportsBasicIDMissingChanged();
        }
        if (!_armStatusError.isEmpty()) {
            _armStatusError.clear();
            emit armStatusErrorChanged();
        }
        if (!_armStatusGoodToArm) {
            _armStatusGoodToArm = true;
            emit armStatusGoodToArmChanged();
            qCDebug(RemoteIDManagerLog) << "Arm status GOOD TO ARM.";
        }
    } else if (armStatus.status == MAV_ODID_ARM_STATUS_PRE_ARM_FAIL_GENERIC) {
        if (_armStatusGoodToArm) {
            _armStatusGoodToArm = false;
            emit armStatusGoodToArmChanged();
        }
        // The field need not be terminated: at most its 50 bytes are text.
        const QString error = QString::fromLatin1(armStatus.error, qstrnlen(armStatus.error, kArmErrorSize));
        const bool basicIdMissing = error == QLatin1String(kBasicIdMissingError);
        if (basicIdMissing != _vehicleReportsBasicIDMissing) {
            _vehicleReportsBasicIDMissing = basicIdMissing;
            emit vehicleReportsBasicIDMissingChanged();
            if (basicIdMissing) {
                qCDebug(RemoteIDManagerLog) << "Arm status error, basic_id is not set in RID device nor in GCS!";
            }
        }
        if (error != _armStatusError) {
            _armStatusError = error;
            emit armStatusErrorChanged();
            qCDebug(RemoteIDManagerLog) << "Arm status error:" << _armStatusError;
        }
    }
}

void RemoteIDManager::_odidTimeout()
{
    _ridDeviceCommsGood = false;
    _sendTimer.stop();
    emit ridDeviceCommsGoodChanged();
    qCDebug(RemoteIDManagerLog) << "We stopped receiving heartbeat from RID device.";
}

void RemoteIDManager::_updateLastGCSPositionInfo(QGeoPositionInfo update)
{
    if (update.isValid()) {
        _lastGcsPositionTime = update.timestamp().toUTC();
    }
}

void RemoteIDManager::_updateGcsPositionStatus(bool usable, const QString &error)
{
    if (!error.isEmpty() && error != _lastGcsPositionError) {
        _lastGcsPositionError = error;
        qCWarning(RemoteIDManagerLog) << "GCS GPS error:" << error;
    }
    if (usable != _gcsPositionUsable) {
        _gcsPositionUsable = usable;
        if (usable) {
            _lastGcsPositionError.clear();
        }
        emit gcsPositionUsableChanged();
    }
}

void RemoteIDManager::_sendMessages()
{
    QGeoCoordinate position;
    bool usable = false;
    QString error;

    if (_settings->locationType()->rawValue().toInt() == RemoteIDSettings::FIXED) {
        position = QGeoCoordinate(_settings->latitudeFixed()->rawValue().toDouble(),
                                  _settings->longitudeFixed()->rawValue().toDouble(),
                                  _settings->altitudeFixed()->rawValue().toDouble());
        if (std::fabs(position.latitude()) <= 90.0 && std::fabs(position.longitude()) <= 180.0) {
            usable = true;
        } else {
            error = tr("The provided coordinates for FIXED position are invalid.");
        }
    } else {
        ZVRPositionManager *positionManager = ZVRPositionManager::instance();
        position = positionManager->gcsPosition();
        const QGeoPositionInfoSource::Error positionError = positionManager->lastPositionError();
        if (!positionManager->geoPositionInfo().isValid()) {
            if (_lastGcsPositionTime.isValid()) {
                error = tr("GCS GPS data is not valid.");
            }
        } else if (positionError != QGeoPositionInfoSource::NoError
                   && positionError != QGeoPositionInfoSource::UpdateTimeoutError) {
            error = tr("GCS GPS data error: %1").arg(static_cast<int>(positionError));
        } else if (!position.isValid() || position.type() == QGeoCoordinate::InvalidCoordinate) {
            error = tr("GCS GPS data error: Invalid coordinate type.");
        } else if (_settings->region()->rawValue().toInt() == RemoteIDSettings::FAA
                   && position.type() != QGeoCoordinate::Coordinate3D) {
            error = tr("GCS GPS data error: Altitude data is mandatory for FAA regions.");
        } else if (_lastGcsPositionTime.isValid()
                   && _lastGcsPositionTime.msecsTo(QDateTime::currentDateTimeUtc()) <= kMaxGcsPositionAgeMSecs) {
            usable = true;
        } else {
            error = tr("GCS GPS data is older than 5 seconds");
        }
    }
    _updateGcsPositionStatus(usable, error);

    _sendSystem(position);

    if (_settings->basicIDValid() && _settings->sendBasicID()->rawValue().toBool()) {
        _sendBasicID();
    }
    if (_settings->sendSelfID()->rawValue().toBool() || _emergencyDeclared || _selfIDForced) {
        _sendSelfID();
    }
    const bool euRegion = _settings->region()->rawValue().toInt() == RemoteIDSettings::EU;
    if (_settings->operatorIDValidForRegion() && (_settings->sendOperatorID()->rawValue().toBool() || euRegion)) {
        _sendOperatorID();
    }
}

template<typename Packer>
void RemoteIDManager::_send(Packer packer)
{
    _vehicle->sendMessage(packer);
}

void RemoteIDManager::_sendSystem(const QGeoCoordinate &position)
{
    const bool usable = _gcsPositionUsable;
    const int32_t latitude = usable ? static_cast<int32_t>(position.latitude() * 1e7) : 0;
    const int32_t longitude = usable ? static_cast<int32_t>(position.longitude() * 1e7) : 0;
    // Outside FAA regions a position without altitude is usable: its altitude goes as the
    // message's "unknown", -1000, never as NaN.
    const float altitude =
        usable && std::isfinite(position.altitude()) ? static_cast<float>(position.altitude()) : -1000.0f;
    const uint8_t locationType = static_cast<uint8_t>(_settings->locationType()->rawValue().toUInt());
    const uint8_t classificationType = static_cast<uint8_t>(_settings->classificationType()->rawValue().toUInt());
    const uint8_t categoryEU = static_cast<uint8_t>(_settings->categoryEU()->rawValue().toUInt());
    const uint8_t classEU = static_cast<uint8_t>(_settings->classEU()->rawValue().toUInt());
    const uint32_t timestamp = odidTimestamp(QDateTime::currentDateTimeUtc());

    _send([&](uint8_t sysid, uint8_t compid, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_open_drone_id_system_pack_chan(sysid, compid, channel, message, static_cast<uint8_t>(_targetSystem),
                                                   static_cast<uint8_t>(_targetComponent), idOrMac(), locationType,
                                                   classificationType, latitude, longitude, 1, 0, -1000.0f, -1000.0f,
                                                   categoryEU, classEU, altitude, timestamp);
    });
}

void RemoteIDManager::_sendBasicID()
{
    const QByteArray basicId = fixedField(_settings->basicID()->rawValue().toString(), kBasicIdSize);
    const uint8_t idType = static_cast<uint8_t>(_settings->basicIDType()->rawValue().toUInt());
    const uint8_t uaType = static_cast<uint8_t>(_settings->basicIDUaType()->rawValue().toUInt());
    _send([&](uint8_t sysid, uint8_t compid, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_open_drone_id_basic_id_pack_chan(sysid, compid, channel, message, static_cast<uint8_t>(_targetSystem),
                                                     static_cast<uint8_t>(_targetComponent), idOrMac(), idType, uaType,
                                                     reinterpret_cast<const uint8_t *>(basicId.constData()));
    });
}

void RemoteIDManager::_sendSelfID()
{
    QString text;
    if (_emergencyDeclared) {
        text = _settings->selfIDEmergency()->rawValue().toString();
    } else {
        switch (_settings->selfIDType()->rawValue().toInt()) {
        case 0:
            text = _settings->selfIDFree()->rawValue().toString();
            break;
        case 2:
            text = _settings->selfIDExtended()->rawValue().toString();
            break;
        default:
            text = _settings->selfIDEmergency()->rawValue().toString();
            break;
        }
    }
    const QByteArray description = fixedField(text, kSelfIdSize);
    const uint8_t descriptionType = _emergencyDeclared
        ? static_cast<uint8_t>(MAV_ODID_DESC_TYPE_EMERGENCY)
        : static_cast<uint8_t>(_settings->selfIDType()->rawValue().toUInt());
    _send([&](uint8_t sysid, uint8_t compid, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_open_drone_id_self_id_pack_chan(sysid, compid, channel, message, static_cast<uint8_t>(_targetSystem),
                                                    static_cast<uint8_t>(_targetComponent), idOrMac(), descriptionType,
                                                    description.constData());
    });
}

void RemoteIDManager::_sendOperatorID()
{
    const bool euRegion = _settings->region()->rawValue().toInt() == RemoteIDSettings::EU;
    const QString operatorId = euRegion ? _settings->operatorIDEU()->rawValue().toString()
                                        : _settings->operatorIDFAA()->rawValue().toString();
    const QByteArray field = fixedField(operatorId, kOperatorIdSize);
    const uint8_t idType = static_cast<uint8_t>(_settings->operatorIDType()->rawValue().toUInt());
    _send([&](uint8_t sysid, uint8_t compid, uint8_t channel, mavlink_message_t *message) {
        mavlink_msg_open_drone_id_operator_id_pack_chan(sysid, compid, channel, message,
                                                        static_cast<uint8_t>(_targetSystem),
                                                        static_cast<uint8_t>(_targetComponent), idOrMac(), idType,
                                                        field.constData());
    });
}

void RemoteIDManager::setEmergency(bool declare)
{
    _emergencyDeclared = declare;
    emit emergencyDeclaredChanged();
    // Once an emergency has been declared the self id goes out every tick, so that
    // clearing it is broadcast too.
    _selfIDForced = true;
    qCDebug(RemoteIDManagerLog) << (declare ? "Emergency declared." : "Emergency cleared.");
}

#include "moc_RemoteIDManager.cpp"
