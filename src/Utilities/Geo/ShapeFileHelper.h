#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ShapeFileHelperLog)

// The one entry for importing polygons and polylines from geometry files: the kind comes
// from the file name's extension, the work from the KML or shapefile reader. QML reaches
// the file dialog filters through the singleton "ShapeFileHelper" of "Zelvaro.Geo" (and of "ZVR",
// which the KML/SHP file dialog imports).
class ShapeFileHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList fileDialogKMLFilters READ fileDialogKMLFilters CONSTANT)
    Q_PROPERTY(QStringList fileDialogKMLOrSHPFilters READ fileDialogKMLOrSHPFilters CONSTANT)

public:
    explicit ShapeFileHelper(QObject *parent = nullptr) : QObject(parent) {}

    // For the dialog that saves a plan as KML.
    static QStringList fileDialogKMLFilters();
    // For the file dialogs that import shapes.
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
