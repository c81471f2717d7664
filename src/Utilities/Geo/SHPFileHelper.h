#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRLoggingCategory.h"

#include <shapefil.h>

ZVR_DECLARE_LOGGING_CATEGORY(SHPFileHelperLog)

// Reads the polygons (first ring of each record) or polylines (first part) of an ESRI
// shapefile in WGS 84, geographic or UTM; the ".prj" beside it says which. Files are read
// through QFile and never written.
namespace SHPFileHelper {

bool loadPolygonsFromFile(const QString &shpFile, QList<QList<QGeoCoordinate>> &polygons, QString &errorString,
                          double filterMeters);
bool loadPolylinesFromFile(const QString &shpFile, QList<QList<QGeoCoordinate>> &polylines, QString &errorString,
                           double filterMeters);

// shapelib's file access through QFile: opening refuses every mode but reading, writes fail.
SAHooks readOnlyHooks();

} // namespace SHPFileHelper
