#include "MissionManager.h"

MissionManager::MissionManager(Vehicle *vehicle, QObject *parent)
    : PlanManager(vehicle, parent)
{
}

void MissionManager::writeArduPilotGuidedMissionItem(const QGeoCoordinate &gotoCoord, bool altChangeOnly)
{
    _guidedMissionItems.append({gotoCoord, altChangeOnly});
}
