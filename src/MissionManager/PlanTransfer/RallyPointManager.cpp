#include "RallyPointManager.h"

#include "MissionItem.h"
#include "VehicleServiceHost.h"

ZVR_LOGGING_CATEGORY(RallyPointManagerLog, "PlanManager.RallyPointManager")

RallyPointManager::RallyPointManager(VehicleServiceHost *vehicle)
    : PlanManager(vehicle, MAV_MISSION_TYPE_RALLY)
{
    connect(this, &PlanManager::inProgressChanged, this, &RallyPointManager::inProgressChanged);
    connect(this, &PlanManager::error, this, &RallyPointManager::error);
    connect(this, &PlanManager::removeAllComplete, this, &RallyPointManager::removeAllComplete);
    connect(this, &PlanManager::sendComplete, this, &RallyPointManager::_sendComplete);
    connect(this, &PlanManager::newMissionItemsAvailable, this, &RallyPointManager::_planManagerLoadComplete);
}

RallyPointManager::~RallyPointManager() = default;

void RallyPointManager::sendToVehicle(const QList<QGeoCoordinate> &points)
{
    if (inProgress() || vehicle()->isOfflineEditingVehicle()) {
        // Refused by the transfer: keep what is being sent and what the vehicle holds apart.
        return;
    }
    _pointsBeingSent = points;
    QList<MissionItem *> items;
    for (const QGeoCoordinate &point : points) {
        items.append(new MissionItem(0, MAV_CMD_NAV_RALLY_POINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0,
                                     point.latitude(), point.longitude(), point.altitude(), false, false, this));
    }
    writeMissionItems(items);
}

void RallyPointManager::_sendComplete(bool error)
{
    if (error) {
        _points.clear();
    } else {
        _points = _pointsBeingSent;
    }
    _pointsBeingSent.clear();
    emit sendComplete(error);
}

void RallyPointManager::_planManagerLoadComplete(bool removeAllRequested)
{
    Q_UNUSED(removeAllRequested);
    _points.clear();
    for (const MissionItem *item : missionItems()) {
        if (item->command() != MAV_CMD_NAV_RALLY_POINT) {
            qCDebug(RallyPointManagerLog) << QStringLiteral("RallyPointManager load: Unsupported command %1").arg(int(item->command()));
            break;
        }
        _points.append(QGeoCoordinate(item->param5(), item->param6(), item->param7()));
    }
    emit loadComplete();
}

#include "moc_RallyPointManager.cpp"
