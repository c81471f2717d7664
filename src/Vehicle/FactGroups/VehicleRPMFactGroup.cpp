#include "VehicleRPMFactGroup.h"
#include "ZVRNaN.h"

#include <limits>

using ZVR::kNaN;

VehicleRPMFactGroup::VehicleRPMFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/Vehicle/RPMFact.json"), parent)
    , _rpm1Fact(0, QStringLiteral("rpm1"), FactMetaData::valueTypeDouble)
    , _rpm2Fact(0, QStringLiteral("rpm2"), FactMetaData::valueTypeDouble)
    , _rpm3Fact(0, QStringLiteral("rpm3"), FactMetaData::valueTypeDouble)
    , _rpm4Fact(0, QStringLiteral("rpm4"), FactMetaData::valueTypeDouble)
    , _rpmSensor1Fact(0, QStringLiteral("rpmSensor1"), FactMetaData::valueTypeDouble)
    , _rpmSensor2Fact(0, QStringLiteral("rpmSensor2"), FactMetaData::valueTypeDouble)
{
    _addFact(&_rpm1Fact, _rpm1Fact.name());
    _addFact(&_rpm2Fact, _rpm2Fact.name());
    _addFact(&_rpm3Fact, _rpm3Fact.name());
    _addFact(&_rpm4Fact, _rpm4Fact.name());
    _addFact(&_rpmSensor1Fact, _rpmSensor1Fact.name());
    _addFact(&_rpmSensor2Fact, _rpmSensor2Fact.name());

    _rpm1Fact.setRawValue(kNaN);
    _rpm2Fact.setRawValue(kNaN);
    _rpm3Fact.setRawValue(kNaN);
    _rpm4Fact.setRawValue(kNaN);
    _rpmSensor1Fact.setRawValue(kNaN);
    _rpmSensor2Fact.setRawValue(kNaN);
}

void VehicleRPMFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    switch (message.msgid) {
    case MAVLINK_MSG_ID_RAW_RPM: {
        mavlink_raw_rpm_t rawRpm;
        mavlink_msg_raw_rpm_decode(&message, &rawRpm);
        Fact *const facts[] = {&_rpm1Fact, &_rpm2Fact, &_rpm3Fact, &_rpm4Fact};
        if (rawRpm.index < 4) {
            facts[rawRpm.index]->setRawValue(rawRpm.frequency);
        }
        _setTelemetryAvailable(true);
        break;
    }
    case MAVLINK_MSG_ID_RPM: {
        mavlink_rpm_t rpm;
        mavlink_msg_rpm_decode(&message, &rpm);
        _rpmSensor1Fact.setRawValue(rpm.rpm1);
        _rpmSensor2Fact.setRawValue(rpm.rpm2);
        _setTelemetryAvailable(true);
        break;
    }
    default:
        break;
    }
}

#include "moc_VehicleRPMFactGroup.cpp"
