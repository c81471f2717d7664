#include "ZVRMapCircle.h"

#include "FactMetaData.h"
#include "GeoJsonHelper.h"
#include "JsonParsing.h"

#include <cmath>

namespace {

const QString kRadiusFactName = QStringLiteral("Radius");

} // namespace

ZVRMapCircle::ZVRMapCircle(QObject *parent)
    : QObject(parent)
    , _radius(-1, kRadiusFactName, FactMetaData::valueTypeDouble, this)
{
    _loadMetaData();
    _connectDirty();
}

ZVRMapCircle::ZVRMapCircle(const QGeoCoordinate &center, double radius, bool showRotation, bool clockwiseRotation,
                           QObject *parent)
    : QObject(parent)
    , _center(center)
    , _radius(-1, kRadiusFactName, FactMetaData::valueTypeDouble, this)
    , _showRotation(showRotation)
    , _clockwiseRotation(clockwiseRotation)
{
    _loadMetaData();
    _radius.setRawValue(radius);
    _connectDirty();
}

ZVRMapCircle::ZVRMapCircle(const ZVRMapCircle &other, QObject *parent)
    : QObject(parent)
    , _center(other._center)
    , _radius(-1, kRadiusFactName, FactMetaData::valueTypeDouble, this)
    , _showRotation(other._showRotation)
    , _clockwiseRotation(other._clockwiseRotation)
{
    _loadMetaData();
    _radius.setRawValue(other._radius.rawValue());
    _connectDirty();
}

const ZVRMapCircle &ZVRMapCircle::operator=(const ZVRMapCircle &other)
{
    setCenter(other._center);
    _radius.setRawValue(other._radius.rawValue());
    _setDirty();
    return *this;
}

void ZVRMapCircle::_loadMetaData()
{
    _metaDataMap = FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/ZVRMapCircle.Facts.json"), this);
    if (FactMetaData *metaData = _metaDataMap.value(kRadiusFactName)) {
        _radius.setMetaData(metaData);
    }
}

void ZVRMapCircle::_connectDirty()
{
    // Made last, so setting the initial values leaves a new circle clean.
    connect(this, &ZVRMapCircle::centerChanged, this, &ZVRMapCircle::_setDirty);
    connect(&_radius, &Fact::rawValueChanged, this, &ZVRMapCircle::_setDirty);
}

void ZVRMapCircle::_setDirty()
{
    if (!_dirty) {
        _dirty = true;
        emit dirtyChanged(true);
    }
}

void ZVRMapCircle::setCenter(const QGeoCoordinate &center)
{
    if (center == _center) {
        return;
    }
    _center = center;
    _setDirty();
    emit centerChanged(center);
}

void ZVRMapCircle::setDirty(bool dirty)
{
    if (dirty != _dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void ZVRMapCircle::setInteractive(bool interactive)
{
    if (interactive != _interactive) {
        _interactive = interactive;
        emit interactiveChanged(interactive);
    }
}

void ZVRMapCircle::setShowRotation(bool showRotation)
{
    if (showRotation != _showRotation) {
        _showRotation = showRotation;
        emit showRotationChanged(showRotation);
    }
}

void ZVRMapCircle::setClockwiseRotation(bool clockwiseRotation)
{
    if (clockwiseRotation != _clockwiseRotation) {
        _clockwiseRotation = clockwiseRotation;
        emit clockwiseRotationChanged(clockwiseRotation);
    }
}

void ZVRMapCircle::saveToJson(QJsonObject &json) const
{
    QJsonValue center;
    GeoJsonHelper::saveGeoCoordinate(_center, false, center);
    QJsonObject circle;
    circle.insert(QLatin1String(jsonCenterKey), center);
    circle.insert(QLatin1String(jsonRadiusKey), _radius.rawValue().toDouble());
    json.insert(QLatin1String(jsonCircleKey), circle);
}

bool ZVRMapCircle::loadFromJson(const QJsonObject &json, QString &errorString)
{
    errorString.clear();
    if (!JsonParsing::validateKeys(json, {{jsonCircleKey, QJsonValue::Object, true}}, errorString)) {
        return false;
    }
    const QJsonObject circle = json[QLatin1String(jsonCircleKey)].toObject();
    const QList<JsonParsing::KeyValidateInfo> circleKeys = {
        {jsonCenterKey, QJsonValue::Array, true},
        {jsonRadiusKey, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(circle, circleKeys, errorString)) {
        return false;
    }
    QGeoCoordinate center;
    if (!GeoJsonHelper::loadGeoCoordinate(circle[QLatin1String(jsonCenterKey)], false, center, errorString)) {
        return false;
    }
    // Checked before anything changes: a failed load leaves the circle as it was.
    if (!std::isfinite(center.latitude()) || !std::isfinite(center.longitude())) {
        errorString = tr("Circle center has no valid latitude and longitude");
        return false;
    }
    const double radius = circle[QLatin1String(jsonRadiusKey)].toDouble();
    if (!std::isfinite(radius) || radius <= 0.0) {
        errorString = tr("Circle radius must be a number above 0");
        return false;
    }

    setCenter(center);
    _radius.setRawValue(radius);
    _interactive = false;
    _showRotation = false;
    _clockwiseRotation = true;
    return true;
}

#include "moc_ZVRMapCircle.cpp"
