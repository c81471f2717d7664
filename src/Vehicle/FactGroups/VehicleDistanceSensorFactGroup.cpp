#include "VehicleDistanceSensorFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

VehicleDistanceSensorFactGroup::VehicleDistanceSensorFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/DistanceSensorFact.json"), parent)
    , _rotationNoneFact(0, QStringLiteral("rotationNone"), FactMetaData::valueTypeDouble)
    , _rotationYaw45Fact(0, QStringLiteral("rotationYaw45"), FactMetaData::valueTypeDouble)
    , _rotationYaw90Fact(0, QStringLiteral("rotationYaw90"), FactMetaData::valueTypeDouble)
    , _rotationYaw135Fact(0, QStringLiteral("rotationYaw135"), FactMetaData::valueTypeDouble)
    , _rotationYaw180Fact(0, QStringLiteral("rotationYaw180"), FactMetaData::valueTypeDouble)
    , _rotationYaw225Fact(0, QStringLiteral("rotationYaw225"), FactMetaData::valueTypeDouble)
    , _rotationYaw270Fact(0, QStringLiteral("rotationYaw270"), FactMetaData::valueTypeDouble)
    , _rotationYaw315Fact(0, QStringLiteral("rotationYaw315"), FactMetaData::valueTypeDouble)
    , _rotationPitch90Fact(0, QStringLiteral("rotationPitch90"), FactMetaData::valueTypeDouble)
    , _rotationPitch270Fact(0, QStringLiteral("rotationPitch270"), FactMetaData::valueTypeDouble)
    , _minDistanceFact(0, QStringLiteral("minDistance"), FactMetaData::valueTypeDouble)
    , _maxDistanceFact(0, QStringLiteral("maxDistance"), FactMetaData::valueTypeDouble)
{
    _addFact(&_rotationNoneFact, _rotationNoneFact.name());
    _addFact(&_rotationYaw45Fact, _rotationYaw45Fact.name());
    _addFact(&_rotationYaw90Fact, _rotationYaw90Fact.name());
    _addFact(&_rotationYaw135Fact, _rotationYaw135Fact.name());
    _addFact(&_rotationYaw180Fact, _rotationYaw180Fact.name());
    _addFact(&_rotationYaw225Fact, _rotationYaw225Fact.name());
    _addFact(&_rotationYaw270Fact, _rotationYaw270Fact.name());
    _addFact(&_rotationYaw315Fact, _rotationYaw315Fact.name());
    _addFact(&_rotationPitch90Fact, _rotationPitch90Fact.name());
    _addFact(&_rotationPitch270Fact, _rotationPitch270Fact.name());
    _addFact(&_minDistanceFact, _minDistanceFact.name());
    _addFact(&_maxDistanceFact, _maxDistanceFact.name());

    _rotationNoneFact.setRawValue(kNaN);
    _rotationYaw45Fact.setRawValue(kNaN);
    _rotationYaw90Fact.setRawValue(kNaN);
    _rotationYaw135Fact.setRawValue(kNaN);
    _rotationYaw180Fact.setRawValue(kNaN);
    _rotationYaw225Fact.setRawValue(kNaN);
    _rotationYaw270Fact.setRawValue(kNaN);
    _rotationYaw315Fact.setRawValue(kNaN);
    _rotationPitch90Fact.setRawValue(kNaN);
    _rotationPitch270Fact.setRawValue(kNaN);
    _minDistanceFact.setRawValue(kNaN);
    _maxDistanceFact.setRawValue(kNaN);
}

Fact *VehicleDistanceSensorFactGroup::_directionFact(uint8_t orientation)
{
    switch (orientation) {
    case MAV_SENSOR_ROTATION_NONE:
        return &_rotationNoneFact;
    case MAV_SENSOR_ROTATION_YAW_45:
        return &_rotationYaw45Fact;
    case MAV_SENSOR_ROTATION_YAW_90:
        return &_rotationYaw90Fact;
    case MAV_SENSOR_ROTATION_YAW_135:
        return &_rotationYaw135Fact;
    case MAV_SENSOR_ROTATION_YAW_180:
        return &_rotationYaw180Fact;
    case MAV_SENSOR_ROTATION_YAW_225:
        return &_rotationYaw225Fact;
    case MAV_SENSOR_ROTATION_YAW_270:
        return &_rotationYaw270Fact;
    case MAV_SENSOR_ROTATION_YAW_315:
        return &_rotationYaw315Fact;
    case MAV_SENSOR_ROTATION_PITCH_90:
        return &_rotationPitch90Fact;
    case MAV_SENSOR_ROTATION_PITCH_270:
        return &_rotationPitch270Fact;
    default:
        return nullptr;
    }
}

void VehicleDistanceSensorFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_DISTANCE_SENSOR) {
        return;
    }
    mavlink_distance_sensor_t sensor;
    mavlink_msg_distance_sensor_decode(&message, &sensor);
    if (Fact *fact = _directionFact(sensor.orientation)) {
        fact->setRawValue(sensor.current_distance / 100.0);
    }
    _minDistanceFact.setRawValue(sensor.min_distance / 100.0);
    _maxDistanceFact.setRawValue(sensor.max_distance / 100.0);
    _setTelemetryAvailable(true);
}

#include "moc_VehicleDistanceSensorFactGroup.cpp"
