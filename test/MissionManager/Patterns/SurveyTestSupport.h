#pragma once

#include "CameraCalc.h"
#include "CorridorScanComplexItem.h"
#include "Fact.h"
#include "SurveyComplexItem.h"
#include "ZVRGeo.h"

#include <QtCore/QPointF>

// Shapes laid out in metres east/north of one origin, and read access to the generated
// transects of the survey and corridor items.
namespace SurveyTestSupport {

inline const QGeoCoordinate kOrigin(47.0, 8.0);

inline QGeoCoordinate geo(double east, double north)
{
    QGeoCoordinate coord;
    ZVRGeo::convertNedToGeo(north, east, 0, kOrigin, coord);
    // Plan files keep no altitude for shape vertices.
    return {coord.latitude(), coord.longitude()};
}

inline QPointF planar(const QGeoCoordinate &coord)
{
    double north = 0;
    double east = 0;
    double down = 0;
    ZVRGeo::convertGeoToNed(coord, kOrigin, north, east, down);
    return {east, north};
}

// A rectangle with its south-west corner on the origin.
inline QList<QGeoCoordinate> rectangle(double width, double height)
{
    return {geo(0, 0), geo(0, height), geo(width, height), geo(width, 0)};
}

// A manual camera with these spacings and no turnarounds, so the transects are the grid itself.
template <typename Item>
void setPlainCamera(Item &item, double sideSpacing, double triggerDistance)
{
    item.cameraCalc()->setCameraBrand(CameraCalc::xlatManualCameraName());
    item.cameraCalc()->adjustedFootprintSide()->setRawValue(sideSpacing);
    item.cameraCalc()->adjustedFootprintFrontal()->setRawValue(triggerDistance);
    item.turnAroundDistance()->setRawValue(0.0);
    item.cameraTriggerInTurnAround()->setRawValue(false);
    item.hoverAndCapture()->setRawValue(false);
    item.refly90Degrees()->setRawValue(false);
}

class SurveyProbe : public SurveyComplexItem
{
public:
    explicit SurveyProbe(PlanMasterController *plan, const QString &file = QString())
        : SurveyComplexItem(plan, false, file)
    {
    }
    const QList<QList<CoordInfo>> &transects() const { return _transects; }
    const QList<MissionItem *> &loadedItems() const { return _loadedMissionItems; }
    void rebuild() { _rebuildTransects(); }
};

class CorridorProbe : public CorridorScanComplexItem
{
public:
    explicit CorridorProbe(PlanMasterController *plan, const QString &file = QString())
        : CorridorScanComplexItem(plan, false, file)
    {
    }
    const QList<QList<CoordInfo>> &transects() const { return _transects; }
    void rebuild() { _rebuildTransects(); }
};

} // namespace SurveyTestSupport
