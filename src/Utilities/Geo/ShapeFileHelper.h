#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

// The one entry for importing polygons and polylines from geometry files: the kind comes
// from the file name's extension, the work from the KML or shapefile reader.
class ShapeFileHelper
{
    Q_DECLARE_TR_FUNCTIONS(ShapeFileHelper)

public:
    enum ShapeType { Error = 0, KML = 1, SHP = 2 };

    static constexpr const char *kmlFileExtension = ".kml";
    static constexpr const char *shpFileExtension = ".shp";

    static ShapeType _getShapeFileType(const QString &file, QString &errorString);
    static bool loadPolygonsFromFile(const QString &file, QList<QList<QGeoCoordinate>> &polygons,
                                     QString &errorString, double filterMeters);
    static bool loadPolylinesFromFile(const QString &file, QList<QList<QGeoCoordinate>> &polylines,
                                      QString &errorString, double filterMeters);
};
