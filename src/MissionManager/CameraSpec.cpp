#include "CameraSpec.h"

#include "FactMetaData.h"
#include "JsonParsing.h"
#include "SettingsFact.h"

#include <QtQml/QJSEngine>

namespace {

const char *const kCameraSpecSensorWidthName = "SensorWidth";
const char *const kCameraSpecSensorHeightName = "SensorHeight";
const char *const kCameraSpecImageWidthName = "ImageWidth";
const char *const kCameraSpecImageHeightName = "ImageHeight";
const char *const kCameraSpecFocalLengthName = "FocalLength";
const char *const kCameraSpecLandscapeName = "Landscape";
const char *const kCameraSpecFixedOrientationName = "FixedOrientation";
const char *const kCameraSpecMinTriggerIntervalName = "MinTriggerInterval";

} // namespace

CameraSpec::CameraSpec(const QString &settingsGroup, QObject *parent)
    : QObject(parent)
    , _metaDataMap(FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/CameraSpec.FactMetaData.json"), this))
{
    const auto make = [this, &settingsGroup](const char *name) {
        return new SettingsFact(settingsGroup, _metaDataMap.value(QLatin1String(name)), this);
    };
    _sensorWidthFact = make(kCameraSpecSensorWidthName);
    _sensorHeightFact = make(kCameraSpecSensorHeightName);
    _imageWidthFact = make(kCameraSpecImageWidthName);
    _imageHeightFact = make(kCameraSpecImageHeightName);
    _focalLengthFact = make(kCameraSpecFocalLengthName);
    _landscapeFact = make(kCameraSpecLandscapeName);
    _fixedOrientationFact = make(kCameraSpecFixedOrientationName);
    _minTriggerIntervalFact = make(kCameraSpecMinTriggerIntervalName);

    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

CameraSpec::~CameraSpec() = default;

Fact *CameraSpec::sensorWidth() const { return _sensorWidthFact; }
Fact *CameraSpec::sensorHeight() const { return _sensorHeightFact; }
Fact *CameraSpec::imageWidth() const { return _imageWidthFact; }
Fact *CameraSpec::imageHeight() const { return _imageHeightFact; }
Fact *CameraSpec::focalLength() const { return _focalLengthFact; }
Fact *CameraSpec::landscape() const { return _landscapeFact; }
Fact *CameraSpec::fixedOrientation() const { return _fixedOrientationFact; }
Fact *CameraSpec::minTriggerInterval() const { return _minTriggerIntervalFact; }

void CameraSpec::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void CameraSpec::save(QJsonObject &json) const
{
    json[kCameraSpecSensorWidthName] = _sensorWidthFact->rawValue().toDouble();
    json[kCameraSpecSensorHeightName] = _sensorHeightFact->rawValue().toDouble();
    json[kCameraSpecImageWidthName] = _imageWidthFact->rawValue().toDouble();
    json[kCameraSpecImageHeightName] = _imageHeightFact->rawValue().toDouble();
    json[kCameraSpecFocalLengthName] = _focalLengthFact->rawValue().toDouble();
    json[kCameraSpecLandscapeName] = _landscapeFact->rawValue().toBool();
    json[kCameraSpecFixedOrientationName] = _fixedOrientationFact->rawValue().toBool();
    json[kCameraSpecMinTriggerIntervalName] = _minTriggerIntervalFact->rawValue().toDouble();
}

bool CameraSpec::load(const QJsonObject &json, QString &errorString)
{
    static const QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {kCameraSpecSensorWidthName, QJsonValue::Double, true},
        {kCameraSpecSensorHeightName, QJsonValue::Double, true},
        {kCameraSpecImageWidthName, QJsonValue::Double, true},
        {kCameraSpecImageHeightName, QJsonValue::Double, true},
        {kCameraSpecFocalLengthName, QJsonValue::Double, true},
        {kCameraSpecLandscapeName, QJsonValue::Bool, true},
        {kCameraSpecFixedOrientationName, QJsonValue::Bool, true},
        {kCameraSpecMinTriggerIntervalName, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(json, keyInfo, errorString)) {
        return false;
    }

    _sensorWidthFact->setRawValue(json[kCameraSpecSensorWidthName].toDouble());
    _sensorHeightFact->setRawValue(json[kCameraSpecSensorHeightName].toDouble());
    // A size with a fraction reads as 0, which no later calculation accepts.
    _imageWidthFact->setRawValue(json[kCameraSpecImageWidthName].toInt());
    _imageHeightFact->setRawValue(json[kCameraSpecImageHeightName].toInt());
    _focalLengthFact->setRawValue(json[kCameraSpecFocalLengthName].toDouble());
    _landscapeFact->setRawValue(json[kCameraSpecLandscapeName].toBool());
    _fixedOrientationFact->setRawValue(json[kCameraSpecFixedOrientationName].toBool());
    _minTriggerIntervalFact->setRawValue(json[kCameraSpecMinTriggerIntervalName].toDouble());
    return true;
}
