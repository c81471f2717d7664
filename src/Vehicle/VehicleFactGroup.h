#pragma once

#include <QtCore/QList>

#include "FactGroup.h"

// The vehicle's own telemetry facts (heading, speeds, altitudes, distances, flight
// time). The facts arrive with the vehicle fact group; this is the base the vehicle
// derives from.
class VehicleFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *heading READ heading CONSTANT)
    Q_PROPERTY(Fact *groundSpeed READ groundSpeed CONSTANT)
    Q_PROPERTY(Fact *airSpeed READ airSpeed CONSTANT)
    Q_PROPERTY(Fact *climbRate READ climbRate CONSTANT)
    Q_PROPERTY(Fact *altitudeRelative READ altitudeRelative CONSTANT)
    Q_PROPERTY(Fact *altitudeAMSL READ altitudeAMSL CONSTANT)
    Q_PROPERTY(Fact *altitudeAboveTerr READ altitudeAboveTerr CONSTANT)
    Q_PROPERTY(Fact *flightDistance READ flightDistance CONSTANT)
    Q_PROPERTY(Fact *distanceToHome READ distanceToHome CONSTANT)
    Q_PROPERTY(Fact *headingToHome READ headingToHome CONSTANT)
    Q_PROPERTY(Fact *headingFromHome READ headingFromHome CONSTANT)
    Q_PROPERTY(Fact *distanceToGCS READ distanceToGCS CONSTANT)
    Q_PROPERTY(Fact *headingFromGCS READ headingFromGCS CONSTANT)
    Q_PROPERTY(Fact *headingToNextWP READ headingToNextWP CONSTANT)
    Q_PROPERTY(Fact *missionItemIndex READ missionItemIndex CONSTANT)
    Q_PROPERTY(Fact *flightTime READ flightTime CONSTANT)
    Q_PROPERTY(Fact *hobbs READ hobbs CONSTANT)
    Q_PROPERTY(Fact *rcRSSI READ rcRSSI CONSTANT)

public:
    explicit VehicleFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;

    bool altitudeMessageAvailable() const { return _altitudeMessageAvailable; }

    Fact *heading() { return &_headingFact; }
    Fact *groundSpeed() { return &_groundSpeedFact; }
    Fact *airSpeed() { return &_airSpeedFact; }
    Fact *climbRate() { return &_climbRateFact; }
    Fact *altitudeRelative() { return &_altitudeRelativeFact; }
    Fact *altitudeAMSL() { return &_altitudeAMSLFact; }
    Fact *altitudeAboveTerr() { return &_altitudeAboveTerrFact; }
    Fact *flightDistance() { return &_flightDistanceFact; }
    Fact *distanceToHome() { return &_distanceToHomeFact; }
    Fact *headingToHome() { return &_headingToHomeFact; }
    Fact *headingFromHome() { return &_headingFromHomeFact; }
    Fact *distanceToGCS() { return &_distanceToGCSFact; }
    Fact *headingFromGCS() { return &_headingFromGCSFact; }
    Fact *headingToNextWP() { return &_headingToNextWPFact; }
    Fact *missionItemIndex() { return &_missionItemIndexFact; }
    Fact *flightTime() { return &_flightTimeFact; }
    Fact *hobbs() { return &_hobbsFact; }
    Fact *rcRSSI() { return &_rcRSSIFact; }

    // Smooths the RC receiver's RSSI (0..100, 255 unknown) into rcRSSI.
    void updateRCRSSI(uint8_t rssi);

protected:
    bool _altitudeMessageAvailable = false;

private:
    void _addDoubleFact(Fact &fact, const QString &name, int decimalPlaces, const QString &units);

    Fact _headingFact;
    Fact _groundSpeedFact;
    Fact _airSpeedFact;
    Fact _climbRateFact;
    Fact _altitudeRelativeFact;
    Fact _altitudeAMSLFact;
    Fact _altitudeAboveTerrFact;
    Fact _flightDistanceFact;
    Fact _distanceToHomeFact;
    Fact _headingToHomeFact;
    Fact _headingFromHomeFact;
    Fact _distanceToGCSFact;
    Fact _headingFromGCSFact;
    Fact _headingToNextWPFact;
    Fact _missionItemIndexFact;
    Fact _flightTimeFact;
    Fact _hobbsFact;
    Fact _rcRSSIFact;
    // Running average of the last few RSSI readings, so a single dropout does not flash.
    QList<int> _rssiHistory;
};
