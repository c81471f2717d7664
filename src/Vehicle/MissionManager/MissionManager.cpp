#include "MissionManager.h"

MissionManager::MissionManager(Vehicle *vehicle)
    : PlanManager(vehicle, MAV_MISSION_TYPE_MISSION)
{
}

void MissionManager::writeArduPilotGuidedMissionItem(const QGeoCoordinate &gotoCoord, bool altChangeOnly)
{
    _guidedMissionItems.append({gotoCoord, altChangeOnly});
}
