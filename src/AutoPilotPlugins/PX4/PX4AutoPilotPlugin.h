#pragma once

#include "AutoPilotPlugin.h"

// The setup plugin of PX4 vehicles; its pages arrive with vehicle setup.
class PX4AutoPilotPlugin : public AutoPilotPlugin
{
    Q_OBJECT

public:
    PX4AutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);
};
