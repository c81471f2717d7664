#include "MissionManager.h"

MissionManager::MissionManager(Vehicle *vehicle, QObject *parent)
    : PlanManager(vehicle, parent)
{
}
