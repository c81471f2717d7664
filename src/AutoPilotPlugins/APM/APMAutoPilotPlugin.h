#pragma once

#include "AutoPilotPlugin.h"

// The setup plugin of ArduPilot vehicles; its pages arrive with vehicle setup.
class APMAutoPilotPlugin : public AutoPilotPlugin
{
    Q_OBJECT

public:
    APMAutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);
};
