#pragma once

#include "PlanManager.h"

// The vehicle's rally points.
class RallyPointManager : public PlanManager
{
    Q_OBJECT

public:
    explicit RallyPointManager(Vehicle *vehicle, QObject *parent = nullptr);

signals:
    void loadComplete();

protected:
    void _finishLoad() override;
};
