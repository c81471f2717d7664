#pragma once

#include "FactGroup.h"

// The ground station's RTK base receiver as facts for the toolbar: whether it is connected,
// its survey-in state and the position it has found so far.
class GPSRTKFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *connected READ connected CONSTANT)
    Q_PROPERTY(Fact *currentDuration READ currentDuration CONSTANT)
    Q_PROPERTY(Fact *currentAccuracy READ currentAccuracy CONSTANT)
    Q_PROPERTY(Fact *currentLatitude READ currentLatitude CONSTANT)
    Q_PROPERTY(Fact *currentLongitude READ currentLongitude CONSTANT)
    Q_PROPERTY(Fact *currentAltitude READ currentAltitude CONSTANT)
    Q_PROPERTY(Fact *valid READ valid CONSTANT)
    Q_PROPERTY(Fact *active READ active CONSTANT)
    Q_PROPERTY(Fact *numSatellites READ numSatellites CONSTANT)
    Q_PROPERTY(Fact *numSatellitesUsed READ numSatellitesUsed CONSTANT)
    Q_PROPERTY(Fact *lastError READ lastError CONSTANT)

public:
    explicit GPSRTKFactGroup(QObject *parent = nullptr);

    Fact *connected() { return &_connectedFact; }
    Fact *currentDuration() { return &_currentDurationFact; }
    Fact *currentAccuracy() { return &_currentAccuracyFact; }
    Fact *currentLatitude() { return &_currentLatitudeFact; }
    Fact *currentLongitude() { return &_currentLongitudeFact; }
    Fact *currentAltitude() { return &_currentAltitudeFact; }
    Fact *valid() { return &_validFact; }
    Fact *active() { return &_activeFact; }
    Fact *numSatellites() { return &_numSatellitesFact; }
    Fact *numSatellitesUsed() { return &_numSatellitesUsedFact; }
    // 0 none, 1 the device did not open, 2 the receiver refused its configuration, 3 the device failed.
    Fact *lastError() { return &_lastErrorFact; }

private:
    Fact _connectedFact;
    Fact _currentDurationFact;
    Fact _currentAccuracyFact;
    Fact _currentLatitudeFact;
    Fact _currentLongitudeFact;
    Fact _currentAltitudeFact;
    Fact _validFact;
    Fact _activeFact;
    Fact _numSatellitesFact;
    Fact _numSatellitesUsedFact;
    Fact _lastErrorFact;
};
