#include "CameraOptics.h"

#include "FactMetaData.h"
#include "JsonParsing.h"
#include "SettingsFact.h"

#include <QtQml/QJSEngine>

namespace {

const char *const kCameraOpticsSensorWidthName = "SensorWidth";
const char *const kCameraOpticsSensorHeightName = "SensorHeight";
const char *const kCameraOpticsImageWidthName = "ImageWidth";
const char *const kCameraOpticsImageHeightName = "ImageHeight";
const char *const kCameraOpticsFocalLengthName = "FocalLength";
const char *const kCameraOpticsLandscapeName = "Landscape";
const char *const kCameraOpticsFixedOrientationName = "FixedOrientation";
const char *const kCameraOpticsMinTriggerIntervalName = "MinTriggerInterval";

} // namespace

CameraOptics::CameraOptics(const QString &settingsGroup, QObject *parent)
    : QObject(parent)
    , _metaDataMap(FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/CameraOptics.FactMetaData.json"), this))
{
    const auto make = [this, &settingsGroup](const char *name) {
        return new SettingsFact(settingsGroup, _metaDataMap.value(QLatin1String(name)), this);
    };
    _sensorWidthFact = make(kCameraOpticsSensorWidthName);
    _sensorHeightFact = make(kCameraOpticsSensorHeightName);
    _imageWidthFact = make(kCameraOpticsImageWidthName);
    _imageHeightFact = make(kCameraOpticsImageHeightName);
    _focalLengthFact = make(kCameraOpticsFocalLengthName);
    _landscapeFact = make(kCameraOpticsLandscapeName);
    _fixedOrientationFact = make(kCameraOpticsFixedOrientationName);
    _minTriggerIntervalFact = make(kCameraOpticsMinTriggerIntervalName);

    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

CameraOptics::~CameraOptics() = default;

Fact *CameraOptics::sensorWidth() const { return _sensorWidthFact; }
Fact *CameraOptics::sensorHeight() const { return _sensorHeightFact; }
Fact *CameraOptics::imageWidth() const { return _imageWidthFact; }
Fact *CameraOptics::imageHeight() const { return _imageHeightFact; }
Fact *CameraOptics::focalLength() const { return _focalLengthFact; }
Fact *CameraOptics::landscape() const { return _landscapeFact; }
Fact *CameraOptics::fixedOrientation() const { return _fixedOrientationFact; }
Fact *CameraOptics::minTriggerInterval() const { return _minTriggerIntervalFact; }

void CameraOptics::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void CameraOptics::save(QJsonObject &json) const
{
    json[kCameraOpticsSensorWidthName] = _sensorWidthFact->rawValue().toDouble();
    json[kCameraOpticsSensorHeightName] = _sensorHeightFact->rawValue().toDouble();
    json[kCameraOpticsImageWidthName] = _imageWidthFact->rawValue().toDouble();
    json[kCameraOpticsImageHeightName] = _imageHeightFact->rawValue().toDouble();
    json[kCameraOpticsFocalLengthName] = _focalLengthFact->rawValue().toDouble();
    json[kCameraOpticsLandscapeName] = _landscapeFact->rawValue().toBool();
    json[kCameraOpticsFixedOrientationName] = _fixedOrientationFact->rawValue().toBool();
    json[kCameraOpticsMinTriggerIntervalName] = _minTriggerIntervalFact->rawValue().toDouble();
}

bool CameraOptics::load(const QJsonObject &json, QString &errorString)
{
    static const QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {kCameraOpticsSensorWidthName, QJsonValue::Double, true},
        {kCameraOpticsSensorHeightName, QJsonValue::Double, true},
        {kCameraOpticsImageWidthName, QJsonValue::Double, true},
        {kCameraOpticsImageHeightName, QJsonValue::Double, true},
        {kCameraOpticsFocalLengthName, QJsonValue::Double, true},
        {kCameraOpticsLandscapeName, QJsonValue::Bool, true},
        {kCameraOpticsFixedOrientationName, QJsonValue::Bool, true},
        {kCameraOpticsMinTriggerIntervalName, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(json, keyInfo, errorString)) {
        return false;
    }

    _sensorWidthFact->setRawValue(json[kCameraOpticsSensorWidthName].toDouble());
    _sensorHeightFact->setRawValue(json[kCameraOpticsSensorHeightName].toDouble());
    // A size with a fraction reads as 0, which no later calculation accepts.
    _imageWidthFact->setRawValue(json[kCameraOpticsImageWidthName].toInt());
    _imageHeightFact->setRawValue(json[kCameraOpticsImageHeightName].toInt());
    _focalLengthFact->setRawValue(json[kCameraOpticsFocalLengthName].toDouble());
    _landscapeFact->setRawValue(json[kCameraOpticsLandscapeName].toBool());
    _fixedOrientationFact->setRawValue(json[kCameraOpticsFixedOrientationName].toBool());
    _minTriggerIntervalFact->setRawValue(json[kCameraOpticsMinTriggerIntervalName].toDouble());
    return true;
}

#include "moc_CameraOptics.cpp"
