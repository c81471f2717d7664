#include "GeoFenceManager.h"

#include "MissionItem.h"
#include "QmlObjectListModel.h"
#include "VehicleServiceHost.h"
#include "ZVRIntegerConversion.h"

#include <cmath>

ZVR_LOGGING_CATEGORY(GeoFenceManagerLog, "PlanManager.GeoFenceManager")

GeoFenceManager::GeoFenceManager(VehicleServiceHost *vehicle)
    : PlanManager(vehicle, MAV_MISSION_TYPE_FENCE)
{
    connect(this, &PlanManager::inProgressChanged, this, &GeoFenceManager::inProgressChanged);
    connect(this, &PlanManager::error, this, &GeoFenceManager::error);
    connect(this, &PlanManager::removeAllComplete, this, &GeoFenceManager::removeAllComplete);
    connect(this, &PlanManager::sendComplete, this, &GeoFenceManager::_sendComplete);
    connect(this, &PlanManager::newMissionItemsAvailable, this, &GeoFenceManager::_planManagerLoadComplete);
}

GeoFenceManager::~GeoFenceManager() = default;

void GeoFenceManager::sendToVehicle(const QGeoCoordinate &breachReturn, QmlObjectListModel &polygons,
                                    QmlObjectListModel &circles)
{
    _sendPolygons.clear();
    _sendCircles.clear();
    for (int i = 0; i < polygons.count(); i++) {
        if (const auto *polygon = qobject_cast<const ZVRFencePolygon *>(polygons.get(i))) {
            _sendPolygons.append(ZVRFencePolygon(*polygon));
        }
    }
    for (int i = 0; i < circles.count(); i++) {
        if (const auto *circle = qobject_cast<const ZVRFenceCircle *>(circles.get(i))) {
            _sendCircles.append(ZVRFenceCircle(*circle));
        }
    }
    _breachReturnPoint = breachReturn;

    QList<MissionItem *> items;
    for (const ZVRFencePolygon &polygon : std::as_const(_sendPolygons)) {
        const MAV_CMD command = polygon.inclusion() ? MAV_CMD_NAV_FENCE_POLYGON_VERTEX_INCLUSION
                                                    : MAV_CMD_NAV_FENCE_POLYGON_VERTEX_EXCLUSION;
        for (const QGeoCoordinate &vertex : polygon.coordinateList()) {
            items.append(new MissionItem(0, command, MAV_FRAME_GLOBAL, polygon.count(), 0, 0, 0, vertex.latitude(),
                                         vertex.longitude(), 0, false, false, this));
        }
    }
    for (const ZVRFenceCircle &circle : std::as_const(_sendCircles)) {
        const MAV_CMD command = circle.inclusion() ? MAV_CMD_NAV_FENCE_CIRCLE_INCLUSION : MAV_CMD_NAV_FENCE_CIRCLE_EXCLUSION;
        items.append(new MissionItem(0, command, MAV_FRAME_GLOBAL, circle.radius()->rawValue().toDouble(), 0, 0, 0,
                                     circle.center().latitude(), circle.center().longitude(), 0, false, false, this));
    }
    if (_breachReturnPoint.isValid()) {
        items.append(new MissionItem(0, MAV_CMD_NAV_FENCE_RETURN_POINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0,
                                     _breachReturnPoint.latitude(), _breachReturnPoint.longitude(),
                                     _breachReturnPoint.altitude(), false, false, this));
    }

    const bool refused = inProgress() || vehicle()->isOfflineEditingVehicle();
    writeMissionItems(items);
    if (refused) {
        // Refused: no completion follows, so the items would otherwise linger with the manager.
        qDeleteAll(items);
    }
}

void GeoFenceManager::removeAll()
{
    _polygons.clear();
    _circles.clear();
    _breachReturnPoint = QGeoCoordinate();
    PlanManager::removeAll();
}

void GeoFenceManager::_sendComplete(bool error)
{
    if (error) {
        _polygons.clear();
        _circles.clear();
        _breachReturnPoint = QGeoCoordinate();
    } else {
        _polygons = _sendPolygons;
        _circles = _sendCircles;
    }
    _sendPolygons.clear();
    _sendCircles.clear();
    emit sendComplete(error);
}

void GeoFenceManager::_planManagerLoadComplete(bool removeAllRequested)
{
    Q_UNUSED(removeAllRequested);

    _polygons.clear();
    _circles.clear();
    // A fence without a return-point item has none; keeping the old one would show a stale point.
    _breachReturnPoint = QGeoCoordinate();

    ZVRFencePolygon workingPolygon(true);
    int expectedVertexCount = 0;
    int expectedCommand = 0;

    for (const MissionItem *item : missionItems()) {
        const int command = item->command();
        // A NaN vertex count counts as 0 throughout.
        const double param1 = std::isnan(item->param1()) ? 0.0 : item->param1();
        switch (command) {
        case MAV_CMD_NAV_FENCE_POLYGON_VERTEX_INCLUSION:
        case MAV_CMD_NAV_FENCE_POLYGON_VERTEX_EXCLUSION:
            if (workingPolygon.count() == 0) {
                expectedVertexCount = ZVRIntegerConversion::truncatedInt32(param1);
                expectedCommand = command;
            } else if (param1 != double(expectedVertexCount)) {
                emit error(ErrorVehicleResult,
                           tr("GeoFence load: Vertex count change mid-polygon - actual:expected")
                               + QStringLiteral(" %1:%2").arg(QString::number(param1, 'g', -1)).arg(expectedVertexCount));
                emit loadComplete();
                return;
            } else if (command != expectedCommand) {
                emit error(ErrorVehicleResult,
                           tr("GeoFence load: Polygon type changed before last load complete - actual:expected")
                               + QStringLiteral(" %1:%2").arg(command).arg(expectedCommand));
                emit loadComplete();
                return;
            }
            workingPolygon.appendVertex(QGeoCoordinate(item->param5(), item->param6()));
            if (workingPolygon.count() == expectedVertexCount) {
                workingPolygon.setInclusion(command == MAV_CMD_NAV_FENCE_POLYGON_VERTEX_INCLUSION);
                _polygons.append(ZVRFencePolygon(workingPolygon));
                workingPolygon.clear();
            }
            break;
        case MAV_CMD_NAV_FENCE_CIRCLE_INCLUSION:
        case MAV_CMD_NAV_FENCE_CIRCLE_EXCLUSION:
            if (workingPolygon.count() != 0) {
                emit error(ErrorRequestOutOfRange, tr("GeoFence load: Incomplete polygon loaded"));
                emit loadComplete();
                return;
            }
            _circles.append(ZVRFenceCircle(QGeoCoordinate(item->param5(), item->param6()), param1,
                                           command == MAV_CMD_NAV_FENCE_CIRCLE_INCLUSION));
            break;
        case MAV_CMD_NAV_FENCE_RETURN_POINT:
            _breachReturnPoint = QGeoCoordinate(item->param5(), item->param6(), item->param7());
            break;
        default:
            emit error(ErrorUnsupportedItem, tr("GeoFence load: Unsupported command %1").arg(command));
            emit loadComplete();
            return;
        }
    }
    emit loadComplete();
}

#include "moc_GeoFenceManager.cpp"
