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

bool VehicleServiceHost::homeIsMissionItemZero() const
{
    return false;
}

void VehicleServiceHost::setHomePositionFromMission(const QGeoCoordinate &)
{
}

bool VehicleServiceHost::flyingMission() const
{
    return false;
}

QList<MAV_CMD> VehicleServiceHost::supportedMissionCommands(int) const
{
    return {};
}
