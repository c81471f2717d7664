#include "MissionFlightPath.h"

#include "ComplexMissionItem.h"
#include "FlightPathSegment.h"
#include "MissionController.h"
#include "MissionSettingsItem.h"
#include "PlanMasterController.h"
#include "QmlObjectListModel.h"
#include "SimpleMissionItem.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtQml/QQmlEngine>

#include <utility>

ZVR_DECLARE_LOGGING_CATEGORY(MissionControllerLog)

namespace {

QmlObjectListModel *s_missionFlightPathNewList(QObject *parent)
{
    auto *list = new QmlObjectListModel(parent);
    QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
    return list;
}

} // namespace

MissionFlightPath::MissionFlightPath(MissionController *controller, Vehicle *controllerVehicle)
    : QObject(controller)
    , _controller(controller)
    , _controllerVehicle(controllerVehicle)
    , _segments(s_missionFlightPathNewList(this))
    , _directionArrows(s_missionFlightPathNewList(this))
{
}

FlightPathSegment *MissionFlightPath::segment(VisualMissionItem *previous, VisualMissionItem *next) const
{
    return _segmentTable.value(qMakePair(previous, next), nullptr);
}

bool MissionFlightPath::setSplitSegment(FlightPathSegment *segment)
{
    // A leg awaited for an earlier current item is not this item's.
    _delayedSplitSegmentUpdate = false;
    return std::exchange(_splitSegment, segment) != segment;
}

void MissionFlightPath::splitLegInto(VisualMissionItem *previous, VisualMissionItem *current)
{
    if (FlightPathSegment *leg = segment(previous, current)) {
        _splitSegment = leg;
    } else {
        _delayedSplitSegmentUpdate = true;
    }
}

FlightPathSegment *MissionFlightPath::_segmentForPair(SegmentTable &old, VisualMissionItem *previous,
                                                      VisualMissionItem *next, bool terrainFrame)
{
    const auto pair = qMakePair(previous, next);
    FlightPathSegment *segment = old.value(pair, nullptr);
    if (segment && (segment->segmentType() == FlightPathSegment::SegmentTypeTerrainFrame) == terrainFrame) {
        old.remove(pair);
    } else {
        const bool takeoffStraightUp =
            next->isTakeoffItem() && _controllerVehicle->vehicleType() != MAV_TYPE_FIXED_WING;
        FlightPathSegment::SegmentType type = FlightPathSegment::SegmentTypeGeneric;
        if (next->isTakeoffItem()) {
            type = FlightPathSegment::SegmentTypeTakeoff;
        } else if (next->isLandCommand()) {
            type = FlightPathSegment::SegmentTypeLand;
        } else if (terrainFrame) {
            type = FlightPathSegment::SegmentTypeTerrainFrame;
        }
        segment = new FlightPathSegment(type, previous->exitCoordinate(),
                                        takeoffStraightUp ? next->amslEntryAlt() : previous->amslExitAlt(),
                                        next->entryCoordinate(), next->amslEntryAlt(), !_controller->flyView(), this,
                                        _controller->masterController()->segmentPathRequester());
        if (takeoffStraightUp) {
            connect(next, &VisualMissionItem::amslEntryAltChanged, segment, &FlightPathSegment::setCoord1AMSLAlt);
        } else {
            connect(previous, &VisualMissionItem::amslExitAltChanged, segment, &FlightPathSegment::setCoord1AMSLAlt);
        }
        connect(previous, &VisualMissionItem::exitCoordinateChanged, segment, &FlightPathSegment::setCoordinate1);
        connect(next, &VisualMissionItem::entryCoordinateChanged, segment, &FlightPathSegment::setCoordinate2);
        connect(next, &VisualMissionItem::amslEntryAltChanged, segment, &FlightPathSegment::setCoord2AMSLAlt);
        // The controller is the receiver, so that dropping an item's connections to it drops these too.
        connect(next, &VisualMissionItem::entryCoordinateChanged, _controller,
                &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection);
        connect(next, &VisualMissionItem::exitCoordinateChanged, _controller,
                &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection);
        connect(segment, &FlightPathSegment::coord1AMSLAltChanged, _controller,
                &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection);
        connect(segment, &FlightPathSegment::coord2AMSLAltChanged, _controller,
                &MissionController::_recalcMissionFlightStatusSignal, Qt::QueuedConnection);
        connect(segment, &FlightPathSegment::totalDistanceChanged, _controller,
                &MissionController::recalcTerrainProfile, Qt::QueuedConnection);
        connect(segment, &FlightPathSegment::amslTerrainHeightsChanged, _controller,
                &MissionController::recalcTerrainProfile, Qt::QueuedConnection);
        connect(segment, &FlightPathSegment::terrainCollisionChanged, _controller,
                &MissionController::recalcTerrainProfile, Qt::QueuedConnection);
    }
    _segmentTable.insert(pair, segment);
    _segments->append(segment);
    return segment;
}

bool MissionFlightPath::rebuild(QmlObjectListModel *visualItems, MissionSettingsItem *settingsItem)
{
    const bool homePositionValid = settingsItem->coordinate().isValid();
    qCDebug(MissionControllerLog) << "_recalcFlightPathSegments homePositionValid" << homePositionValid;

    auto oldSegments = std::exchange(_segmentTable, {});
    _vtolTakeoff = false;

    _segments->beginResetModel();
    _directionArrows->beginResetModel();
    _segments->clear();
    _directionArrows->clear();

    for (int i = 0; i < visualItems->count(); ++i) {
        visualItems->value<VisualMissionItem>(i)->setFlightPathSegment(nullptr);
    }

    VisualMissionItem *lastFlyThroughItem = settingsItem;
    bool roiActive = false;
    const int controllerType = _controllerVehicle->vehicleType();
    bool linkStartToHome = controllerType == MAV_TYPE_GROUND_ROVER || controllerType == MAV_TYPE_SURFACE_BOAT;
    bool breakAtNext = false;
    bool firstCoordinatePending = true;
    int arrowCounter = 0;
    bool splitFound = false;
    FlightPathSegment *lastSegment = nullptr;

    for (int i = 1; i < visualItems->count(); ++i) {
        auto *item = visualItems->value<VisualMissionItem>(i);
        auto *simple = qobject_cast<SimpleMissionItem *>(item);
        auto *complex = qobject_cast<ComplexMissionItem *>(item);

        if (simple) {
            if (i == 1) {
                roiActive = MissionController::beginsROI(simple);
            } else if (roiActive) {
                roiActive = !MissionController::cancelsROI(simple);
            } else {
                roiActive = MissionController::beginsROI(simple);
            }

            const int command = simple->command();
            if (command == MAV_CMD_NAV_TAKEOFF || command == MAV_CMD_NAV_VTOL_TAKEOFF) {
                _vtolTakeoff = command == MAV_CMD_NAV_VTOL_TAKEOFF;
                if (firstCoordinatePending) {
                    linkStartToHome = true;
                }
            } else if (command == MAV_CMD_NAV_RETURN_TO_LAUNCH) {
                if (lastFlyThroughItem != settingsItem && homePositionValid) {
                    FlightPathSegment *segment = _segmentForPair(oldSegments, lastFlyThroughItem, settingsItem, false);
                    segment->setSpecialVisual(roiActive);
                    lastFlyThroughItem->setFlightPathSegment(segment);
                    lastSegment = segment;
                }
                break;
            }
        }

        if (lastFlyThroughItem->isLandCommand()) {
            lastFlyThroughItem = item;
            continue;
        }
        if (!item->specifiesCoordinate() || item->isStandaloneCoordinate()) {
            continue;
        }
        if (complex && complex->isIncomplete()) {
            breakAtNext = true;
            continue;
        }

        const bool noSegment =
            breakAtNext || (lastFlyThroughItem == settingsItem && !(homePositionValid && linkStartToHome));
        if (!noSegment) {
            bool arrow = false;
            const bool arrowDecision = i >= 2;
            if (arrowDecision) {
                if (firstCoordinatePending || !lastFlyThroughItem->isSimpleItem() || !item->isSimpleItem()) {
                    arrow = true;
                } else if (arrowCounter > 5) {
                    arrow = true;
                    arrowCounter = 0;
                }
            }
            auto *previousSimple = qobject_cast<SimpleMissionItem *>(lastFlyThroughItem);
            const bool terrainFrame =
                previousSimple && previousSimple->missionItem().frame() == MAV_FRAME_GLOBAL_TERRAIN_ALT;
            FlightPathSegment *segment = _segmentForPair(oldSegments, lastFlyThroughItem, item, terrainFrame);
            segment->setSpecialVisual(roiActive);
            if (arrow) {
                _directionArrows->append(segment);
            }
            if (arrowDecision) {
                ++arrowCounter;
            }
            lastFlyThroughItem->setFlightPathSegment(segment);
            lastSegment = segment;
            if (item->isCurrentItem() && _delayedSplitSegmentUpdate) {
                _splitSegment = segment;
                _delayedSplitSegmentUpdate = false;
                splitFound = true;
            }
        }
        breakAtNext = false;
        firstCoordinatePending = false;
        lastFlyThroughItem = item;
    }

    if (lastSegment) {
        _directionArrows->append(lastSegment);
    }

    _segments->endResetModel();
    _directionArrows->endResetModel();

    for (FlightPathSegment *segment : std::as_const(oldSegments)) {
        if (segment == _splitSegment) {
            _splitSegment = nullptr;
            splitFound = true;
        }
        delete segment;
    }
    return splitFound;
}

#include "moc_MissionFlightPath.cpp"
