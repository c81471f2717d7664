#pragma once

class QGeoCoordinate;
class QmlObjectListModel;
class VisualMissionItem;

// The whole-mission moves of the plan view: to a new home, by an offset in metres, and a
// turn about home. Takeoff and landing items move only when asked; standalone coordinates
// and the settings item's home never do. Each marks the list dirty.
class MissionTransform
{
public:
    // Offsets and angles at or below this are none.
    static constexpr double kEpsilon = 1e-12;

    static void reposition(QmlObjectListModel *visualItems, const QGeoCoordinate &oldHome,
                           const QGeoCoordinate &newHome, bool takeoffItems, bool landingItems);
    static void offset(QmlObjectListModel *visualItems, double eastMeters, double northMeters, double upMeters,
                       bool takeoffItems, bool landingItems);
    static void rotate(QmlObjectListModel *visualItems, const QGeoCoordinate &home, double degreesCW,
                       bool takeoffItems, bool landingItems);

private:
    static bool _selects(VisualMissionItem *item, bool takeoffItems, bool landingItems);
};
