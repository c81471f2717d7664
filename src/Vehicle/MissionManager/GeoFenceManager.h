#pragma once

#include "PlanManager.h"

// The vehicle's geofence.
class GeoFenceManager : public PlanManager
{
    Q_OBJECT

public:
    explicit GeoFenceManager(Vehicle *vehicle, QObject *parent = nullptr);

signals:
    void loadComplete();

protected:
    void _finishLoad() override;
};
