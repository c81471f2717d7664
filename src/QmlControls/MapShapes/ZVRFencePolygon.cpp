#include "ZVRFencePolygon.h"

#include "JsonParsing.h"
#include "ZVRFenceShapeJson.h"

using namespace ZVRFenceShapeJson;

ZVRFencePolygon::ZVRFencePolygon(bool inclusion, QObject *parent)
    : ZVRMapPolygon(parent)
    , _inclusion(inclusion)
{
    connect(this, &ZVRFencePolygon::inclusionChanged, this, &ZVRFencePolygon::_setDirty);
}

ZVRFencePolygon::ZVRFencePolygon(const ZVRFencePolygon &other, QObject *parent)
    : ZVRMapPolygon(other, parent)
    , _inclusion(other._inclusion)
{
    connect(this, &ZVRFencePolygon::inclusionChanged, this, &ZVRFencePolygon::_setDirty);
}

const ZVRFencePolygon &ZVRFencePolygon::operator=(const ZVRFencePolygon &other)
{
    ZVRMapPolygon::operator=(other);
    setInclusion(other._inclusion);
    return *this;
}

void ZVRFencePolygon::_setDirty()
{
    if (!dirty()) {
        setDirty(true);
    }
}

void ZVRFencePolygon::setInclusion(bool inclusion)
{
    if (_inclusion != inclusion) {
        _inclusion = inclusion;
        emit inclusionChanged(_inclusion);
    }
}

void ZVRFencePolygon::saveToJson(QJsonObject &json)
{
    json[QLatin1String(kVersionKey)] = kVersion;
    json[QLatin1String(kInclusionKey)] = _inclusion;
    ZVRMapPolygon::saveToJson(json);
}

bool ZVRFencePolygon::loadFromJson(const QJsonObject &json, bool required, QString &errorString)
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
        errorString = tr("GeoFence Polygon only supports version %1").arg(kVersion);
        return false;
    }
    if (!ZVRMapPolygon::loadFromJson(json, required, errorString)) {
        return false;
    }
    setInclusion(json[QLatin1String(kInclusionKey)].toBool());
    return true;
}

#include "moc_ZVRFencePolygon.cpp"
