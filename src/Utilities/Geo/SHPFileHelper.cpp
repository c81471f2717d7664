#include "SHPFileHelper.h"

#include "GeoFileLimits.h"
#include "KMLHelper.h"
#include "ZVRGeo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <shapefil.h>

#include <cstdio>
#include <cstdlib>

ZVR_LOGGING_CATEGORY(SHPFileHelperLog, "Utilities.SHPFileHelper")

namespace {

QString wrapShpError(const QString &text)
{
    return QCoreApplication::translate("SHPFileHelper", "SHP file load failed. %1").arg(text);
}

QString shpText(const char *text)
{
    return QCoreApplication::translate("SHP", text);
}

QFile *toFile(SAFile file)
{
    return reinterpret_cast<QFile *>(file);
}

SAFile hookOpen(const char *filename, const char *access)
{
    if (!filename || !access) {
        qCWarning(SHPFileHelperLog) << "QFile open called with null filename or access mode";
        return nullptr;
    }
    if (access[0] != 'r') {
        qCWarning(SHPFileHelperLog) << "QFile hooks only support read mode, requested:" << access;
        return nullptr;
    }
    auto *file = new QFile(QString::fromUtf8(filename));
    // The library seeks to each record and reads it whole: a read-ahead buffer would be
    // filled and dropped for every record.
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qCWarning(SHPFileHelperLog) << "Failed to open file:" << filename << file->errorString();
        delete file;
        return nullptr;
    }
    return reinterpret_cast<SAFile>(file);
}

SAOffset hookRead(void *buffer, SAOffset size, SAOffset count, SAFile handle)
{
    QFile *file = toFile(handle);
    if (size == 0 || !buffer || !file) {
        return 0;
    }
    const qint64 read = file->read(static_cast<char *>(buffer), qint64(size * count));
    if (read < 0) {
        return 0;
    }
    return SAOffset(read) / size;
}

SAOffset hookWrite(void *, SAOffset, SAOffset, SAFile)
{
    qCWarning(SHPFileHelperLog) << "QFile write not supported - shapefiles are read-only in ZVR";
    return 0;
}

SAOffset hookSeek(SAFile handle, SAOffset offset, int whence)
{
    QFile *file = toFile(handle);
    if (!file) {
        return SAOffset(-1);
    }
    // shapelib passes negative offsets as wrapped unsigned values.
    const qint64 signedOffset = static_cast<qint64>(offset);
    qint64 target = 0;
    switch (whence) {
    case SEEK_SET:
        target = signedOffset;
        break;
    case SEEK_CUR:
        target = file->pos() + signedOffset;
        break;
    case SEEK_END:
        target = file->size() + signedOffset;
        break;
    default:
        return SAOffset(-1);
    }
    if (target < 0) {
        return SAOffset(-1);
    }
    return file->seek(target) ? 0 : SAOffset(-1);
}

SAOffset hookTell(SAFile handle)
{
    QFile *file = toFile(handle);
    return file ? SAOffset(file->pos()) : 0;
}

int hookFlush(SAFile)
{
    return 0;
}

int hookClose(SAFile handle)
{
    if (QFile *file = toFile(handle)) {
        file->close();
        delete file;
    }
    return 0;
}

int hookRemove(const char *filename)
{
    return std::remove(filename);
}

void hookError(const char *message)
{
    qCWarning(SHPFileHelperLog) << "SHP Error:" << message;
}

double hookAtof(const char *text)
{
    return std::atof(text);
}

const QString kSupportedProjections =
    QStringLiteral("WGS84 (GEOGCS[\"GCS_WGS_1984\"]) and UTM (PROJCS[\"WGS_1984_UTM_Zone_##N/S\"])");

SHPHandle openShapefile(const QString &shpFile, int &utmZone, bool &utmSouthernHemisphere, QString &errorString)
{
    errorString.clear();
    utmZone = 0;
    utmSouthernHemisphere = false;

    if (!shpFile.endsWith(QStringLiteral(".shp"), Qt::CaseInsensitive)) {
        errorString = shpText("File is not a .shp file: %1").arg(shpFile);
        return nullptr;
    }
    const QFileInfo shpInfo(shpFile);
    if (shpInfo.exists() && shpInfo.size() > GeoFileLimits::kMaxFileBytes) {
        errorString = shpText("File is too large: %1 (at most %2 MB are read)")
                          .arg(shpFile)
                          .arg(GeoFileLimits::kMaxFileBytes / (1024 * 1024));
        return nullptr;
    }

    const QString prjFilename = shpFile.left(shpFile.length() - 4) + QStringLiteral(".prj");
    QFile prjFile(prjFilename);
    if (!prjFile.exists()) {
        errorString = shpText("File not found: %1").arg(prjFilename);
        return nullptr;
    }
    if (!prjFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        errorString = QCoreApplication::translate("SHPFileHelper", "PRJ file open failed: %1").arg(prjFile.errorString());
        return nullptr;
    }
    // One line is all a projection file holds; a bounded read keeps a huge one harmless.
    // It goes in small steps, so a short file does not cost the bound in memory.
    constexpr qsizetype kMaxPrjLine = 64 * 1024;
    QByteArray raw;
    while (raw.size() < kMaxPrjLine) {
        const QByteArray part = prjFile.read(qMin<qsizetype>(4096, kMaxPrjLine - raw.size()));
        if (part.isEmpty()) {
            break;
        }
        raw += part;
        const qsizetype end = raw.indexOf('\n');
        if (end >= 0) {
            raw.truncate(end + 1);
            break;
        }
    }
    QString line = QString::fromUtf8(raw);
    prjFile.close();
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))) {
        line.chop(1);
    }

    static const QRegularExpression utmExpression(QStringLiteral("^PROJCS\\[\"WGS_1984_UTM_Zone_(\\d{1,2})([NS])"));
    static const QRegularExpression nameExpression(QStringLiteral("^(?:GEOGCS|PROJCS)\\[\"([^\"]+)\""));

    if (line.startsWith(QStringLiteral("GEOGCS[\"GCS_WGS_1984\","))) {
        // geographic: zone 0
    } else if (line.startsWith(QStringLiteral("PROJCS[\"WGS_1984_UTM_Zone_"))) {
        const QRegularExpressionMatch match = utmExpression.match(line);
        const int zone = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (zone < 1 || zone > 60) {
            errorString = shpText("UTM projection is not in supported format. Must be PROJCS[\"WGS_1984_UTM_Zone_##N/S\"");
        } else {
            utmZone = zone;
            utmSouthernHemisphere = match.captured(2) == QLatin1String("S");
        }
    } else {
        const QRegularExpressionMatch match = nameExpression.match(line);
        if (match.hasMatch()) {
            errorString = shpText("Unsupported projection: %1. Supported projections are: %2. Convert your shapefile to "
                                  "WGS84 using QGIS or ogr2ogr.")
                              .arg(match.captured(1), kSupportedProjections);
        } else {
            errorString = shpText("Unable to parse projection from PRJ file. Supported projections are: %1.")
                              .arg(kSupportedProjections);
        }
    }
    if (!errorString.isEmpty()) {
        return nullptr;
    }

    SAHooks hooks = SHPFileHelper::readOnlyHooks();
    SHPHandle handle = SHPOpenLL(shpFile.toUtf8().constData(), "rb", &hooks);
    if (!handle) {
        errorString = shpText("SHPOpen failed.");
    }
    return handle;
}

enum class ShpKind { Polygon, Polyline };

bool loadShapes(ShpKind kind, const QString &shpFile, QList<QList<QGeoCoordinate>> &result, QString &errorString,
                double filterMeters)
{
    errorString.clear();
    result.clear();

    int utmZone = 0;
    bool utmSouthernHemisphere = false;
    SHPHandle handle = openShapefile(shpFile, utmZone, utmSouthernHemisphere, errorString);
    if (!handle) {
        errorString = wrapShpError(errorString);
        return false;
    }

    const bool polygon = kind == ShpKind::Polygon;
    int recordCount = 0;
    int shapeType = SHPT_NULL;
    SHPGetInfo(handle, &recordCount, &shapeType, nullptr, nullptr);
    const bool withZ = polygon ? shapeType == SHPT_POLYGONZ : shapeType == SHPT_ARCZ;
    const bool accepted = polygon ? (shapeType == SHPT_POLYGON || withZ) : (shapeType == SHPT_ARC || withZ);
    if (!accepted) {
        errorString = wrapShpError((polygon ? shpText("File contains %1, expected Polygon.")
                                         : shpText("File contains %1, expected Arc."))
                                    .arg(QString::fromUtf8(SHPTypeName(shapeType))));
        SHPClose(handle);
        return false;
    }

    const int minimumCount = polygon ? 3 : 2;
    for (int i = 0; i < recordCount; ++i) {
        SHPObject *shape = SHPReadObject(handle, i);
        if (!shape) {
            qCWarning(SHPFileHelperLog) << (polygon ? "Failed to read polygon entity" : "Failed to read polyline entity")
                                        << i;
            continue;
        }
        if (polygon) {
            SHPRewindObject(handle, shape);
        }

        int vertexCount = shape->nVertices;
        if (shape->nParts > 1 && shape->panPartStart) {
            vertexCount = qBound(0, shape->panPartStart[1], shape->nVertices);
            qCDebug(SHPFileHelperLog) << (polygon ? "Polygon entity" : "Polyline entity") << i << "has" << shape->nParts
                                      << (polygon ? "parts; using outer ring only (" : "parts; using first part only (")
                                      << vertexCount << "vertices)";
        }

        QList<QGeoCoordinate> coordinates;
        coordinates.reserve(vertexCount);
        for (int j = 0; j < vertexCount; ++j) {
            QGeoCoordinate coordinate;
            if (utmZone != 0) {
                if (!ZVRGeo::convertUTMToGeo(shape->padfX[j], shape->padfY[j], utmZone, utmSouthernHemisphere,
                                             coordinate)) {
                    qCWarning(SHPFileHelperLog) << "UTM conversion failed for entity" << i << "vertex" << j;
                    continue;
                }
            } else {
                const double latitude = shape->padfY[j];
                const double longitude = shape->padfX[j];
                // Skipped like the KML reader's and the UTM path's bad vertices; NaN fails too.
                if (!(std::abs(latitude) <= 90.0) || !(std::abs(longitude) <= 180.0)) {
                    qCWarning(SHPFileHelperLog) << "Coordinate out of range for entity" << i << "vertex" << j
                                                << "latitude:" << latitude << "longitude:" << longitude;
                    continue;
                }
                coordinate.setLatitude(latitude);
                coordinate.setLongitude(longitude);
            }
            if (withZ && shape->padfZ) {
                coordinate.setAltitude(shape->padfZ[j]);
            }
            coordinates.append(coordinate);
        }
        SHPDestroyObject(shape);

        if (coordinates.count() < minimumCount) {
            qCWarning(SHPFileHelperLog) << (polygon ? "Skipping polygon entity" : "Skipping polyline entity") << i
                                        << (polygon ? "with less than 3 vertices" : "with less than 2 vertices");
            continue;
        }
        if (filterMeters > 0.0) {
            const QGeoCoordinate first = coordinates.first();
            const double closingDistance = coordinates.last().distanceTo(first);
            KMLHelper::filterVertices(coordinates, minimumCount, filterMeters);
            if (polygon && closingDistance < 0.01 && coordinates.count() >= 4
                && coordinates.last().distanceTo(first) < 0.01) {
                coordinates.removeLast();
            }
        }
        if (coordinates.count() > GeoFileLimits::kMaxVertices) {
            errorString = wrapShpError(shpText("Shape %1 has %2 vertices; at most %3 are supported.")
                                        .arg(i)
                                        .arg(coordinates.count())
                                        .arg(GeoFileLimits::kMaxVertices));
            result.clear();
            SHPClose(handle);
            return false;
        }
        result.append(coordinates);
    }
    SHPClose(handle);

    if (result.isEmpty()) {
        errorString = wrapShpError(polygon ? shpText("No valid polygons found.") : shpText("No valid polylines found."));
        return false;
    }
    return true;
}

} // namespace

namespace SHPFileHelper {

SAHooks readOnlyHooks()
{
    SAHooks hooks{};
    hooks.FOpen = hookOpen;
    hooks.FRead = hookRead;
    hooks.FWrite = hookWrite;
    hooks.FSeek = hookSeek;
    hooks.FTell = hookTell;
    hooks.FFlush = hookFlush;
    hooks.FClose = hookClose;
    hooks.Remove = hookRemove;
    hooks.Error = hookError;
    hooks.Atof = hookAtof;
    return hooks;
}

bool loadPolygonsFromFile(const QString &shpFile, QList<QList<QGeoCoordinate>> &polygons, QString &errorString,
                          double filterMeters)
{
    return loadShapes(ShpKind::Polygon, shpFile, polygons, errorString, filterMeters);
}

bool loadPolylinesFromFile(const QString &shpFile, QList<QList<QGeoCoordinate>> &polylines, QString &errorString,
                           double filterMeters)
{
    return loadShapes(ShpKind::Polyline, shpFile, polylines, errorString, filterMeters);
}

} // namespace SHPFileHelper
