#pragma once

#include "PlanCreator.h"

// The template that stands for building a plan by hand: it only empties the plan.
class BlankPlanCreator : public PlanCreator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit BlankPlanCreator(PlanMasterController *planMasterController);

    void createPlan(const QGeoCoordinate &mapCenterCoord) override;
};
