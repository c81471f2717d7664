#include "KMLHelper.h"

#include "GeoFileLimits.h"
#include "KMLSchemaValidator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtXml/QDomDocument>

#include <algorithm>
#include <charconv>
#include <cmath>

ZVR_LOGGING_CATEGORY(KMLHelperLog, "Utilities.KMLHelper")

// The translation context of the texts that fill the load-failed message.
class KML
{
    Q_DECLARE_TR_FUNCTIONS(KML)
};

namespace {

QString wrapError(const QString &text)
{
    return QCoreApplication::translate("KMLHelper", "KML file load failed. %1").arg(text);
}


QString lineText(const QDomNode &node)
{
    return QStringLiteral("(line %1)").arg(node.lineNumber());
}

QDomDocument loadDocument(const QString &kmlFile, QString &errorString)
{
    errorString.clear();
    QDomDocument document;
    const QFileInfo info(kmlFile);
    if (!info.exists()) {
        errorString = KML::tr("File not found: %1").arg(kmlFile);
        return document;
    }
    if (info.size() > GeoFileLimits::kMaxFileBytes) {
        errorString = KML::tr("File is too large: %1 (at most %2 MB are read)")
                          .arg(kmlFile)
                          .arg(GeoFileLimits::kMaxFileBytes / (1024 * 1024));
        return document;
    }
    QFile file(kmlFile);
    if (!file.open(QIODevice::ReadOnly)) {
        errorString = KML::tr("Unable to open file: %1 error: %2").arg(kmlFile, file.errorString());
        return document;
    }
    // QDomDocument reads through QXmlStreamReader, which never loads external entities
    // and bounds the expansion of internal ones.
    QString parseError;
    int errorLine = 0;
    if (!document.setContent(&file, false, &parseError, &errorLine)) {
        errorString = KML::tr("Unable to parse KML file: %1 error: %2 line: %3").arg(kmlFile, parseError).arg(errorLine);
        return QDomDocument();
    }
    return document;
}

// One number filling the whole field, as QString::toDouble reads it: an optional sign,
// then decimal digits with an optional exponent. std::from_chars keeps a long coordinates
// text from costing a conversion object per value.
bool parseNumber(QStringView field, double &value)
{
    char buffer[64] = {};
    if (field.isEmpty() || field.size() >= qsizetype(sizeof(buffer))) {
        return false;
    }
    qsizetype length = 0;
    for (const QChar c : field) {
        if (c.unicode() > 0x7f) {
            return false;
        }
        buffer[length++] = char(c.unicode());
    }
    const char *begin = buffer;
    const char *end = buffer + length;
    if (*begin == '+') {
        ++begin;
        if (begin == end || *begin == '-' || *begin == '+') {
            return false;
        }
    }
    const std::from_chars_result result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool parseCoordinates(QStringView text, QList<QGeoCoordinate> &coordinates, QString &errorString)
{
    coordinates.clear();
    const qsizetype length = text.size();
    qsizetype position = 0;
    bool anyTuple = false;
    while (position < length) {
        while (position < length && text[position].isSpace()) {
            ++position;
        }
        const qsizetype tupleStart = position;
        while (position < length && !text[position].isSpace()) {
            ++position;
        }
        if (position == tupleStart) {
            break;
        }
        anyTuple = true;
        const QStringView tuple = text.sliced(tupleStart, position - tupleStart);
        const qsizetype firstComma = tuple.indexOf(QLatin1Char(','));
        if (firstComma < 0) {
            qCWarning(KMLHelperLog) << "Invalid coordinate format, expected lon,lat[,alt]:" << tuple.toString();
            continue;
        }
        const qsizetype secondComma = tuple.indexOf(QLatin1Char(','), firstComma + 1);
        const QStringView lonText = tuple.first(firstComma);
        const QStringView latText = secondComma < 0 ? tuple.sliced(firstComma + 1)
                                                    : tuple.sliced(firstComma + 1, secondComma - firstComma - 1);
        double lon = 0.0;
        double lat = 0.0;
        if (!parseNumber(lonText, lon) || !parseNumber(latText, lat) || !std::isfinite(lon) || !std::isfinite(lat)) {
            qCWarning(KMLHelperLog) << "Failed to parse coordinate values:" << tuple.toString();
            continue;
        }
        if (std::abs(lat) > 90.0) {
            qCWarning(KMLHelperLog) << "Latitude out of range [-90, 90]:" << lat << "in:" << tuple.toString();
            continue;
        }
        if (std::abs(lon) > 180.0) {
            qCWarning(KMLHelperLog) << "Longitude out of range [-180, 180]:" << lon << "in:" << tuple.toString();
            continue;
        }
        double alt = 0.0;
        if (secondComma >= 0) {
            const qsizetype thirdComma = tuple.indexOf(QLatin1Char(','), secondComma + 1);
            const QStringView altText = thirdComma < 0 ? tuple.sliced(secondComma + 1)
                                                       : tuple.sliced(secondComma + 1, thirdComma - secondComma - 1);
            if (!parseNumber(altText, alt) || !std::isfinite(alt)) {
                alt = 0.0;
            }
        }
        coordinates.append(QGeoCoordinate(lat, lon, alt));
    }
    if (!anyTuple) {
        errorString = KML::tr("Empty coordinates string");
        return false;
    }
    if (coordinates.isEmpty()) {
        errorString = KML::tr("No valid coordinates found");
        return false;
    }
    return true;
}

void checkAltitudeMode(const QDomNode &geometry, const QString &geometryName, int index)
{
    const QDomElement modeElement = geometry.firstChildElement(QStringLiteral("altitudeMode"));
    const QString mode = modeElement.text();
    if (modeElement.isNull() || mode.isEmpty()) {
        return;
    }
    static const QString enumType = QStringLiteral("altitudeModeEnumType");
    const KMLSchemaValidator *validator = KMLSchemaValidator::instance();
    if (validator->isValidEnumValue(enumType, mode)) {
        if (mode != QLatin1String("absolute")) {
            qCWarning(KMLHelperLog).noquote() << geometryName << index << lineText(modeElement)
                                              << "uses altitudeMode:" << mode
                                              << "- ZVR will treat coordinates as absolute (AMSL)";
        }
    } else {
        qCWarning(KMLHelperLog).noquote() << geometryName << index << lineText(modeElement)
                                          << "has invalid altitudeMode:" << mode << "- valid values are:"
                                          << validator->enumValues(enumType).join(QStringLiteral(", "));
    }
}

double clockwiseSum(const QList<QGeoCoordinate> &ring)
{
    double sum = 0.0;
    const qsizetype n = ring.count();
    for (qsizetype j = 0; j < n; ++j) {
        const QGeoCoordinate &a = ring[j];
        const QGeoCoordinate &b = ring[(j + 1) % n];
        sum += (b.longitude() - a.longitude()) * (b.latitude() + a.latitude());
    }
    return sum;
}

QString tooManyVertices(const QString &geometryName, int index, qsizetype count)
{
    return KML::tr("%1 %2 has %3 vertices; at most %4 are supported.")
        .arg(geometryName)
        .arg(index)
        .arg(count)
        .arg(GeoFileLimits::kMaxVertices);
}

enum class Kind { Polygon, LineString };

bool loadGeometries(Kind kind, const QString &kmlFile, QList<QList<QGeoCoordinate>> &result, QString &errorString,
                    double filterMeters)
{
    errorString.clear();
    result.clear();
    const QDomDocument document = loadDocument(kmlFile, errorString);
    if (!errorString.isEmpty()) {
        errorString = wrapError(errorString);
        return false;
    }

    const bool polygon = kind == Kind::Polygon;
    const QString geometryName = polygon ? QStringLiteral("Polygon") : QStringLiteral("LineString");
    const int minimumCount = polygon ? 3 : 2;
    const QDomNodeList nodes = document.elementsByTagName(geometryName);
    if (nodes.isEmpty()) {
        errorString = wrapError(polygon ? KML::tr("Unable to find Polygon node in KML")
                                        : KML::tr("Unable to find LineString node in KML"));
        return false;
    }

    for (int i = 0; i < nodes.count(); ++i) {
        const QDomNode geometry = nodes.item(i);
        checkAltitudeMode(geometry, geometryName, i);

        QDomElement coordinatesElement;
        if (polygon) {
            coordinatesElement = geometry.firstChildElement(QStringLiteral("outerBoundaryIs"))
                                     .firstChildElement(QStringLiteral("LinearRing"))
                                     .firstChildElement(QStringLiteral("coordinates"));
        } else {
            coordinatesElement = geometry.firstChildElement(QStringLiteral("coordinates"));
        }
        if (coordinatesElement.isNull()) {
            qCWarning(KMLHelperLog).noquote() << geometryName << i << lineText(geometry)
                                              << "missing coordinates node, skipping";
            continue;
        }

        QList<QGeoCoordinate> coordinates;
        QString parseError;
        if (!parseCoordinates(coordinatesElement.text(), coordinates, parseError)) {
            qCWarning(KMLHelperLog).noquote() << geometryName << i << lineText(coordinatesElement)
                                              << "failed to parse coordinates:" << parseError;
            continue;
        }
        if (coordinates.count() < minimumCount) {
            qCWarning(KMLHelperLog).noquote() << geometryName << i << lineText(geometry)
                                              << QStringLiteral("has fewer than %1 vertices, skipping").arg(minimumCount);
            continue;
        }
        if (polygon) {
            if (coordinates.count() >= 4 && coordinates.first().latitude() == coordinates.last().latitude()
                && coordinates.first().longitude() == coordinates.last().longitude()) {
                coordinates.removeLast();
            }
            if (clockwiseSum(coordinates) < 0.0) {
                std::reverse(coordinates.begin(), coordinates.end());
            }
        }
        KMLHelper::filterVertices(coordinates, minimumCount, filterMeters);
        if (coordinates.count() > GeoFileLimits::kMaxVertices) {
            errorString = wrapError(tooManyVertices(geometryName, i, coordinates.count()));
            result.clear();
            return false;
        }
        result.append(coordinates);
    }

    if (result.isEmpty()) {
        errorString = wrapError(polygon ? KML::tr("No valid polygons found in KML file")
                                        : KML::tr("No valid polylines found in KML file"));
        return false;
    }
    return true;
}

} // namespace

namespace KMLHelper {

bool loadPolygonsFromFile(const QString &kmlFile, QList<QList<QGeoCoordinate>> &polygons, QString &errorString,
                          double filterMeters)
{
    return loadGeometries(Kind::Polygon, kmlFile, polygons, errorString, filterMeters);
}

bool loadPolylinesFromFile(const QString &kmlFile, QList<QList<QGeoCoordinate>> &polylines, QString &errorString,
                           double filterMeters)
{
    return loadGeometries(Kind::LineString, kmlFile, polylines, errorString, filterMeters);
}

void filterVertices(QList<QGeoCoordinate> &coordinates, int minimumCount, double filterMeters)
{
    if (!(filterMeters > 0.0) || coordinates.count() <= minimumCount || coordinates.count() < 2) {
        return;
    }
    // One pass, not removeAt in a loop: files hold up to millions of tuples.
    qsizetype remaining = coordinates.count();
    QList<QGeoCoordinate> kept;
    kept.reserve(coordinates.count());
    kept.append(coordinates.first());
    for (qsizetype j = 1; j < coordinates.count(); ++j) {
        if (remaining > minimumCount && kept.last().distanceTo(coordinates[j]) < filterMeters) {
            --remaining;
        } else {
            kept.append(coordinates[j]);
        }
    }
    coordinates = kept;
}

} // namespace KMLHelper
