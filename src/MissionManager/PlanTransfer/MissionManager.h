#pragma once

#include <QtPositioning/QGeoCoordinate>
#include <QtQml/qqmlregistration.h>

#include "PlanManager.h"

// The vehicle's mission: the transfers of PlanManager, plus the item the vehicle is flying,
// ArduPilot's single guided-mode item and the upload of a mission resumed at a chosen item.
class MissionManager : public PlanManager
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit MissionManager(VehicleServiceHost *vehicle);

    // Sends one MISSION_ITEM with current 2 (go to) or 3 (change altitude only) outside a
    // mission write; refused while a transaction runs.
    void writeArduPilotGuidedMissionItem(const QGeoCoordinate &gotoCoord, bool altChangeOnly);

    // Uploads the last mission cut down to continue at resumeIndex (the vehicle's numbering),
    // keeping home, take-off and the camera and speed settings in force before it.
    void generateResumeMission(int resumeIndex);

private slots:
    void _mavlinkMessageReceived(const mavlink_message_t &message);

private:
    void _handleHeartbeat();
    void _updateMissionIndex(int index);
    bool _flownThrough(const MissionItem *item) const;

    int _pendingLastCurrentIndex = -1;
};
