#include "PowerModulePresetController.h"

#include "JsonParsing.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

ZVR_LOGGING_CATEGORY(PowerModulePresetControllerLog, "AutoPilotPlugins.PowerModulePresetController")

PowerModulePresetController::PowerModulePresetController(QObject *parent)
    : FactPanelController(parent)
{
}

QVariantList PowerModulePresetController::powerModulePresets() const
{
    return loadPresets(QStringLiteral(":/json/PowerModulePresets.json"));
}

QVariantList PowerModulePresetController::loadPresets(const QString &jsonFile)
{
    int version = 0;
    QString errorString;
    const QJsonObject root =
        JsonParsing::openInternalZVRJsonFile(jsonFile, QStringLiteral("PowerModulePresets"), 1, 1, version, errorString);
    if (root.isEmpty()) {
        qCCritical(PowerModulePresetControllerLog) << errorString;
        return {};
    }
    const QJsonValue modules = root.value(QStringLiteral("powerModules"));
    if (!modules.isArray()) {
        qCCritical(PowerModulePresetControllerLog) << "Missing or invalid 'powerModules' array";
        return {};
    }

    static const QList<JsonParsing::KeyValidateInfo> keys = {
        {"name", QJsonValue::String, true},
        {"voltMult", QJsonValue::Double, true},
        {"ampPerVolt", QJsonValue::Double, true},
        {"ampOffset", QJsonValue::Double, true},
    };
    QVariantList presets;
    const QJsonArray array = modules.toArray();
    for (qsizetype i = 0; i < array.size(); i++) {
        if (!array.at(i).isObject()) {
            qCCritical(PowerModulePresetControllerLog).nospace() << "powerModules[" << i << "] is not an object";
            return {};
        }
        const QJsonObject module = array.at(i).toObject();
        if (!JsonParsing::validateKeysStrict(module, keys, errorString)) {
            qCCritical(PowerModulePresetControllerLog).nospace() << "powerModules[" << i << "]: " << errorString;
            return {};
        }
        presets.append(module.toVariantMap());
    }
    return presets;
}

#include "moc_PowerModulePresetController.cpp"
