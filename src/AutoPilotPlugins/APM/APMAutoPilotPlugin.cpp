#include "APMAutoPilotPlugin.h"

APMAutoPilotPlugin::APMAutoPilotPlugin(Vehicle *vehicle, QObject *parent)
    : AutoPilotPlugin(vehicle, parent)
{
}

#include "moc_APMAutoPilotPlugin.cpp"
