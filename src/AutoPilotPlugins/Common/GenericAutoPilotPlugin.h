#pragma once

#include "AutoPilotPlugin.h"

// The setup plugin of vehicles whose firmware has no specific one.
class GenericAutoPilotPlugin : public AutoPilotPlugin
{
    Q_OBJECT

public:
    GenericAutoPilotPlugin(Vehicle *vehicle, QObject *parent = nullptr);
};
