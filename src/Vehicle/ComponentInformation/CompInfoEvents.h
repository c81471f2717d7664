#pragma once

#include "CompInfo.h"

// The events metadata of one component of a vehicle, handed to the vehicle's events.
class CompInfoEvents : public CompInfo
{
    Q_OBJECT

public:
    CompInfoEvents(uint8_t compId, VehicleServiceHost *vehicle, QObject *parent = nullptr);

    uint8_t componentId() const { return compId; }

    // path: the downloaded events definitions file (empty: none). Asks the vehicle for a
    // fresh health and arming report, which it can now read.
    void setJson(const QString &path) override;
};
