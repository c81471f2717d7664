#pragma once

#include "CompInfo.h"

// The actuator metadata, kept by the vehicle's Actuators object (created on first use).
class CompInfoActuators : public CompInfo
{
    Q_OBJECT

public:
    CompInfoActuators(uint8_t compId, Vehicle *vehicle, QObject *parent = nullptr);

    void setJson(const QString &metadataJsonFileName) override;
};
