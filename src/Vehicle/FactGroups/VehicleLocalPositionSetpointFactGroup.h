#pragma once

#include "FactGroup.h"

// The local NED position and velocity the vehicle aims for (POSITION_TARGET_LOCAL_NED);
// components the type mask ignores are shown as sent.
class VehicleLocalPositionSetpointFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *x READ x CONSTANT)
    Q_PROPERTY(Fact *y READ y CONSTANT)
    Q_PROPERTY(Fact *z READ z CONSTANT)
    Q_PROPERTY(Fact *vx READ vx CONSTANT)
    Q_PROPERTY(Fact *vy READ vy CONSTANT)
    Q_PROPERTY(Fact *vz READ vz CONSTANT)

public:
    explicit VehicleLocalPositionSetpointFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_POSITION_TARGET_LOCAL_NED}; }

    Fact *x() { return &_xFact; }
    Fact *y() { return &_yFact; }
    Fact *z() { return &_zFact; }
    Fact *vx() { return &_vxFact; }
    Fact *vy() { return &_vyFact; }
    Fact *vz() { return &_vzFact; }

private:
    Fact _xFact;
    Fact _yFact;
    Fact _zFact;
    Fact _vxFact;
    Fact _vyFact;
    Fact _vzFact;
};
