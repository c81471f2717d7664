#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

namespace ADSB {

// Which fields of a record carry a value.
enum AvailableInfo : quint32 {
    HasLocation = 1 << 0,
    HasAltitude = 1 << 1,
    HasHeading = 1 << 2,
    HasVelocity = 1 << 3,
    HasCallsign = 1 << 4,
    HasSquawk = 1 << 5,
    HasVerticalVel = 1 << 6,
    HasAlert = 1 << 7,
};

// One traffic report, from a vehicle's ADSB_VEHICLE or from the SBS-1 feed; passed by
// value, also across threads.
struct VehicleInfo_t
{
    quint32 availableInfo = 0;
    quint32 icaoAddress = 0;
    QString callsign;
    QGeoCoordinate coordinate;
    double heading = 0;
    quint16 squawk = 0;
    double velocity = 0;    // m/s
    double verticalVel = 0; // m/s, up positive
    quint32 secondsSinceContact = 0;
    bool simulated = false;
    bool baroAltitude = false;
    bool alert = false;
};

} // namespace ADSB

Q_DECLARE_METATYPE(ADSB::VehicleInfo_t)
