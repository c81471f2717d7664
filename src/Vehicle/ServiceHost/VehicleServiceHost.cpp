#include "VehicleServiceHost.h"

VehicleServiceHost::~VehicleServiceHost() = default;

ParameterMetaData *VehicleServiceHost::loadFirmwareParameterMetaData()
{
    return nullptr;
}

void VehicleServiceHost::setEventsMetadata(uint8_t, const QString &)
{
}

void VehicleServiceHost::loadActuatorMetadata(const QString &, const QJsonDocument &)
{
}
