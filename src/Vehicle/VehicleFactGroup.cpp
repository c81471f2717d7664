#include "VehicleFactGroup.h"

#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kRssiAverageCount = 10;
}

VehicleFactGroup::VehicleFactGroup(QObject *parent)
    : FactGroup(100, parent)
    , _headingFact(0, QStringLiteral("heading"), FactMetaData::valueTypeDouble)
    , _groundSpeedFact(0, QStringLiteral("groundSpeed"), FactMetaData::valueTypeDouble)
    , _airSpeedFact(0, QStringLiteral("airSpeed"), FactMetaData::valueTypeDouble)
    , _climbRateFact(0, QStringLiteral("climbRate"), FactMetaData::valueTypeDouble)
    , _altitudeRelativeFact(0, QStringLiteral("altitudeRelative"), FactMetaData::valueTypeDouble)
    , _altitudeAMSLFact(0, QStringLiteral("altitudeAMSL"), FactMetaData::valueTypeDouble)
    , _altitudeAboveTerrFact(0, QStringLiteral("altitudeAboveTerr"), FactMetaData::valueTypeDouble)
    , _flightDistanceFact(0, QStringLiteral("flightDistance"), FactMetaData::valueTypeDouble)
    , _distanceToHomeFact(0, QStringLiteral("distanceToHome"), FactMetaData::valueTypeDouble)
    , _headingToHomeFact(0, QStringLiteral("headingToHome"), FactMetaData::valueTypeDouble)
    , _headingFromHomeFact(0, QStringLiteral("headingFromHome"), FactMetaData::valueTypeDouble)
    , _distanceToGCSFact(0, QStringLiteral("distanceToGCS"), FactMetaData::valueTypeDouble)
    , _headingFromGCSFact(0, QStringLiteral("headingFromGCS"), FactMetaData::valueTypeDouble)
    , _headingToNextWPFact(0, QStringLiteral("headingToNextWP"), FactMetaData::valueTypeDouble)
    , _missionItemIndexFact(0, QStringLiteral("missionItemIndex"), FactMetaData::valueTypeUint16)
    , _flightTimeFact(0, QStringLiteral("flightTime"), FactMetaData::valueTypeElapsedTimeInSeconds)
    , _hobbsFact(0, QStringLiteral("hobbs"), FactMetaData::valueTypeString)
    , _rcRSSIFact(0, QStringLiteral("rcRSSI"), FactMetaData::valueTypeInt32)
{
    _addDoubleFact(_headingFact, QStringLiteral("heading"), 0, QStringLiteral("deg"));
    _addDoubleFact(_groundSpeedFact, QStringLiteral("groundSpeed"), 1, QStringLiteral("m/s"));
    _addDoubleFact(_airSpeedFact, QStringLiteral("airSpeed"), 1, QStringLiteral("m/s"));
    _addDoubleFact(_climbRateFact, QStringLiteral("climbRate"), 1, QStringLiteral("m/s"));
    _addDoubleFact(_altitudeRelativeFact, QStringLiteral("altitudeRelative"), 1, QStringLiteral("m"));
    _addDoubleFact(_altitudeAMSLFact, QStringLiteral("altitudeAMSL"), 1, QStringLiteral("m"));
    _addDoubleFact(_altitudeAboveTerrFact, QStringLiteral("altitudeAboveTerr"), 1, QStringLiteral("m"));
    _addDoubleFact(_flightDistanceFact, QStringLiteral("flightDistance"), 1, QStringLiteral("m"));
    _addDoubleFact(_distanceToHomeFact, QStringLiteral("distanceToHome"), 1, QStringLiteral("m"));
    _addDoubleFact(_headingToHomeFact, QStringLiteral("headingToHome"), 0, QStringLiteral("deg"));
    _addDoubleFact(_headingFromHomeFact, QStringLiteral("headingFromHome"), 0, QStringLiteral("deg"));
    _addDoubleFact(_distanceToGCSFact, QStringLiteral("distanceToGCS"), 1, QStringLiteral("m"));
    _addDoubleFact(_headingFromGCSFact, QStringLiteral("headingFromGCS"), 0, QStringLiteral("deg"));
    _addDoubleFact(_headingToNextWPFact, QStringLiteral("headingToNextWP"), 0, QStringLiteral("deg"));
    _addFact(&_missionItemIndexFact, QStringLiteral("missionItemIndex"));
    _addFact(&_flightTimeFact, QStringLiteral("flightTime"));
    _addFact(&_hobbsFact, QStringLiteral("hobbs"));
    _addFact(&_rcRSSIFact, QStringLiteral("rcRSSI"));

    // Values nobody has reported yet are "not known", not zero.
    for (Fact *fact : {&_headingFact, &_groundSpeedFact, &_airSpeedFact, &_climbRateFact, &_altitudeRelativeFact,
                       &_altitudeAMSLFact, &_altitudeAboveTerrFact, &_distanceToHomeFact, &_headingToHomeFact,
                       &_headingFromHomeFact, &_distanceToGCSFact, &_headingFromGCSFact, &_headingToNextWPFact}) {
        fact->setRawValue(kNaN);
    }
    _flightDistanceFact.setRawValue(0.0);
    _missionItemIndexFact.setRawValue(0);
    _flightTimeFact.setRawValue(0.0);
    _hobbsFact.setRawValue(QStringLiteral("0000:00:00"));
    _rcRSSIFact.setRawValue(255);
}

void VehicleFactGroup::_addDoubleFact(Fact &fact, const QString &name, int decimalPlaces, const QString &units)
{
    if (FactMetaData *metaData = fact.metaData()) {
        metaData->setDecimalPlaces(decimalPlaces);
        metaData->setRawUnits(units);
    }
    _addFact(&fact, name);
}

void VehicleFactGroup::handleMessage(Vehicle *vehicle, const mavlink_message_t &message)
{
    Q_UNUSED(vehicle);
    if (message.msgid == MAVLINK_MSG_ID_ALTITUDE) {
        _altitudeMessageAvailable = true;
    }
}

void VehicleFactGroup::updateRCRSSI(uint8_t rssi)
{
    if (rssi == UINT8_MAX) {
        _rssiHistory.clear();
        _rcRSSIFact.setRawValue(255);
        return;
    }
    _rssiHistory.append(qMin<int>(rssi, 100));
    while (_rssiHistory.count() > kRssiAverageCount) {
        _rssiHistory.removeFirst();
    }
    int sum = 0;
    for (int value : std::as_const(_rssiHistory)) {
        sum += value;
    }
    _rcRSSIFact.setRawValue(sum / _rssiHistory.count());
}
