#pragma once

#include <QtCore/QList>
#include <QtPositioning/QGeoCoordinate>

#include "PlanManager.h"

// The vehicle's mission items.
class MissionManager : public PlanManager
{
    Q_OBJECT

public:
    explicit MissionManager(Vehicle *vehicle);

    // One guided-mode target for ArduPilot; the altitude is relative to home.
    struct GuidedMissionItem
    {
        QGeoCoordinate coordinate;
        bool altChangeOnly = false;
    };

    // Records the target; the MISSION_ITEM it becomes is sent once the mission protocol exists.
    void writeArduPilotGuidedMissionItem(const QGeoCoordinate &gotoCoord, bool altChangeOnly);
    const QList<GuidedMissionItem> &guidedMissionItems() const { return _guidedMissionItems; }

private:
    QList<GuidedMissionItem> _guidedMissionItems;
};
