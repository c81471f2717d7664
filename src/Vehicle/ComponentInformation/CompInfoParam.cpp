#include "CompInfoParam.h"

#include "ParameterMetaData.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

ZVR_LOGGING_CATEGORY(CompInfoParamLog, "ComponentInformation.CompInfoParam")

namespace {
const QString kIndexTag = QStringLiteral("{n}");
const QString kSchema = QStringLiteral(":/json/component_metadata/parameter.schema.json");
}

CompInfoParam::CompInfoParam(uint8_t compId, VehicleServiceHost *vehicle, QObject *parent)
    : CompInfo(COMP_METADATA_TYPE_PARAMETER, compId, vehicle, parent)
{
}

void CompInfoParam::setJson(const QString &metadataJsonFileName)
{
    QJsonObject root;
    if (!_loadVersionedJson(metadataJsonFileName, kSchema, CompInfoParamLog(), "parameters", root)) {
        return;
    }
    _setJsonRoot(root);
}

void CompInfoParam::setJsonDocument(const QJsonDocument &document)
{
    QJsonObject root;
    if (!_checkVersionedJson(document, kSchema, CompInfoParamLog(), "parameters", root)) {
        return;
    }
    _setJsonRoot(root);
}

void CompInfoParam::_setJsonRoot(const QJsonObject &root)
{
    _usesFirmwareMetaData = false;
    const QString escapedTag = QRegularExpression::escape(kIndexTag);
    for (const QJsonValue &value : root.value("parameters").toArray()) {
        if (!value.isObject()) {
            qCWarning(CompInfoParamLog) << "Metadata json read failed: compid:" << compId
                                        << "parameters array contains non-object";
            break;
        }
        FactMetaData *metaData =
            FactMetaData::createFromJsonObject(value.toObject(), ParameterMetaData::kEmptyDefines, this);
        if (!metaData->name().contains(kIndexTag)) {
            _metaDataByName.insert(metaData->name(), metaData);
            continue;
        }
        QString pattern = QRegularExpression::escape(metaData->name());
        pattern.replace(escapedTag, QStringLiteral("(\\d+)"));
        QRegularExpression regex(QStringLiteral("^%1$").arg(pattern));
        regex.optimize();
        _indexedMetaData.append({regex, metaData});
    }
}

FactMetaData *CompInfoParam::factMetaDataForName(const QString &name, FactMetaData::ValueType_t type)
{
    if (FactMetaData *metaData = _metaDataByName.value(name)) {
        return metaData;
    }
    FactMetaData *metaData = _resolveMetaData(name, type);
    _metaDataByName.insert(name, metaData);
    return metaData;
}

void CompInfoParam::_loadFirmwareMetaData()
{
    if (!_firmwareMetaData && compId == MAV_COMP_ID_AUTOPILOT1 && vehicle) {
        _firmwareMetaData = vehicle->loadFirmwareParameterMetaData();
        if (_firmwareMetaData) {
            _firmwareMetaData->setParent(this);
        }
    }
}

FactMetaData *CompInfoParam::_resolveMetaData(const QString &name, FactMetaData::ValueType_t type)
{
    if (_usesFirmwareMetaData) {
        _loadFirmwareMetaData();
        if (_firmwareMetaData) {
            if (FactMetaData *metaData = _firmwareMetaData->getMetaDataForFact(name, type)) {
                return metaData;
            }
        }
        return _defaultMetaData(name, type);
    }

    for (const auto &[regex, indexed] : std::as_const(_indexedMetaData)) {
        const QRegularExpressionMatch match = regex.match(name);
        if (!match.hasMatch()) {
            continue;
        }
        auto *metaData = new FactMetaData(*indexed, this);
        metaData->setName(name);
        const QString index = match.captured(1);
        metaData->setShortDescription(metaData->shortDescription().replace(kIndexTag, index));
        metaData->setLongDescription(metaData->longDescription().replace(kIndexTag, index));
        return metaData;
    }
    // A parameter the vehicle's own file leaves out keeps the names and units the firmware's
    // metadata gives it, rather than showing a bare number.
    _loadFirmwareMetaData();
    if (_firmwareMetaData) {
        if (FactMetaData *metaData = _firmwareMetaData->describedMetaDataForFact(name, type)) {
            return metaData;
        }
    }
    return _defaultMetaData(name, type);
}

FactMetaData *CompInfoParam::_defaultMetaData(const QString &name, FactMetaData::ValueType_t type)
{
    auto *metaData = new FactMetaData(type, name, this);
    const qsizetype underscore = name.indexOf(QLatin1Char('_'));
    if (underscore > 0) {
        metaData->setGroup(name.left(underscore));
    }
    if (compId != MAV_COMP_ID_AUTOPILOT1) {
        metaData->setCategory(tr("Component %1").arg(compId));
    }
    return metaData;
}

#include "moc_CompInfoParam.cpp"
