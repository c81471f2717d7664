#pragma once

#include "PlanManager.h"

// The vehicle's mission items.
class MissionManager : public PlanManager
{
    Q_OBJECT

public:
    explicit MissionManager(Vehicle *vehicle, QObject *parent = nullptr);
};
