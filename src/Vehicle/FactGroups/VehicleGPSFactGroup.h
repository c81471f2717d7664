#pragma once

#include "FactGroup.h"

// One GPS receiver's fix: from GPS_RAW_INT for the first receiver, GPS2_RAW for the second.
class VehicleGPSFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *lat READ lat CONSTANT)
    Q_PROPERTY(Fact *lon READ lon CONSTANT)
    Q_PROPERTY(Fact *hdop READ hdop CONSTANT)
    Q_PROPERTY(Fact *vdop READ vdop CONSTANT)
    Q_PROPERTY(Fact *courseOverGround READ courseOverGround CONSTANT)
    Q_PROPERTY(Fact *count READ count CONSTANT)
    Q_PROPERTY(Fact *lock READ lock CONSTANT)

public:
    explicit VehicleGPSFactGroup(QObject *parent = nullptr, bool secondReceiver = false);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;

    bool isSecondReceiver() const { return _secondReceiver; }

    Fact *lat() { return &_latFact; }
    Fact *lon() { return &_lonFact; }
    Fact *hdop() { return &_hdopFact; }
    Fact *vdop() { return &_vdopFact; }
    Fact *courseOverGround() { return &_courseOverGroundFact; }
    Fact *count() { return &_countFact; }
    Fact *lock() { return &_lockFact; }

private:
    void _update(int32_t lat, int32_t lon, uint16_t eph, uint16_t epv, uint16_t cog, uint8_t satellites,
                 uint8_t fixType);

    const bool _secondReceiver;
    Fact _latFact;
    Fact _lonFact;
    Fact _hdopFact;
    Fact _vdopFact;
    Fact _courseOverGroundFact;
    Fact _countFact;
    Fact _lockFact;
};
