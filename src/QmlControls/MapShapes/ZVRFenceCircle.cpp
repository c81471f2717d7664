#include "ZVRFenceCircle.h"

#include "JsonParsing.h"
#include "ZVRFenceShapeJson.h"

using namespace ZVRFenceShapeJson;

ZVRFenceCircle::ZVRFenceCircle(QObject *parent)
    : ZVRMapCircle(parent)
{
    connect(this, &ZVRFenceCircle::inclusionChanged, this, &ZVRFenceCircle::_setDirty);
}

ZVRFenceCircle::ZVRFenceCircle(const QGeoCoordinate &center, double radius, bool inclusion, QObject *parent)
    : ZVRMapCircle(center, radius, false /* showRotation */, true /* clockwiseRotation */, parent)
    , _inclusion(inclusion)
{
    connect(this, &ZVRFenceCircle::inclusionChanged, this, &ZVRFenceCircle::_setDirty);
}

ZVRFenceCircle::ZVRFenceCircle(const ZVRFenceCircle &other, QObject *parent)
    : ZVRMapCircle(other, parent)
    , _inclusion(other._inclusion)
{
    connect(this, &ZVRFenceCircle::inclusionChanged, this, &ZVRFenceCircle::_setDirty);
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
    }
}

void ZVRFenceCircle::saveToJson(QJsonObject &json) const
{
    json[QLatin1String(kVersionKey)] = kVersion;
    json[QLatin1String(kInclusionKey)] = _inclusion;
    ZVRMapCircle::saveToJson(json);
}

bool ZVRFenceCircle::loadFromJson(const QJsonObject &json, QString &errorString)
{
    errorString.clear();
    const QList<JsonParsing::KeyValidateInfo> keys = {
        {kVersionKey, QJsonValue::Double, true},
        {kInclusionKey, QJsonValue::Bool, true},
    };
    if (!JsonParsing::validateKeys(json, keys, errorString)) {
        return false;
    }
    if (json[QLatin1String(kVersionKey)].toInt() != kVersion) {
        errorString = tr("GeoFence Circle only supports version %1").arg(kVersion);
        return false;
    }
    if (!ZVRMapCircle::loadFromJson(json, errorString)) {
        return false;
    }
    setInclusion(json[QLatin1String(kInclusionKey)].toBool());
    return true;
}

#include "moc_ZVRFenceCircle.cpp"
