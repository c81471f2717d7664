#include "VehicleLocalPositionFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

VehicleLocalPositionFactGroup::VehicleLocalPositionFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/LocalPositionFact.json"), parent)
    , _xFact(0, QStringLiteral("x"), FactMetaData::valueTypeDouble)
    , _yFact(0, QStringLiteral("y"), FactMetaData::valueTypeDouble)
    , _zFact(0, QStringLiteral("z"), FactMetaData::valueTypeDouble)
    , _vxFact(0, QStringLiteral("vx"), FactMetaData::valueTypeDouble)
    , _vyFact(0, QStringLiteral("vy"), FactMetaData::valueTypeDouble)
    , _vzFact(0, QStringLiteral("vz"), FactMetaData::valueTypeDouble)
{
    _addFact(&_xFact, _xFact.name());
    _addFact(&_yFact, _yFact.name());
    _addFact(&_zFact, _zFact.name());
    _addFact(&_vxFact, _vxFact.name());
    _addFact(&_vyFact, _vyFact.name());
    _addFact(&_vzFact, _vzFact.name());

    _xFact.setRawValue(kNaN);
    _yFact.setRawValue(kNaN);
    _zFact.setRawValue(kNaN);
    _vxFact.setRawValue(kNaN);
    _vyFact.setRawValue(kNaN);
    _vzFact.setRawValue(kNaN);
}

void VehicleLocalPositionFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_LOCAL_POSITION_NED) {
        return;
    }
    mavlink_local_position_ned_t position;
    mavlink_msg_local_position_ned_decode(&message, &position);
    _xFact.setRawValue(position.x);
    _yFact.setRawValue(position.y);
    _zFact.setRawValue(position.z);
    _vxFact.setRawValue(position.vx);
    _vyFact.setRawValue(position.vy);
    _vzFact.setRawValue(position.vz);
    _setTelemetryAvailable(true);
}

#include "moc_VehicleLocalPositionFactGroup.cpp"
