#pragma once

#include <QtCore/QByteArray>
#include <QtPositioning/QGeoCoordinate>

// The NMEA 0183 sentences the NTRIP client sends to a caster.
namespace NMEAUtils {

// A GPGGA sentence at the current UTC time, with "\r\n".
QByteArray makeGGA(const QGeoCoordinate &coordinate, double altitude, int fixQuality, int satellites);
// The same at a given time (tests).
QByteArray makeGGA(const QGeoCoordinate &coordinate, double altitude, int fixQuality, int satellites,
                   const QTime &utcTime);
// The sentence with a correct checksum and line ending.
QByteArray repairChecksum(const QByteArray &sentence);

} // namespace NMEAUtils
