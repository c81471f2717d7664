#pragma once

#include "FactGroup.h"

// The first GNSS receiver: fix from GPS_RAW_INT (position only from the high-latency
// messages) and signal integrity from GNSS_INTEGRITY of its receiver id.
class VehicleGPSFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *lat READ lat CONSTANT)
    Q_PROPERTY(Fact *lon READ lon CONSTANT)
    Q_PROPERTY(Fact *mgrs READ mgrs CONSTANT)
    Q_PROPERTY(Fact *hdop READ hdop CONSTANT)
    Q_PROPERTY(Fact *vdop READ vdop CONSTANT)
    Q_PROPERTY(Fact *courseOverGround READ courseOverGround CONSTANT)
    Q_PROPERTY(Fact *yaw READ yaw CONSTANT)
    Q_PROPERTY(Fact *count READ count CONSTANT)
    Q_PROPERTY(Fact *lock READ lock CONSTANT)
    Q_PROPERTY(Fact *systemErrors READ systemErrors CONSTANT)
    Q_PROPERTY(Fact *spoofingState READ spoofingState CONSTANT)
    Q_PROPERTY(Fact *jammingState READ jammingState CONSTANT)
    Q_PROPERTY(Fact *authenticationState READ authenticationState CONSTANT)
    Q_PROPERTY(Fact *correctionsQuality READ correctionsQuality CONSTANT)
    Q_PROPERTY(Fact *systemQuality READ systemQuality CONSTANT)
    Q_PROPERTY(Fact *gnssSignalQuality READ gnssSignalQuality CONSTANT)
    Q_PROPERTY(Fact *postProcessingQuality READ postProcessingQuality CONSTANT)

public:
    explicit VehicleGPSFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override
    {
        return {MAVLINK_MSG_ID_GPS_RAW_INT, MAVLINK_MSG_ID_HIGH_LATENCY, MAVLINK_MSG_ID_HIGH_LATENCY2, MAVLINK_MSG_ID_GNSS_INTEGRITY};
    }

    Fact *lat() { return &_latFact; }
    Fact *lon() { return &_lonFact; }
    Fact *mgrs() { return &_mgrsFact; }
    Fact *hdop() { return &_hdopFact; }
    Fact *vdop() { return &_vdopFact; }
    Fact *courseOverGround() { return &_courseOverGroundFact; }
    Fact *yaw() { return &_yawFact; }
    Fact *count() { return &_countFact; }
    Fact *lock() { return &_lockFact; }
    Fact *systemErrors() { return &_systemErrorsFact; }
    Fact *spoofingState() { return &_spoofingStateFact; }
    Fact *jammingState() { return &_jammingStateFact; }
    Fact *authenticationState() { return &_authenticationStateFact; }
    Fact *correctionsQuality() { return &_correctionsQualityFact; }
    Fact *systemQuality() { return &_systemQualityFact; }
    Fact *gnssSignalQuality() { return &_gnssSignalQualityFact; }
    Fact *postProcessingQuality() { return &_postProcessingQualityFact; }

signals:
    void gnssIntegrityReceived();

protected:
    void _handleGnssIntegrity(const mavlink_message_t &message);
    void _setPosition(int32_t lat, int32_t lon);
    // The fields GPS_RAW_INT and GPS2_RAW share; UINT16_MAX and UINT8_MAX mark unknown values.
    void _setRawFix(int32_t lat, int32_t lon, uint8_t satellites, uint16_t eph, uint16_t epv, uint16_t cog, uint16_t yaw,
                    uint8_t fixType);

    uint8_t _gnssReceiverId = 0;

protected:
    Fact _latFact;
    Fact _lonFact;
    Fact _mgrsFact;
    Fact _hdopFact;
    Fact _vdopFact;
    Fact _courseOverGroundFact;
    Fact _yawFact;
    Fact _lockFact;
    Fact _countFact;
    Fact _systemErrorsFact;
    Fact _spoofingStateFact;
    Fact _jammingStateFact;
    Fact _authenticationStateFact;
    Fact _correctionsQualityFact;
    Fact _systemQualityFact;
    Fact _gnssSignalQualityFact;
    Fact _postProcessingQualityFact;
};
