#include "CompInfoEvents.h"
#include "VehicleServiceHost.h"

CompInfoEvents::CompInfoEvents(uint8_t compId, VehicleServiceHost *vehicle, QObject *parent)
    : CompInfo(COMP_METADATA_TYPE_EVENTS, compId, vehicle, parent)
{
}

void CompInfoEvents::setJson(const QString &path)
{
    vehicle->setEventsMetadata(compId, path);
    vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_RUN_PREARM_CHECKS).quiet());
}

#include "moc_CompInfoEvents.cpp"
