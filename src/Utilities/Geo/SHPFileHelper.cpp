#include "SHPFileHelper.h"

#include "GeoFileLimits.h"
#include "KMLHelper.h"
#include "ZVRGeo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <shapefil.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

ZVR_LOGGING_CATEGORY(SHPFileHelperLog, "Utilities.SHPFileHelper")

// The translation context of this file's messages.
class SHP
{
    Q_DECLARE_TR_FUNCTIONS(SHP)
};

namespace {

QString wrapShpError(const QString &text)
{
    return QCoreApplication::translate("SHPFileHelper", "SHP file load failed. %1").arg(text);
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

// One element of well-known text: KEYWORD["name", 1.0, NORTH, CHILD[...], ...].
struct WktNode {
    QString keyword;
    QStringList values; // quoted and bare values in order, children left out
    QList<WktNode> children;

    const WktNode *child(QLatin1String name) const
    {
        for (const WktNode &node : children) {
            if (node.keyword.compare(name, Qt::CaseInsensitive) == 0) {
                return &node;
            }
        }
        return nullptr;
    }
};

class WktParser
{
public:
    explicit WktParser(const QString &text) : _text(text) {}

    bool parseRoot(WktNode &root)
    {
        _skipBlanks();
        return _parseNode(_word(), root, 0);
    }

private:
    // Real files nest five deep; the bound keeps hostile input off the stack.
    static constexpr int kMaxDepth = 16;

    bool _atEnd() const { return _pos >= _text.size(); }
    QChar _peek() const { return _atEnd() ? QChar() : _text.at(_pos); }
    void _skipBlanks()
    {
        while (!_atEnd() && _peek().isSpace()) {
            ++_pos;
        }
    }
    QString _word()
    {
        const qsizetype start = _pos;
        while (!_atEnd()) {
            const QChar c = _peek();
            if (c.isSpace() || c == u',' || c == u'[' || c == u']' || c == u'(' || c == u')' || c == u'"') {
                break;
            }
            ++_pos;
        }
        return _text.mid(start, _pos - start);
    }
    bool _quoted(QString &value)
    {
        ++_pos; // opening quote
        while (!_atEnd()) {
            const QChar c = _text.at(_pos++);
            if (c != u'"') {
                value.append(c);
            } else if (_peek() == u'"') { // a doubled quote stands for one
                value.append(c);
                ++_pos;
            } else {
                return true;
            }
        }
        return false;
    }
    bool _parseNode(const QString &keyword, WktNode &node, int depth)
    {
        if (keyword.isEmpty() || depth > kMaxDepth) {
            return false;
        }
        node.keyword = keyword;
        _skipBlanks();
        const QChar open = _peek();
        if (open != u'[' && open != u'(') {
            return false;
        }
        const QChar close = open == u'[' ? u']' : u')';
        ++_pos;
        _skipBlanks();
        if (_peek() == close) {
            ++_pos;
            return true;
        }
        for (;;) {
            _skipBlanks();
            if (_peek() == u'"') {
                QString value;
                if (!_quoted(value)) {
                    return false;
                }
                node.values.append(value);
            } else {
                const QString word = _word();
                _skipBlanks();
                if (_peek() == u'[' || _peek() == u'(') {
                    WktNode child;
                    if (!_parseNode(word, child, depth + 1)) {
                        return false;
                    }
                    node.children.append(child);
                } else if (word.isEmpty()) {
                    return false;
                } else {
                    node.values.append(word);
                }
            }
            _skipBlanks();
            const QChar next = _peek();
            ++_pos;
            if (next == close) {
                return true;
            }
            if (next != u',') {
                return false;
            }
        }
    }

    const QString &_text;
    qsizetype _pos = 0;
};

bool isWgs84Name(const QString &name)
{
    QString key;
    for (const QChar c : name) {
        if (c.isLetterOrNumber()) {
            key.append(c.toLower());
        }
    }
    static const QStringList known{QStringLiteral("wgs84"), QStringLiteral("wgs1984"), QStringLiteral("gcswgs1984"),
                                   QStringLiteral("dwgs1984"), QStringLiteral("worldgeodeticsystem1984")};
    return known.contains(key);
}

bool hasEpsgCode(const WktNode &node, const QString &code)
{
    const WktNode *authority = node.child(QLatin1String("AUTHORITY"));
    return authority && authority->values.size() >= 2
           && authority->values.at(0).compare(QLatin1String("EPSG"), Qt::CaseInsensitive) == 0
           && authority->values.at(1).trimmed() == code;
}

double nodeNumber(const WktNode *node)
{
    bool ok = false;
    const double value = node && node->values.size() >= 2 ? node->values.at(1).toDouble(&ok) : 0.0;
    return ok ? value : qQNaN();
}

// Geographic WGS 84 in degrees from Greenwich, whichever of the usual names it goes by: the
// datum decides when the text has one, else the system's own name or EPSG code.
bool isWgs84Geographic(const WktNode &root)
{
    if (root.keyword.compare(QLatin1String("GEOGCS"), Qt::CaseInsensitive) != 0) {
        return false;
    }
    const WktNode *datum = root.child(QLatin1String("DATUM"));
    const bool wgs84 = datum ? isWgs84Name(datum->values.value(0)) || hasEpsgCode(*datum, QStringLiteral("6326"))
                             : isWgs84Name(root.values.value(0)) || hasEpsgCode(root, QStringLiteral("4326"));
    if (!wgs84) {
        return false;
    }
    if (const WktNode *meridian = root.child(QLatin1String("PRIMEM")); meridian && nodeNumber(meridian) != 0.0) {
        return false;
    }
    if (const WktNode *unit = root.child(QLatin1String("UNIT"))) {
        constexpr double kDegree = 0.017453292519943295;
        if (!(std::abs(nodeNumber(unit) - kDegree) < kDegree * 1e-9)) {
            return false;
        }
    }
    return true;
}

// A ".prj" beside the shapefile, by the stem's case or in capitals as some tools write it.
QString findPrjFile(const QString &shpFile)
{
    const QString stem = shpFile.left(shpFile.length() - 4);
    const QString lower = stem + QStringLiteral(".prj");
    if (QFileInfo::exists(lower)) {
        return lower;
    }
    const QString upper = stem + QStringLiteral(".PRJ");
    return QFileInfo::exists(upper) ? upper : QString();
}

// Opens the shapefile with the projection its ".prj" gives. Without one the coordinates could
// be in any system, and a fence or survey area read in the wrong one lies elsewhere: refused.
SHPHandle openShapefile(const QString &shpFile, SHPFileHelper::Projection &projection, QString &errorString)
{
    errorString.clear();
    projection = {};

    if (!shpFile.endsWith(QStringLiteral(".shp"), Qt::CaseInsensitive)) {
        errorString = SHP::tr("File is not a .shp file: %1").arg(shpFile);
        return nullptr;
    }
    const QFileInfo shpInfo(shpFile);
    if (shpInfo.exists() && shpInfo.size() > GeoFileLimits::kMaxFileBytes) {
        errorString = SHP::tr("File is too large: %1 (at most %2 MB are read)")
                          .arg(shpFile)
                          .arg(GeoFileLimits::kMaxFileBytes / (1024 * 1024));
        return nullptr;
    }

    const QString prjFilename = findPrjFile(shpFile);
    if (prjFilename.isEmpty()) {
        errorString = SHP::tr("File not found: %1").arg(shpFile.left(shpFile.length() - 4) + QStringLiteral(".prj"));
        return nullptr;
    }
    QFile prjFile(prjFilename);
    if (!prjFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        errorString = QCoreApplication::translate("SHPFileHelper", "PRJ file open failed: %1").arg(prjFile.errorString());
        return nullptr;
    }
    // A projection is a few hundred bytes; the bound keeps a huge file harmless.
    constexpr qint64 kMaxPrjBytes = 64 * 1024;
    const QByteArray raw = prjFile.read(kMaxPrjBytes);
    prjFile.close();
    if (!SHPFileHelper::parseProjection(raw, projection, errorString)) {
        return nullptr;
    }

    SAHooks hooks = SHPFileHelper::readOnlyHooks();
    SHPHandle handle = SHPOpenLL(shpFile.toUtf8().constData(), "rb", &hooks);
    if (!handle) {
        errorString = SHP::tr("SHPOpen failed.");
    }
    return handle;
}

enum class ShpKind { Polygon, Polyline };

// A value past its bound by no more than rounding (a country outline at 180.00000000000006)
// is the bound: the vertex is real, and leaving it out would cut its ring short.
double snappedToBound(double value, double bound)
{
    constexpr double kRounding = 1e-9; // degrees: a tenth of a millimetre
    return std::abs(value) > bound && std::abs(value) <= bound + kRounding ? std::copysign(bound, value) : value;
}

bool inGeographicRange(double longitude, double latitude)
{
    // NaN fails too.
    return std::abs(latitude) <= 90.0 && std::abs(longitude) <= 180.0;
}

bool loadShapes(ShpKind kind, const QString &shpFile, QList<QList<QGeoCoordinate>> &result, QString &errorString,
                double filterMeters)
{
    errorString.clear();
    result.clear();

    SHPFileHelper::Projection projection;
    SHPHandle handle = openShapefile(shpFile, projection, errorString);
    if (!handle) {
        errorString = wrapShpError(errorString);
        return false;
    }
    const int utmZone = projection.utmZone;
    const bool utmSouthernHemisphere = projection.southernHemisphere;

    const bool polygon = kind == ShpKind::Polygon;
    int recordCount = 0;
    int shapeType = SHPT_NULL;
    double minBound[4] = {};
    double maxBound[4] = {};
    SHPGetInfo(handle, &recordCount, &shapeType, minBound, maxBound);
    const bool withZ = polygon ? shapeType == SHPT_POLYGONZ : shapeType == SHPT_ARCZ;
    const bool accepted = polygon ? (shapeType == SHPT_POLYGON || withZ) : (shapeType == SHPT_ARC || withZ);
    if (!accepted) {
        errorString = wrapShpError(
            (polygon ? SHP::tr("File contains %1, expected Polygon.") : SHP::tr("File contains %1, expected Arc."))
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
                const double latitude = snappedToBound(shape->padfY[j], 90.0);
                const double longitude = snappedToBound(shape->padfX[j], 180.0);
                // Skipped like the KML reader's and the UTM path's bad vertices.
                if (!inGeographicRange(longitude, latitude)) {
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
            errorString = wrapShpError(SHP::tr("Shape %1 has %2 vertices; at most %3 are supported.")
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
        errorString =
            wrapShpError(polygon ? SHP::tr("No valid polygons found.") : SHP::tr("No valid polylines found."));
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

bool parseProjection(const QByteArray &prj, Projection &projection, QString &errorString)
{
    projection = {};
    errorString.clear();
    QString text = QString::fromUtf8(prj);
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    // The projection starts on the first line; tools that pretty-print it carry on below.
    QString line = text.left(text.indexOf(QLatin1Char('\n')));
    while (line.endsWith(QLatin1Char('\r'))) {
        line.chop(1);
    }

    static const QRegularExpression utmExpression(QStringLiteral("^PROJCS\\[\"WGS_1984_UTM_Zone_(\\d{1,2})([NS])"));
    static const QRegularExpression nameExpression(QStringLiteral("^(?:GEOGCS|PROJCS)\\[\"([^\"]+)\""));

    if (line.startsWith(QStringLiteral("GEOGCS[\"GCS_WGS_1984\","))) {
        return true;
    }
    if (line.startsWith(QStringLiteral("PROJCS[\"WGS_1984_UTM_Zone_"))) {
        const QRegularExpressionMatch match = utmExpression.match(line);
        const int zone = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (zone < 1 || zone > 60) {
            errorString =
                SHP::tr("UTM projection is not in supported format. Must be PROJCS[\"WGS_1984_UTM_Zone_##N/S\"");
            return false;
        }
        projection.utmZone = zone;
        projection.southernHemisphere = match.captured(2) == QLatin1String("S");
        return true;
    }

    WktNode root;
    const bool parsed = !line.trimmed().isEmpty() && WktParser(text).parseRoot(root);
    if (parsed && isWgs84Geographic(root)) {
        return true;
    }
    const QRegularExpressionMatch match = nameExpression.match(line);
    const QString name = match.hasMatch() ? match.captured(1) : (parsed ? root.values.value(0) : QString());
    if (!name.isEmpty()) {
        // Whole sentences, so that a translation can word the list of projections too.
        errorString = SHP::tr("Unsupported projection: %1. Supported projections are: WGS84 (GEOGCS[\"GCS_WGS_1984\"]) "
                              "and UTM (PROJCS[\"WGS_1984_UTM_Zone_##N/S\"]). Convert your shapefile to WGS84 using "
                              "QGIS or ogr2ogr.")
                          .arg(name);
    } else {
        errorString = SHP::tr("Unable to parse projection from PRJ file. Supported projections are: WGS84 "
                              "(GEOGCS[\"GCS_WGS_1984\"]) and UTM (PROJCS[\"WGS_1984_UTM_Zone_##N/S\"]).");
    }
    return false;
}

} // namespace SHPFileHelper
