#include "PX4AutoPilotPlugin.h"

PX4AutoPilotPlugin::PX4AutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : AutoPilotPlugin(vehicle, parent)
{
}

#include "moc_PX4AutoPilotPlugin.cpp"
