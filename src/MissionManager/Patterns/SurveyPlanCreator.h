#pragma once

#include "PlanCreator.h"

// The survey template: takeoff, a survey area around the map centre, land.
class SurveyPlanCreator : public PlanCreator
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit SurveyPlanCreator(PlanMasterController *planMasterController);

    Q_INVOKABLE void createPlan(const QGeoCoordinate &mapCenterCoord) override;
};
