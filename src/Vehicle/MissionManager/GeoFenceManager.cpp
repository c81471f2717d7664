#include "GeoFenceManager.h"

GeoFenceManager::GeoFenceManager(Vehicle *vehicle, QObject *parent)
    : PlanManager(vehicle, parent)
{
}

void GeoFenceManager::_finishLoad()
{
    emit loadComplete();
}
