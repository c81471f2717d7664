#include "PX4ParameterMetaData.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonValue>

ZVR_LOGGING_CATEGORY(PX4ParameterMetaDataLog, "FirmwarePlugin.PX4ParameterMetaData")

PX4ParameterMetaData::PX4ParameterMetaData(QObject *parent)
    : ParameterMetaData(parent)
{
    qCDebug(PX4ParameterMetaDataLog) << this;
}

PX4ParameterMetaData::~PX4ParameterMetaData()
{
    qCDebug(PX4ParameterMetaDataLog) << "~PX4ParameterMetaData" << this;
}

void PX4ParameterMetaData::parseParameterJson(const QJsonObject &json)
{
    const int version = json.value(QStringLiteral("version")).toInt(0);
    if (version < 1) {
        qCWarning(PX4ParameterMetaDataLog) << "Parameter JSON version too old:" << version;
        return;
    }

    const QJsonArray parameters = json.value(QStringLiteral("parameters")).toArray();
    for (const QJsonValue &value : parameters) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject parameter = value.toObject();
        const QString name = parameter.value(QStringLiteral("name")).toString();
        if (name.isEmpty()) {
            continue;
        }
        if (FactMetaData *earlier = _parsed.take(name)) {
            qCWarning(PX4ParameterMetaDataLog) << "Duplicate parameter:" << name;
            earlier->deleteLater();
        }
        FactMetaData *metaData = FactMetaData::createFromJsonObject(parameter, kEmptyDefines, this);
        if (metaData->name().isEmpty()) {
            qCWarning(PX4ParameterMetaDataLog) << "Skipping invalid parameter metadata:" << name;
            metaData->deleteLater();
            continue;
        }
        _postProcessMetaData(name, metaData);
        _parsed.insert(name, metaData);
    }
}

FactMetaData *PX4ParameterMetaData::_lookupMetaData(const QString &name, FactMetaData::ValueType_t type)
{
    Q_UNUSED(type);
    return _parsed.value(name);
}

void PX4ParameterMetaData::_postProcessMetaData(const QString &name, FactMetaData *metaData)
{
    Q_UNUSED(name);
    if (metaData->category().isEmpty() || metaData->category() == QLatin1String("Other")) {
        metaData->setCategory(QStringLiteral("Standard"));
    }
    if (metaData->volatileValue()) {
        metaData->setReadOnly(true);
    }
    if (metaData->shortDescription().contains(QLatin1Char('\n'))) {
        metaData->setShortDescription(QString(metaData->shortDescription()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    if (metaData->longDescription().contains(QLatin1Char('\n'))) {
        metaData->setLongDescription(QString(metaData->longDescription()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
}

#include "moc_PX4ParameterMetaData.cpp"
