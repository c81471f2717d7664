#include "VehicleVibrationFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

VehicleVibrationFactGroup::VehicleVibrationFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/VibrationFact.json"), parent)
    , _xAxisFact(0, QStringLiteral("xAxis"), FactMetaData::valueTypeDouble)
    , _yAxisFact(0, QStringLiteral("yAxis"), FactMetaData::valueTypeDouble)
    , _zAxisFact(0, QStringLiteral("zAxis"), FactMetaData::valueTypeDouble)
    , _clipCount1Fact(0, QStringLiteral("clipCount1"), FactMetaData::valueTypeUint32)
    , _clipCount2Fact(0, QStringLiteral("clipCount2"), FactMetaData::valueTypeUint32)
    , _clipCount3Fact(0, QStringLiteral("clipCount3"), FactMetaData::valueTypeUint32)
{
    _addFact(&_xAxisFact, _xAxisFact.name());
    _addFact(&_yAxisFact, _yAxisFact.name());
    _addFact(&_zAxisFact, _zAxisFact.name());
    _addFact(&_clipCount1Fact, _clipCount1Fact.name());
    _addFact(&_clipCount2Fact, _clipCount2Fact.name());
    _addFact(&_clipCount3Fact, _clipCount3Fact.name());

    _xAxisFact.setRawValue(kNaN);
    _yAxisFact.setRawValue(kNaN);
    _zAxisFact.setRawValue(kNaN);
}

void VehicleVibrationFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid != MAVLINK_MSG_ID_VIBRATION) {
        return;
    }
    mavlink_vibration_t vibration;
    mavlink_msg_vibration_decode(&message, &vibration);
    _xAxisFact.setRawValue(vibration.vibration_x);
    _yAxisFact.setRawValue(vibration.vibration_y);
    _zAxisFact.setRawValue(vibration.vibration_z);
    _clipCount1Fact.setRawValue(vibration.clipping_0);
    _clipCount2Fact.setRawValue(vibration.clipping_1);
    _clipCount3Fact.setRawValue(vibration.clipping_2);
    _setTelemetryAvailable(true);
}

#include "moc_VehicleVibrationFactGroup.cpp"
