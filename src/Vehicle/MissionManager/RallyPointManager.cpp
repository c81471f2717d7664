#include "RallyPointManager.h"

RallyPointManager::RallyPointManager(Vehicle *vehicle, QObject *parent)
    : PlanManager(vehicle, parent)
{
}

void RallyPointManager::_finishLoad()
{
    emit loadComplete();
}
