#include "CameraMetaData.h"

#include "JsonParsing.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>

ZVR_LOGGING_CATEGORY(CameraMetaDataLog, "Camera.CameraMetaData")

CameraMetaData::CameraMetaData(const QString &canonicalName, const QString &brand, const QString &model,
                               double sensorWidth, double sensorHeight, double imageWidth, double imageHeight,
                               double focalLength, bool landscape, bool fixedOrientation, double minTriggerInterval,
                               const QString &deprecatedTranslatedName, QObject *parent)
    : QObject(parent)
    , _canonicalName(canonicalName)
    , _brand(brand)
    , _model(model)
    , _sensorWidth(sensorWidth)
    , _sensorHeight(sensorHeight)
    , _imageWidth(imageWidth)
    , _imageHeight(imageHeight)
    , _focalLength(focalLength)
    , _landscape(landscape)
    , _fixedOrientation(fixedOrientation)
    , _minTriggerInterval(minTriggerInterval)
    , _deprecatedTranslatedName(deprecatedTranslatedName)
{
    qCDebug(CameraMetaDataLog) << "created" << _canonicalName;
}

CameraMetaData::~CameraMetaData()
{
    qCDebug(CameraMetaDataLog) << "destroyed" << _canonicalName;
}

QList<CameraMetaData *> CameraMetaData::parseCameraMetaData(const QString &fileName)
{
    int version = 0;
    QString errorString;
    const QJsonObject root =
        JsonParsing::openInternalZVRJsonFile(fileName, QStringLiteral("CameraMetaData"), 1, 1, version, errorString);
    if (!errorString.isEmpty()) {
        qCWarning(CameraMetaDataLog) << "Internal Error:" << errorString;
        return {};
    }

    static const QList<JsonParsing::KeyValidateInfo> rootKeys = {
        {"fileType", QJsonValue::String, true},
        {"version", QJsonValue::Double, true},
        {"comment", QJsonValue::String, false},
        {"cameraMetaData", QJsonValue::Array, true},
    };
    if (!JsonParsing::validateKeysStrict(root, rootKeys, errorString)) {
        qCWarning(CameraMetaDataLog) << errorString;
        return {};
    }

    static const QList<JsonParsing::KeyValidateInfo> entryKeys = {
        {"comment", QJsonValue::String, false},
        {"canonicalName", QJsonValue::String, true},
        {"brand", QJsonValue::String, true},
        {"model", QJsonValue::String, true},
        {"sensorWidth", QJsonValue::Double, true},
        {"sensorHeight", QJsonValue::Double, true},
        {"imageWidth", QJsonValue::Double, true},
        {"imageHeight", QJsonValue::Double, true},
        {"focalLength", QJsonValue::Double, true},
        {"landscape", QJsonValue::Bool, true},
        {"fixedOrientation", QJsonValue::Bool, true},
        {"minTriggerInterval", QJsonValue::Double, true},
        {"deprecatedTranslatedName", QJsonValue::String, true},
    };

    QList<CameraMetaData *> cameras;
    const auto discard = [&cameras] {
        qDeleteAll(cameras);
        return QList<CameraMetaData *>();
    };
    for (const QJsonValue &value : root.value(QStringLiteral("cameraMetaData")).toArray()) {
        if (!value.isObject()) {
            qCWarning(CameraMetaDataLog) << "Entry in CameraMetaData array is not object";
            return discard();
        }
        const QJsonObject entry = value.toObject();
        if (!JsonParsing::validateKeysStrict(entry, entryKeys, errorString)) {
            qCWarning(CameraMetaDataLog) << errorString;
            return discard();
        }
        cameras.append(new CameraMetaData(
            entry[QStringLiteral("canonicalName")].toString(), entry[QStringLiteral("brand")].toString(),
            entry[QStringLiteral("model")].toString(), entry[QStringLiteral("sensorWidth")].toDouble(),
            entry[QStringLiteral("sensorHeight")].toDouble(), entry[QStringLiteral("imageWidth")].toDouble(),
            entry[QStringLiteral("imageHeight")].toDouble(), entry[QStringLiteral("focalLength")].toDouble(),
            entry[QStringLiteral("landscape")].toBool(), entry[QStringLiteral("fixedOrientation")].toBool(),
            entry[QStringLiteral("minTriggerInterval")].toDouble(),
            entry[QStringLiteral("deprecatedTranslatedName")].toString()));
    }
    return cameras;
}

#include "moc_CameraMetaData.cpp"
