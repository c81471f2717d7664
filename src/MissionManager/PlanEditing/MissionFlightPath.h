#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>

class FlightPathSegment;
class MissionController;
class MissionSettingsItem;
class QmlObjectListModel;
class Vehicle;
class VisualMissionItem;

// The mission's flight path as the map draws it: one segment per leg between fly-through
// items, kept across rebuilds while a leg's ends and frame stay, the legs that carry a
// direction arrow, and the leg into the current item that the plan view offers to split.
class MissionFlightPath : public QObject
{
    Q_OBJECT

public:
    // Segments report their changes to the controller's recalculation signals.
    MissionFlightPath(MissionController *controller, Vehicle *controllerVehicle);

    QmlObjectListModel *segments() const { return _segments; }
    QmlObjectListModel *directionArrows() const { return _directionArrows; }
    FlightPathSegment *segment(VisualMissionItem *previous, VisualMissionItem *next) const;
    // Whether the last rebuild met a VTOL takeoff.
    bool vtolTakeoff() const { return _vtolTakeoff; }

    FlightPathSegment *splitSegment() const { return _splitSegment; }
    // False when it already was that segment. Drops a leg still awaited by splitLegInto.
    bool setSplitSegment(FlightPathSegment *segment);
    // The leg from previous into current becomes the split segment, or, while the path
    // does not have it yet, the one the next rebuild finds into the current item.
    void splitLegInto(VisualMissionItem *previous, VisualMissionItem *current);

    // Rebuilds the path of these items; true when the split segment changed.
    bool rebuild(QmlObjectListModel *visualItems, MissionSettingsItem *settingsItem);

private:
    using SegmentTable = QHash<QPair<VisualMissionItem *, VisualMissionItem *>, FlightPathSegment *>;

    FlightPathSegment *_segmentForPair(SegmentTable &old, VisualMissionItem *previous, VisualMissionItem *next,
                                       bool terrainFrame);

    MissionController *_controller = nullptr;
    Vehicle *_controllerVehicle = nullptr;
    QmlObjectListModel *_segments = nullptr;
    QmlObjectListModel *_directionArrows = nullptr;
    SegmentTable _segmentTable;
    FlightPathSegment *_splitSegment = nullptr;
    bool _delayedSplitSegmentUpdate = false;
    bool _vtolTakeoff = false;
};
