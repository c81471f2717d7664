#pragma once

#include "CompInfo.h"

// The actuator metadata, handed to the vehicle, whose Actuators object (created on first
// use) keeps it.
class CompInfoActuators : public CompInfo
{
    Q_OBJECT

public:
    CompInfoActuators(uint8_t compId, VehicleServiceHost *vehicle, QObject *parent = nullptr);

    void setJson(const QString &metadataJsonFileName) override;
};
