#include "ZVRFencePolygon.h"

#include "GeoJsonHelper.h"
#include "JsonParsing.h"

#include <QtCore/QJsonArray>

namespace {

constexpr const char *kVersionKey = "version";
constexpr const char *kInclusionKey = "inclusion";
constexpr const char *kPolygonKey = "polygon";
constexpr int kVersion = 1;

} // namespace

ZVRFencePolygon::ZVRFencePolygon(bool inclusion, QObject *parent)
    : ZVRMapPolygon(parent)
    , _inclusion(inclusion)
{
}

ZVRFencePolygon::ZVRFencePolygon(const ZVRFencePolygon &other, QObject *parent)
    : ZVRMapPolygon(other, parent)
    , _inclusion(other._inclusion)
{
}

const ZVRFencePolygon &ZVRFencePolygon::operator=(const ZVRFencePolygon &other)
{
    ZVRMapPolygon::operator=(other);
    setInclusion(other._inclusion);
    return *this;
}

void ZVRFencePolygon::setInclusion(bool inclusion)
{
    if (_inclusion != inclusion) {
        _inclusion = inclusion;
        emit inclusionChanged(_inclusion);
        setDirty(true);
    }
}

void ZVRFencePolygon::saveToJson(QJsonObject &json) const
{
    json[kVersionKey] = kVersion;
    json[kInclusionKey] = _inclusion;
    QJsonArray polygon;
    for (const QGeoCoordinate &vertex : coordinateList()) {
        QJsonValue value;
        GeoJsonHelper::saveGeoCoordinate(vertex, false, value);
        polygon.append(value);
    }
    json[kPolygonKey] = polygon;
}

bool ZVRFencePolygon::loadFromJson(const QJsonObject &json, bool required, QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> keys = {
        {kVersionKey, QJsonValue::Double, true},
        {kInclusionKey, QJsonValue::Bool, true},
    };
    if (!JsonParsing::validateKeys(json, keys, errorString)) {
        return false;
    }
    if (json[kVersionKey].toInt() != kVersion) {
        errorString = tr("GeoFence Polygon only supports version %1").arg(kVersion);
        return false;
    }
    if (!json.contains(kPolygonKey)) {
        if (required) {
            errorString = tr("GeoFence Polygon is missing the %1 key").arg(QLatin1String(kPolygonKey));
            return false;
        }
    } else {
        if (!json[kPolygonKey].isArray()) {
            errorString = tr("GeoFence Polygon %1 is not an array").arg(QLatin1String(kPolygonKey));
            return false;
        }
        QList<QGeoCoordinate> vertices;
        for (const QJsonValue &value : json[kPolygonKey].toArray()) {
            QGeoCoordinate vertex;
            if (!GeoJsonHelper::loadGeoCoordinate(value, false, vertex, errorString)) {
                return false;
            }
            vertices.append(vertex);
        }
        clear();
        for (const QGeoCoordinate &vertex : vertices) {
            appendVertex(vertex);
        }
    }
    setInclusion(json[kInclusionKey].toBool());
    return true;
}
