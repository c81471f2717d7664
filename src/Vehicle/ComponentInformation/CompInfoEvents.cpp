#include "CompInfoEvents.h"
#include "MAVLinkEventManager.h"
#include "Vehicle.h"

CompInfoEvents::CompInfoEvents(uint8_t componentId, Vehicle *vehicle, QObject *parent)
    : QObject(parent)
    , _componentId(componentId)
    , _vehicle(vehicle)
{
}

void CompInfoEvents::setJson(const QString &path)
{
    _vehicle->eventManager()->setMetadata(_componentId, path);
    _vehicle->sendMavCommand(_vehicle->defaultComponentId(), MAV_CMD_RUN_PREARM_CHECKS, false /* showError */);
}

#include "moc_CompInfoEvents.cpp"
