#include "CompInfoActuators.h"

#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(CompInfoActuatorsLog, "ComponentInformation.CompInfoActuators")

CompInfoActuators::CompInfoActuators(uint8_t compId, VehicleServiceHost *vehicle, QObject *parent)
    : CompInfo(COMP_METADATA_TYPE_ACTUATORS, compId, vehicle, parent)
{
}

void CompInfoActuators::setJson(const QString &metadataJsonFileName)
{
    QJsonDocument document;
    // An unreadable file still reaches the model, which then reports why it has nothing.
    if (_loadJson(metadataJsonFileName, QStringLiteral(":/json/component_metadata/actuators.schema.json"),
                  CompInfoActuatorsLog(), document) == LoadResult::NoFile) {
        return;
    }
    vehicle->loadActuatorMetadata(metadataJsonFileName, document);
}

#include "moc_CompInfoActuators.cpp"
