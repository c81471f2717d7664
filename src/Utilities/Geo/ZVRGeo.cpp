#include "ZVRGeo.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <GeographicLib/LocalCartesian.hpp>
#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <cmath>
#include <exception>

ZVR_LOGGING_CATEGORY(ZVRGeoLog, "Utilities.ZVRGeo")

namespace {

constexpr int kMaxInterpolationPoints = 10000;
constexpr int kMgrsPrecision = 5;

double altitudeOrZero(const QGeoCoordinate &coord)
{
    const double alt = coord.altitude();
    return std::isnan(alt) ? 0.0 : alt;
}

bool isFiniteLatLon(const QGeoCoordinate &coord)
{
    return std::isfinite(coord.latitude()) && std::isfinite(coord.longitude());
}

} // namespace

namespace ZVRGeo {

void convertGeoToNed(const QGeoCoordinate &coord, const QGeoCoordinate &origin, double &x, double &y, double &z)
{
    if (coord == origin) {
        x = y = z = 0.0;
        return;
    }

    const GeographicLib::LocalCartesian frame(origin.latitude(), origin.longitude(), altitudeOrZero(origin),
                                              GeographicLib::Geocentric::WGS84());
    double east = 0.0;
    double north = 0.0;
    double up = 0.0;
    frame.Forward(coord.latitude(), coord.longitude(), altitudeOrZero(coord), east, north, up);
    x = north;
    y = east;
    z = -up;
}

void convertNedToGeo(double x, double y, double z, const QGeoCoordinate &origin, QGeoCoordinate &coord)
{
    const GeographicLib::LocalCartesian frame(origin.latitude(), origin.longitude(), altitudeOrZero(origin),
                                              GeographicLib::Geocentric::WGS84());
    double lat = 0.0;
    double lon = 0.0;
    double alt = 0.0;
    frame.Reverse(y, x, -z, lat, lon, alt);
    coord.setLatitude(lat);
    coord.setLongitude(lon);
    coord.setAltitude(alt);
}

QVector3D convertGpsToEnu(const QGeoCoordinate &coord, const QGeoCoordinate &ref)
{
    const GeographicLib::LocalCartesian frame(ref.latitude(), ref.longitude(), ref.altitude(),
                                              GeographicLib::Geocentric::WGS84());
    double east = 0.0;
    double north = 0.0;
    double up = 0.0;
    frame.Forward(coord.latitude(), coord.longitude(), coord.altitude(), east, north, up);
    return QVector3D(static_cast<float>(east), static_cast<float>(north), static_cast<float>(up));
}

int convertGeoToUTM(const QGeoCoordinate &coord, double &easting, double &northing)
{
    if (!isFiniteLatLon(coord)) {
        qCDebug(ZVRGeoLog) << "convertGeoToUTM: position is not a number";
        return 0;
    }
    try {
        int zone = 0;
        bool northp = true;
        double x = 0.0;
        double y = 0.0;
        GeographicLib::UTMUPS::Forward(coord.latitude(), coord.longitude(), zone, northp, x, y,
                                       GeographicLib::UTMUPS::STANDARD, false);
        easting = x;
        northing = y;
        return zone;
    } catch (const std::exception &e) {
        qCDebug(ZVRGeoLog) << "convertGeoToUTM failed:" << e.what();
        return 0;
    }
}

bool convertUTMToGeo(double easting, double northing, int zone, bool southhemi, QGeoCoordinate &coord)
{
    if (!std::isfinite(easting) || !std::isfinite(northing)) {
        qCDebug(ZVRGeoLog) << "convertUTMToGeo: coordinates are not numbers";
        return false;
    }
    try {
        double lat = 0.0;
        double lon = 0.0;
        GeographicLib::UTMUPS::Reverse(zone, !southhemi, easting, northing, lat, lon, false);
        coord.setLatitude(lat);
        coord.setLongitude(lon);
        return true;
    } catch (const std::exception &e) {
        qCDebug(ZVRGeoLog) << "convertUTMToGeo failed:" << e.what();
        return false;
    }
}

QString convertGeoToMGRS(const QGeoCoordinate &coord)
{
    if (!isFiniteLatLon(coord)) {
        qCDebug(ZVRGeoLog) << "convertGeoToMGRS: position is not a number";
        return QString();
    }

    std::string mgrs;
    try {
        int zone = 0;
        bool northp = true;
        double x = 0.0;
        double y = 0.0;
        GeographicLib::UTMUPS::Forward(coord.latitude(), coord.longitude(), zone, northp, x, y);
        GeographicLib::MGRS::Forward(zone, northp, x, y, coord.latitude(), kMgrsPrecision, mgrs);
    } catch (const std::exception &e) {
        qCDebug(ZVRGeoLog) << "convertGeoToMGRS failed:" << e.what();
        return QString();
    }

    const QString text = QString::fromStdString(mgrs);
    qsizetype digitsStart = text.size();
    while (digitsStart > 0 && text.at(digitsStart - 1).isDigit()) {
        --digitsStart;
    }
    if (digitsStart == 0) {
        return text;
    }
    const QString prefix = text.left(digitsStart);
    const QString digits = text.mid(digitsStart);
    const qsizetype half = digits.size() / 2;
    return prefix + QLatin1Char(' ') + digits.left(half) + QLatin1Char(' ') + digits.mid(half);
}

bool convertMGRSToGeo(const QString &mgrs, QGeoCoordinate &coord)
{
    const QString compact = mgrs.simplified().remove(QLatin1Char(' '));
    if (compact.isEmpty()) {
        qCDebug(ZVRGeoLog) << "convertMGRSToGeo: empty reference";
        return false;
    }
    try {
        int zone = 0;
        bool northp = true;
        double x = 0.0;
        double y = 0.0;
        int prec = 0;
        GeographicLib::MGRS::Reverse(compact.toStdString(), zone, northp, x, y, prec, true);
        double lat = 0.0;
        double lon = 0.0;
        GeographicLib::UTMUPS::Reverse(zone, northp, x, y, lat, lon, false);
        if (!std::isfinite(lat) || !std::isfinite(lon)) {
            qCDebug(ZVRGeoLog) << "convertMGRSToGeo: reference gives no position";
            return false;
        }
        coord.setLatitude(lat);
        coord.setLongitude(lon);
        return true;
    } catch (const std::exception &e) {
        qCDebug(ZVRGeoLog) << "convertMGRSToGeo failed:" << e.what();
        return false;
    }
}

double geodesicDistance(const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    double s12 = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude(), from.longitude(), to.latitude(), to.longitude(), s12);
    return s12;
}

QList<QGeoCoordinate> movedPath(const QList<QGeoCoordinate> &path, const QGeoCoordinate &from, const QGeoCoordinate &to)
{
    const double distance = from.distanceTo(to);
    const double azimuth = from.azimuthTo(to);
    QList<QGeoCoordinate> moved;
    moved.reserve(path.size());
    for (const QGeoCoordinate &vertex : path) {
        moved.append(vertex.atDistanceAndAzimuth(distance, azimuth));
    }
    return moved;
}

QList<QGeoCoordinate> interpolatePath(const QGeoCoordinate &start, const QGeoCoordinate &end, int numPoints)
{
    if (numPoints < 2) {
        numPoints = 2;
    } else if (numPoints > kMaxInterpolationPoints) {
        qCWarning(ZVRGeoLog) << "interpolatePath: numPoints" << numPoints << "exceeds maximum, clamping to"
                             << kMaxInterpolationPoints;
        numPoints = kMaxInterpolationPoints;
    }

    QList<QGeoCoordinate> path;
    path.reserve(numPoints);
    if (start == end) {
        for (int i = 0; i < numPoints; ++i) {
            path.append(start);
        }
        return path;
    }

    const GeographicLib::GeodesicLine line = GeographicLib::Geodesic::WGS84().InverseLine(
        start.latitude(), start.longitude(), end.latitude(), end.longitude());
    const double length = line.Distance();
    const double startAlt = start.altitude();
    const double altSpan = end.altitude() - startAlt;

    for (int i = 0; i < numPoints; ++i) {
        const double t = static_cast<double>(i) / (numPoints - 1);
        double lat = 0.0;
        double lon = 0.0;
        line.Position(length * t, lat, lon);
        path.append(QGeoCoordinate(lat, lon, startAlt + altSpan * t));
    }
    return path;
}

bool nearlyParallel(const QLineF &a, const QLineF &b)
{
    const QPointF da = a.p2() - a.p1();
    const QPointF db = b.p2() - b.p1();
    const double cross = da.x() * db.y() - da.y() * db.x();
    return std::abs(cross) <= 1e-9 * std::hypot(da.x(), da.y()) * std::hypot(db.x(), db.y());
}

} // namespace ZVRGeo
