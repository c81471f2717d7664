#include "ZVRFenceCircle.h"

#include "GeoJsonHelper.h"
#include "JsonParsing.h"

namespace {

constexpr const char *kVersionKey = "version";
constexpr const char *kInclusionKey = "inclusion";
constexpr const char *kCircleKey = "circle";
constexpr const char *kCenterKey = "center";
constexpr const char *kRadiusKey = "radius";
constexpr int kVersion = 1;

} // namespace

ZVRFenceCircle::ZVRFenceCircle(QObject *parent)
    : ZVRMapCircle(parent)
{
}

ZVRFenceCircle::ZVRFenceCircle(const QGeoCoordinate &center, double radius, bool inclusion, QObject *parent)
    : ZVRMapCircle(center, radius, false /* showRotation */, true /* clockwiseRotation */, parent)
    , _inclusion(inclusion)
{
}

ZVRFenceCircle::ZVRFenceCircle(const ZVRFenceCircle &other, QObject *parent)
    : ZVRMapCircle(other, parent)
    , _inclusion(other._inclusion)
{
}

const ZVRFenceCircle &ZVRFenceCircle::operator=(const ZVRFenceCircle &other)
{
    ZVRMapCircle::operator=(other);
    setInclusion(other._inclusion);
    return *this;
}

void ZVRFenceCircle::setInclusion(bool inclusion)
{
    if (_inclusion != inclusion) {
        _inclusion = inclusion;
        emit inclusionChanged(_inclusion);
        setDirty(true);
    }
}

void ZVRFenceCircle::saveToJson(QJsonObject &json) const
{
    json[kVersionKey] = kVersion;
    json[kInclusionKey] = _inclusion;
    QJsonValue center;
    GeoJsonHelper::saveGeoCoordinate(this->center(), false, center);
    QJsonObject circle;
    circle[kCenterKey] = center;
    circle[kRadiusKey] = radius()->rawValue().toDouble();
    json[kCircleKey] = circle;
}

bool ZVRFenceCircle::loadFromJson(const QJsonObject &json, QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> keys = {
        {kVersionKey, QJsonValue::Double, true},
        {kInclusionKey, QJsonValue::Bool, true},
        {kCircleKey, QJsonValue::Object, true},
    };
    if (!JsonParsing::validateKeys(json, keys, errorString)) {
        return false;
    }
    if (json[kVersionKey].toInt() != kVersion) {
        errorString = tr("GeoFence Circle only supports version %1").arg(kVersion);
        return false;
    }
    const QJsonObject circle = json[kCircleKey].toObject();
    const QList<JsonParsing::KeyValidateInfo> circleKeys = {
        {kCenterKey, QJsonValue::Array, true},
        {kRadiusKey, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(circle, circleKeys, errorString)) {
        return false;
    }
    QGeoCoordinate center;
    if (!GeoJsonHelper::loadGeoCoordinate(circle[kCenterKey], false, center, errorString)) {
        return false;
    }
    setCenter(center);
    radius()->setRawValue(circle[kRadiusKey].toDouble());
    setInclusion(json[kInclusionKey].toBool());
    return true;
}
