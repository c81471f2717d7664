#include "CompInfoActuators.h"

#include "Actuators.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(CompInfoActuatorsLog, "ComponentInformation.CompInfoActuators")

CompInfoActuators::CompInfoActuators(uint8_t compId, Vehicle *vehicle, QObject *parent)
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
    if (!vehicle->actuators()) {
        vehicle->setActuators(new Actuators(vehicle, vehicle, vehicle->parameterManager()));
    }
    vehicle->actuators()->load(metadataJsonFileName, document);
}

#include "moc_CompInfoActuators.cpp"
