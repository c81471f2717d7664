#pragma once

#include "FactGroup.h"

class VehicleServiceHost;

// The vehicle's own telemetry facts: attitude and rates, speeds, altitudes, distances
// and headings, flight time, throttle, IMU temperature and RC signal strength. The
// vehicle derives from it, so QML reads them as vehicle.roll, vehicle.rcRSSI and so on.
class VehicleFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *roll READ roll CONSTANT)
    Q_PROPERTY(Fact *pitch READ pitch CONSTANT)
    Q_PROPERTY(Fact *heading READ heading CONSTANT)
    Q_PROPERTY(Fact *rollRate READ rollRate CONSTANT)
    Q_PROPERTY(Fact *pitchRate READ pitchRate CONSTANT)
    Q_PROPERTY(Fact *yawRate READ yawRate CONSTANT)
    Q_PROPERTY(Fact *groundSpeed READ groundSpeed CONSTANT)
    Q_PROPERTY(Fact *airSpeed READ airSpeed CONSTANT)
    Q_PROPERTY(Fact *airSpeedSetpoint READ airSpeedSetpoint CONSTANT)
    Q_PROPERTY(Fact *climbRate READ climbRate CONSTANT)
    Q_PROPERTY(Fact *altitudeRelative READ altitudeRelative CONSTANT)
    Q_PROPERTY(Fact *altitudeAMSL READ altitudeAMSL CONSTANT)
    Q_PROPERTY(Fact *altitudeAboveTerr READ altitudeAboveTerr CONSTANT)
    Q_PROPERTY(Fact *altitudeTuning READ altitudeTuning CONSTANT)
    Q_PROPERTY(Fact *altitudeTuningSetpoint READ altitudeTuningSetpoint CONSTANT)
    Q_PROPERTY(Fact *xTrackError READ xTrackError CONSTANT)
    Q_PROPERTY(Fact *rangeFinderDist READ rangeFinderDist CONSTANT)
    Q_PROPERTY(Fact *flightDistance READ flightDistance CONSTANT)
    Q_PROPERTY(Fact *distanceToHome READ distanceToHome CONSTANT)
    Q_PROPERTY(Fact *timeToHome READ timeToHome CONSTANT)
    Q_PROPERTY(Fact *missionItemIndex READ missionItemIndex CONSTANT)
    Q_PROPERTY(Fact *headingToNextWP READ headingToNextWP CONSTANT)
    Q_PROPERTY(Fact *distanceToNextWP READ distanceToNextWP CONSTANT)
    Q_PROPERTY(Fact *headingToHome READ headingToHome CONSTANT)
    Q_PROPERTY(Fact *headingFromHome READ headingFromHome CONSTANT)
    Q_PROPERTY(Fact *headingFromGCS READ headingFromGCS CONSTANT)
    Q_PROPERTY(Fact *distanceToGCS READ distanceToGCS CONSTANT)
    Q_PROPERTY(Fact *hobbs READ hobbs CONSTANT)
    Q_PROPERTY(Fact *throttlePct READ throttlePct CONSTANT)
    Q_PROPERTY(Fact *imuTemp READ imuTemp CONSTANT)
    Q_PROPERTY(Fact *rcRSSI READ rcRSSI CONSTANT)

public:
    explicit VehicleFactGroup(QObject *parent = nullptr);
    // The vehicle these facts belong to: only its autopilot's attitude is shown.
    VehicleFactGroup(const VehicleServiceHost *vehicle, QObject *parent);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override
    {
        return {MAVLINK_MSG_ID_RAW_IMU, MAVLINK_MSG_ID_ATTITUDE, MAVLINK_MSG_ID_ATTITUDE_QUATERNION, MAVLINK_MSG_ID_NAV_CONTROLLER_OUTPUT, MAVLINK_MSG_ID_VFR_HUD, MAVLINK_MSG_ID_ALTITUDE, MAVLINK_MSG_ID_RANGEFINDER};
    }

    // Feeds one RC receiver RSSI reading (0..100; above 100: the receiver gives none).
    void updateRCRSSI(uint8_t rssi);

    // Once an ALTITUDE message has arrived, the position handlers leave the altitudes alone.
    bool altitudeMessageAvailable() const { return _altitudeMessageSeen; }

    Fact *roll() { return &_rollFact; }
    Fact *pitch() { return &_pitchFact; }
    Fact *heading() { return &_headingFact; }
    Fact *rollRate() { return &_rollRateFact; }
    Fact *pitchRate() { return &_pitchRateFact; }
    Fact *yawRate() { return &_yawRateFact; }
    Fact *groundSpeed() { return &_groundSpeedFact; }
    Fact *airSpeed() { return &_airSpeedFact; }
    Fact *airSpeedSetpoint() { return &_airSpeedSetpointFact; }
    Fact *climbRate() { return &_climbRateFact; }
    Fact *altitudeRelative() { return &_altitudeRelativeFact; }
    Fact *altitudeAMSL() { return &_altitudeAMSLFact; }
    Fact *altitudeAboveTerr() { return &_altitudeAboveTerrFact; }
    Fact *altitudeTuning() { return &_altitudeTuningFact; }
    Fact *altitudeTuningSetpoint() { return &_altitudeTuningSetpointFact; }
    Fact *xTrackError() { return &_xTrackErrorFact; }
    Fact *rangeFinderDist() { return &_rangeFinderDistFact; }
    Fact *flightDistance() { return &_flightDistanceFact; }
    Fact *flightTime() { return &_flightTimeFact; }
    Fact *distanceToHome() { return &_distanceToHomeFact; }
    Fact *timeToHome() { return &_timeToHomeFact; }
    Fact *missionItemIndex() { return &_missionItemIndexFact; }
    Fact *headingToNextWP() { return &_headingToNextWPFact; }
    Fact *distanceToNextWP() { return &_distanceToNextWPFact; }
    Fact *headingToHome() { return &_headingToHomeFact; }
    Fact *headingFromHome() { return &_headingFromHomeFact; }
    Fact *headingFromGCS() { return &_headingFromGCSFact; }
    Fact *distanceToGCS() { return &_distanceToGCSFact; }
    Fact *hobbs() { return &_hobbsFact; }
    Fact *throttlePct() { return &_throttlePctFact; }
    Fact *imuTemp() { return &_imuTempFact; }
    Fact *rcRSSI() { return &_rcRSSIFact; }

protected:
    // Altitude of the first VFR_HUD, the zero of altitudeTuning; the PID-tuning mode re-centres it.
    float _altitudeTuningBase;

private:
    void _handleRawImu(const mavlink_message_t &message);
    bool _fromOwnAutopilot(Vehicle *vehicle, const mavlink_message_t &message) const;
    void _handleAttitude(Vehicle *vehicle, const mavlink_message_t &message);
    void _handleAttitudeQuaternion(Vehicle *vehicle, const mavlink_message_t &message);
    void _handleAttitudeWorker(double rollRadians, double pitchRadians, double yawRadians);
    void _handleNavControllerOutput(const mavlink_message_t &message);
    void _handleVfrHud(const mavlink_message_t &message);
    void _handleAltitude(const mavlink_message_t &message);
    void _handleRangefinder(const mavlink_message_t &message);

    const VehicleServiceHost *_vehicle = nullptr;
    Fact _rollFact;
    Fact _pitchFact;
    Fact _headingFact;
    Fact _rollRateFact;
    Fact _pitchRateFact;
    Fact _yawRateFact;
    Fact _groundSpeedFact;
    Fact _airSpeedFact;
    Fact _airSpeedSetpointFact;
    Fact _climbRateFact;
    Fact _altitudeRelativeFact;
    Fact _altitudeAMSLFact;
    Fact _altitudeAboveTerrFact;
    Fact _altitudeTuningFact;
    Fact _altitudeTuningSetpointFact;
    Fact _xTrackErrorFact;
    Fact _rangeFinderDistFact;
    Fact _flightDistanceFact;
    Fact _flightTimeFact;
    Fact _distanceToHomeFact;
    Fact _timeToHomeFact;
    Fact _missionItemIndexFact;
    Fact _headingToNextWPFact;
    Fact _distanceToNextWPFact;
    Fact _headingToHomeFact;
    Fact _headingFromHomeFact;
    Fact _headingFromGCSFact;
    Fact _distanceToGCSFact;
    Fact _hobbsFact;
    Fact _throttlePctFact;
    Fact _imuTempFact;
    Fact _rcRSSIFact;

    bool _altitudeMessageSeen = false;
    bool _attitudeQuaternionSeen = false;
    // 255: no reading yet.
    double _rcRSSISmoothed = 255.0;
};
