#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtPositioning/QGeoCoordinate>

// The one entry for importing polygons and polylines from geometry files: the kind comes
// from the file name's extension, the work from the KML or shapefile reader. QML reaches
// the file dialog filter through the singleton "ShapeFileHelper" of the module "ZVR".
class ShapeFileHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList fileDialogKMLOrSHPFilters READ fileDialogKMLOrSHPFilters CONSTANT)

public:
    explicit ShapeFileHelper(QObject *parent = nullptr) : QObject(parent) {}

    // One name filter for the file dialogs that import shapes.
    static QStringList fileDialogKMLOrSHPFilters();

    enum ShapeType { Error = 0, KML = 1, SHP = 2 };

    static constexpr const char *kmlFileExtension = ".kml";
    static constexpr const char *shpFileExtension = ".shp";

    static ShapeType _getShapeFileType(const QString &file, QString &errorString);
    static bool loadPolygonsFromFile(const QString &file, QList<QList<QGeoCoordinate>> &polygons,
                                     QString &errorString, double filterMeters);
    static bool loadPolylinesFromFile(const QString &file, QList<QList<QGeoCoordinate>> &polylines,
                                      QString &errorString, double filterMeters);
};
