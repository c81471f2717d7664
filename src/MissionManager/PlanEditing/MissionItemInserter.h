#pragma once

#include "PlanAltitude.h"

#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

class ComplexMissionItem;
class MissionController;
class VisualMissionItem;

// Makes the items the plan view inserts and hands them to the controller to place: the
// takeoff, landing and region-of-interest commands the vehicle type and firmware call for,
// the altitude and frame taken from the item before, and the settings item's camera set up
// for a mapping pattern and dropped again when the last one goes.
class MissionItemInserter
{
public:
    explicit MissionItemInserter(MissionController *controller);

    VisualMissionItem *insertSimple(const QGeoCoordinate &coordinate, int command, int visualItemIndex,
                                    bool makeCurrentItem);
    VisualMissionItem *insertTakeoff(int visualItemIndex, bool makeCurrentItem);
    VisualMissionItem *insertLand(const QGeoCoordinate &coordinate, int visualItemIndex, bool makeCurrentItem);
    VisualMissionItem *insertROI(const QGeoCoordinate &coordinate, int visualItemIndex, bool makeCurrentItem);
    VisualMissionItem *insertCancelROI(int visualItemIndex, bool makeCurrentItem);
    VisualMissionItem *insertComplex(const QString &itemName, const QGeoCoordinate &mapCenterCoordinate,
                                     int visualItemIndex, bool makeCurrentItem);
    VisualMissionItem *insertComplexFromFile(const QString &itemName, const QString &file, int visualItemIndex,
                                             bool makeCurrentItem);

    // Whether removing this item may leave the mapping camera set-up unused.
    static bool isRemovableMappingItem(QObject *item);
    // Once no survey or corridor is left, drops the gimbal pitch and camera mode a mapping
    // item set up, unless they were changed since.
    void dropUnusedMappingCameraSettings();

private:
    bool _findPreviousAltitude(int newIndex, double *prevAltitude, PlanAltitude::AltitudeFrame *prevAltitudeFrame);
    VisualMissionItem *_insertComplexWorker(const QGeoCoordinate &mapCenterCoordinate, ComplexMissionItem *item,
                                            int visualItemIndex, bool makeCurrentItem);
    bool _firmwareSupportsCommand(int command) const;
    // Falls back to MAV_CMD_DO_SET_ROI with that ROI mode on firmware without the newer command.
    void _applyROIFallback(VisualMissionItem *item, int preferredCommand, int roiMode);
    bool _vehicleHasPitchGimbal() const;

    MissionController *_controller = nullptr;
};
