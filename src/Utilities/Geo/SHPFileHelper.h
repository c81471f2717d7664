#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRLoggingCategory.h"

#include <shapefil.h>

ZVR_DECLARE_LOGGING_CATEGORY(SHPFileHelperLog)

// Reads the polygons (first ring of each record) or polylines (first part) of an ESRI
// shapefile in WGS 84, geographic or UTM; the ".prj" beside it (or ".PRJ", as some tools
// write it) says which, and a shapefile without one is refused. Files are read through QFile
// and never written.
namespace SHPFileHelper {

bool loadPolygonsFromFile(const QString &shpFile, QList<QList<QGeoCoordinate>> &polygons, QString &errorString,
                          double filterMeters);
bool loadPolylinesFromFile(const QString &shpFile, QList<QList<QGeoCoordinate>> &polylines, QString &errorString,
                           double filterMeters);

// What a ".prj" says: UTM zone 0 is geographic WGS 84, 1 to 60 a WGS 84 UTM zone.
struct Projection {
    int utmZone = 0;
    bool southernHemisphere = false;
};
// The contents of a ".prj" file; false with the reason for any other coordinate system.
bool parseProjection(const QByteArray &prj, Projection &projection, QString &errorString);

// shapelib's file access through QFile: opening refuses every mode but reading, writes fail.
SAHooks readOnlyHooks();

} // namespace SHPFileHelper
