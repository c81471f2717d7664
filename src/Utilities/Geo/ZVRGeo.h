#pragma once

#include <QtCore/QLineF>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QVector3D>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ZVRGeoLog)

// Conversions between geographic positions and the local and grid systems the
// program uses, all on the WGS84 ellipsoid. Nothing here throws; failures come
// back as zone 0, false or an empty text.
namespace ZVRGeo {

// Local north-east-down frame around origin; a NaN altitude counts as 0.
void convertGeoToNed(const QGeoCoordinate &coord, const QGeoCoordinate &origin, double &x, double &y, double &z);
void convertNedToGeo(double x, double y, double z, const QGeoCoordinate &origin, QGeoCoordinate &coord);

// Local east-north-up frame; a NaN altitude in either position gives NaN.
QVector3D convertGpsToEnu(const QGeoCoordinate &coord, const QGeoCoordinate &ref);

// Standard UTM zone (1-60), or 0 for polar (UPS) positions and on failure.
int convertGeoToUTM(const QGeoCoordinate &coord, double &easting, double &northing);
bool convertUTMToGeo(double easting, double northing, int zone, bool southhemi, QGeoCoordinate &coord);

// MGRS at 1 m precision, written as "<zone band square> <easting> <northing>".
QString convertGeoToMGRS(const QGeoCoordinate &coord);
bool convertMGRSToGeo(const QString &mgrs, QGeoCoordinate &coord);

// Shortest distance on the ellipsoid in metres; altitudes are ignored.
double geodesicDistance(const QGeoCoordinate &from, const QGeoCoordinate &to);

// The whole path moved by the distance and direction from `from` to `to`: every vertex
// goes the same way, so the shape stays as drawn.
QList<QGeoCoordinate> movedPath(const QList<QGeoCoordinate> &path, const QGeoCoordinate &from, const QGeoCoordinate &to);

// numPoints evenly spaced points along the geodesic, both ends included
// (bounded to 2..10000); altitude is interpolated linearly.
QList<QGeoCoordinate> interpolatePath(const QGeoCoordinate &start, const QGeoCoordinate &end, int numPoints);

// Whether two tangent-plane segments are parallel within a relative tolerance of 1e-9: such
// points are never exactly collinear, and nearly parallel edges meet far away.
bool nearlyParallel(const QLineF &a, const QLineF &b);

} // namespace ZVRGeo
