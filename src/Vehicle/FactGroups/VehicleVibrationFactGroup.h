#pragma once

#include "FactGroup.h"

// Vibration levels on three axes and the accelerometer clipping counts (VIBRATION).
class VehicleVibrationFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *xAxis READ xAxis CONSTANT)
    Q_PROPERTY(Fact *yAxis READ yAxis CONSTANT)
    Q_PROPERTY(Fact *zAxis READ zAxis CONSTANT)
    Q_PROPERTY(Fact *clipCount1 READ clipCount1 CONSTANT)
    Q_PROPERTY(Fact *clipCount2 READ clipCount2 CONSTANT)
    Q_PROPERTY(Fact *clipCount3 READ clipCount3 CONSTANT)

public:
    explicit VehicleVibrationFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_VIBRATION}; }

    Fact *xAxis() { return &_xAxisFact; }
    Fact *yAxis() { return &_yAxisFact; }
    Fact *zAxis() { return &_zAxisFact; }
    Fact *clipCount1() { return &_clipCount1Fact; }
    Fact *clipCount2() { return &_clipCount2Fact; }
    Fact *clipCount3() { return &_clipCount3Fact; }

private:
    Fact _xAxisFact;
    Fact _yAxisFact;
    Fact _zAxisFact;
    Fact _clipCount1Fact;
    Fact _clipCount2Fact;
    Fact _clipCount3Fact;
};
