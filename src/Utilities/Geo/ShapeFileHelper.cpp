#include "ShapeFileHelper.h"

#include "KMLHelper.h"
#include "SHPFileHelper.h"

ZVR_LOGGING_CATEGORY(ShapeFileHelperLog, "Utilities.ShapeFileHelper")

// Built on first use, in the language of that moment; static locals are initialised once.
QStringList ShapeFileHelper::fileDialogKMLFilters()
{
    static const QStringList filters{tr("KML Files (*%1)").arg(QLatin1String(kmlFileExtension))};
    return filters;
}

QStringList ShapeFileHelper::fileDialogKMLOrSHPFilters()
{
    static const QStringList filters{
        tr("KML/SHP Files (*%1 *%2)").arg(QLatin1String(kmlFileExtension), QLatin1String(shpFileExtension))};
    return filters;
}

ShapeFileHelper::ShapeType ShapeFileHelper::_getShapeFileType(const QString &file, QString &errorString)
{
    errorString.clear();
    const QString kml = QLatin1String(kmlFileExtension);
    const QString shp = QLatin1String(shpFileExtension);
    if (file.endsWith(kml, Qt::CaseInsensitive)) {
        return KML;
    }
    if (file.endsWith(shp, Qt::CaseInsensitive)) {
        return SHP;
    }
    errorString = tr("Shape file load failed. %1")
                      .arg(tr("Unsupported file type. Only %1 and %2 are supported.").arg(kml.mid(1), shp.mid(1)));
    return Error;
}

bool ShapeFileHelper::loadPolygonsFromFile(const QString &file, QList<QList<QGeoCoordinate>> &polygons,
                                           QString &errorString, double filterMeters)
{
    polygons.clear();
    switch (_getShapeFileType(file, errorString)) {
    case KML:
        return KMLHelper::loadPolygonsFromFile(file, polygons, errorString, filterMeters);
    case SHP:
        return SHPFileHelper::loadPolygonsFromFile(file, polygons, errorString, filterMeters);
    case Error:
        break;
    }
    return false;
}

bool ShapeFileHelper::loadPolylinesFromFile(const QString &file, QList<QList<QGeoCoordinate>> &polylines,
                                            QString &errorString, double filterMeters)
{
    polylines.clear();
    switch (_getShapeFileType(file, errorString)) {
    case KML:
        return KMLHelper::loadPolylinesFromFile(file, polylines, errorString, filterMeters);
    case SHP:
        return SHPFileHelper::loadPolylinesFromFile(file, polylines, errorString, filterMeters);
    case Error:
        break;
    }
    return false;
}

#include "moc_ShapeFileHelper.cpp"
