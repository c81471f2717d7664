#pragma once

#include "PlanCreator.h"

// A new plan of takeoff, a corridor scan around the map centre and a landing.
class CorridorScanPlanCreator : public PlanCreator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit CorridorScanPlanCreator(PlanMasterController *planMasterController);

    void createPlan(const QGeoCoordinate &mapCenterCoord) override;
};
