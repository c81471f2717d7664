#include "CompInfo.h"

#include "JsonParsing.h"
#include "JsonSchemaValidator.h"

CompInfo::CompInfo(COMP_METADATA_TYPE type_, uint8_t compId_, VehicleServiceHost *vehicle_, QObject *parent)
    : QObject(parent)
    , type(type_)
    , vehicle(vehicle_)
    , compId(compId_)
{
}

QString CompInfo::typeName(int type)
{
    switch (type) {
    case COMP_METADATA_TYPE_GENERAL:
        return QStringLiteral("COMP_METADATA_TYPE_GENERAL");
    case COMP_METADATA_TYPE_PARAMETER:
        return QStringLiteral("COMP_METADATA_TYPE_PARAMETER");
    case COMP_METADATA_TYPE_COMMANDS:
        return QStringLiteral("COMP_METADATA_TYPE_COMMANDS");
    case COMP_METADATA_TYPE_PERIPHERALS:
        return QStringLiteral("COMP_METADATA_TYPE_PERIPHERALS");
    case COMP_METADATA_TYPE_EVENTS:
        return QStringLiteral("COMP_METADATA_TYPE_EVENTS");
    case COMP_METADATA_TYPE_ACTUATORS:
        return QStringLiteral("COMP_METADATA_TYPE_ACTUATORS");
    default:
        return QStringLiteral("Unknown");
    }
}

CompInfo::LoadResult CompInfo::_readJson(const QString &fileName, const QLoggingCategory &category,
                                         QJsonDocument &document) const
{
    document = QJsonDocument();
    if (fileName.isEmpty()) {
        return LoadResult::NoFile;
    }
    QString errorString;
    if (!JsonParsing::isJsonFile(fileName, document, errorString)) {
        qCWarning(category) << "Metadata json file open failed: compid:" << compId << errorString;
        document = QJsonDocument();
        return LoadResult::ReadFailed;
    }
    return LoadResult::Loaded;
}

void CompInfo::_validateSchema(const QJsonDocument &document, const QString &schemaResource,
                               const QLoggingCategory &category) const
{
    QString errorString;
    if (!JsonSchemaValidator::validate(document, schemaResource, errorString)) {
        qCWarning(category) << "Metadata json schema validation failed: compid:" << compId << errorString;
    }
}

CompInfo::LoadResult CompInfo::_loadJson(const QString &fileName, const QString &schemaResource,
                                         const QLoggingCategory &category, QJsonDocument &document) const
{
    const LoadResult result = _readJson(fileName, category, document);
    if (result == LoadResult::Loaded) {
        _validateSchema(document, schemaResource, category);
    }
    return result;
}

bool CompInfo::_loadVersionedJson(const QString &fileName, const QString &schemaResource,
                                  const QLoggingCategory &category, const char *listKey, QJsonObject &root) const
{
    QJsonDocument document;
    if (_readJson(fileName, category, document) != LoadResult::Loaded) {
        return false;
    }
    return _checkVersionedJson(document, schemaResource, category, listKey, root);
}

bool CompInfo::_checkVersionedJson(const QJsonDocument &document, const QString &schemaResource,
                                   const QLoggingCategory &category, const char *listKey, QJsonObject &root) const
{
    _validateSchema(document, schemaResource, category);
    root = document.object();
    QString errorString;
    const QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {"version", QJsonValue::Double, true},
        {listKey, QJsonValue::Array, true},
    };
    if (!JsonParsing::validateKeys(root, keyInfo, errorString)) {
        qCWarning(category) << "Metadata json validation failed: compid:" << compId << errorString;
        return false;
    }
    const int version = root.value(QLatin1String("version")).toInt();
    if (version != 1) {
        qCWarning(category) << "Metadata json unsupported version" << version;
        return false;
    }
    return true;
}

#include "moc_CompInfo.cpp"
