#include "Actuators.h"

#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(ActuatorsLog, "Vehicle.Actuators.Actuators")

Actuators::Actuators(QObject *parent, Vehicle *vehicle)
    : QObject(parent)
    , _vehicle(vehicle)
{
    qRegisterMetaType<Actuators *>("Actuators*");
}

void Actuators::load(const QString &jsonFile, const QJsonDocument &document)
{
    _loadError.clear();
    if (!document.isNull()) {
        _jsonMetadata = document;
        return;
    }
    _loadError = tr("Could not load metadata file: %1").arg(jsonFile);
    _jsonMetadata = QJsonDocument();
    qCWarning(ActuatorsLog) << _loadError;
}

#include "moc_Actuators.cpp"
