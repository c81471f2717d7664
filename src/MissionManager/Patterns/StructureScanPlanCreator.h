#pragma once

#include "PlanCreator.h"

// The structure-scan template: takeoff, a structure scan waiting for its outline, land.
// Offered to the vehicles that can hover beside a structure.
class StructureScanPlanCreator : public PlanCreator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit StructureScanPlanCreator(PlanMasterController *planMasterController);

    Q_INVOKABLE void createPlan(const QGeoCoordinate &mapCenterCoord) override;
};
