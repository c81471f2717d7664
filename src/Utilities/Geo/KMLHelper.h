#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(KMLHelperLog)

// Reads the polygons (outer rings, clockwise, without the closing vertex) or the line
// strings of a KML file. Geometries that cannot be used are skipped with a warning; the
// load fails only when nothing usable is left or the file itself is refused.
// filterMeters drops each vertex closer than that to the one kept before it (0: off).
namespace KMLHelper {

bool loadPolygonsFromFile(const QString &kmlFile, QList<QList<QGeoCoordinate>> &polygons, QString &errorString,
                          double filterMeters);
bool loadPolylinesFromFile(const QString &kmlFile, QList<QList<QGeoCoordinate>> &polylines, QString &errorString,
                           double filterMeters);

// Shared with the shapefile reader: the spacing filter, never going below minimumCount vertices.
void filterVertices(QList<QGeoCoordinate> &coordinates, int minimumCount, double filterMeters);

} // namespace KMLHelper
