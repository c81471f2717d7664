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
    _entries = _checkedEntries(json);
}

std::shared_ptr<const PX4ParameterMetaData::Entries> PX4ParameterMetaData::_checkedEntries(const QJsonObject &json)
{
    // The vehicles of a fleet load the same parsed file: compared by its shared data first,
    // so a hit costs next to nothing.
    static QList<std::pair<QJsonObject, std::shared_ptr<const Entries>>> recent;
    for (const auto &[known, entries] : std::as_const(recent)) {
        if (known == json) {
            return entries;
        }
    }

    auto entries = std::make_shared<Entries>();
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
        if (entries->remove(name)) {
            qCWarning(PX4ParameterMetaDataLog) << "Duplicate parameter:" << name;
        }
        // Read once here only to find the entries that cannot be used.
        const std::unique_ptr<FactMetaData> metaData(FactMetaData::createFromJsonObject(parameter, kEmptyDefines, nullptr));
        if (metaData->name().isEmpty()) {
            qCWarning(PX4ParameterMetaDataLog) << "Skipping invalid parameter metadata:" << name;
            continue;
        }
        entries->insert(name, parameter);
    }
    constexpr qsizetype kRecentFiles = 4;
    recent.prepend({json, entries});
    if (recent.size() > kRecentFiles) {
        recent.removeLast();
    }
    return entries;
}

FactMetaData *PX4ParameterMetaData::_lookupMetaData(const QString &name, FactMetaData::ValueType_t type)
{
    Q_UNUSED(type);
    if (FactMetaData *parsed = _parsed.value(name)) {
        return parsed;
    }
    if (!_entries) {
        return nullptr;
    }
    const auto entry = _entries->constFind(name);
    if (entry == _entries->constEnd()) {
        return nullptr;
    }
    FactMetaData *metaData = FactMetaData::createFromJsonObject(*entry, kEmptyDefines, this);
    _postProcessMetaData(name, metaData);
    _parsed.insert(name, metaData);
    return metaData;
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
