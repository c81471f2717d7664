#pragma once

#include "FactGroup.h"

// Motor speeds: up to four from RAW_RPM by index, and two sensors from RPM.
class VehicleRPMFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *rpm1 READ rpm1 CONSTANT)
    Q_PROPERTY(Fact *rpm2 READ rpm2 CONSTANT)
    Q_PROPERTY(Fact *rpm3 READ rpm3 CONSTANT)
    Q_PROPERTY(Fact *rpm4 READ rpm4 CONSTANT)
    Q_PROPERTY(Fact *rpmSensor1 READ rpmSensor1 CONSTANT)
    Q_PROPERTY(Fact *rpmSensor2 READ rpmSensor2 CONSTANT)

public:
    explicit VehicleRPMFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_RAW_RPM, MAVLINK_MSG_ID_RPM}; }

    Fact *rpm1() { return &_rpm1Fact; }
    Fact *rpm2() { return &_rpm2Fact; }
    Fact *rpm3() { return &_rpm3Fact; }
    Fact *rpm4() { return &_rpm4Fact; }
    Fact *rpmSensor1() { return &_rpmSensor1Fact; }
    Fact *rpmSensor2() { return &_rpmSensor2Fact; }

private:
    Fact _rpm1Fact;
    Fact _rpm2Fact;
    Fact _rpm3Fact;
    Fact _rpm4Fact;
    Fact _rpmSensor1Fact;
    Fact _rpmSensor2Fact;
};
