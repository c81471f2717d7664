#include "GPSRTKFactGroup.h"

GPSRTKFactGroup::GPSRTKFactGroup(QObject *parent)
    : FactGroup(1000, QStringLiteral(":/json/GPS/GPSRTKFact.json"), parent)
    , _connectedFact(0, QStringLiteral("connected"), FactMetaData::valueTypeBool)
    , _currentDurationFact(0, QStringLiteral("currentDuration"), FactMetaData::valueTypeDouble)
    , _currentAccuracyFact(0, QStringLiteral("currentAccuracy"), FactMetaData::valueTypeDouble)
    , _currentLatitudeFact(0, QStringLiteral("currentLatitude"), FactMetaData::valueTypeDouble)
    , _currentLongitudeFact(0, QStringLiteral("currentLongitude"), FactMetaData::valueTypeDouble)
    , _currentAltitudeFact(0, QStringLiteral("currentAltitude"), FactMetaData::valueTypeFloat)
    , _validFact(0, QStringLiteral("valid"), FactMetaData::valueTypeBool)
    , _activeFact(0, QStringLiteral("active"), FactMetaData::valueTypeBool)
    , _numSatellitesFact(0, QStringLiteral("numSatellites"), FactMetaData::valueTypeInt32)
    , _numSatellitesUsedFact(0, QStringLiteral("numSatellitesUsed"), FactMetaData::valueTypeInt32)
    , _lastErrorFact(0, QStringLiteral("lastError"), FactMetaData::valueTypeUint32)
{
    _addFact(&_connectedFact, _connectedFact.name());
    _addFact(&_currentDurationFact, _currentDurationFact.name());
    _addFact(&_currentAccuracyFact, _currentAccuracyFact.name());
    _addFact(&_currentLatitudeFact, _currentLatitudeFact.name());
    _addFact(&_currentLongitudeFact, _currentLongitudeFact.name());
    _addFact(&_currentAltitudeFact, _currentAltitudeFact.name());
    _addFact(&_validFact, _validFact.name());
    _addFact(&_activeFact, _activeFact.name());
    _addFact(&_numSatellitesFact, _numSatellitesFact.name());
    _addFact(&_numSatellitesUsedFact, _numSatellitesUsedFact.name());
    _addFact(&_lastErrorFact, _lastErrorFact.name());

    _connectedFact.setRawValue(false);
    _validFact.setRawValue(false);
    _activeFact.setRawValue(false);
    _numSatellitesFact.setRawValue(0);
    _numSatellitesUsedFact.setRawValue(0);
    _lastErrorFact.setRawValue(0u);
    _currentDurationFact.setRawValue(0);
    _currentAccuracyFact.setRawValue(0);
}

#include "moc_GPSRTKFactGroup.cpp"
