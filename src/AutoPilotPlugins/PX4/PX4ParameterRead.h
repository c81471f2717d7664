#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

#include "Fact.h"
#include "ParameterManager.h"
#include "Vehicle.h"

// Reads of the default component's parameters for the PX4 setup pages. A missing parameter
// reads as 0 without a report: the pages ask on every vehicle, and one with a partial set
// (a simulator, a reduced build) would otherwise raise the missing-parameters message.
namespace PX4ParameterRead {

inline QVariant rawValue(const Vehicle *vehicle, const QString &name)
{
    ParameterManager *parameters = vehicle ? vehicle->parameterManager() : nullptr;
    if (!parameters || !parameters->parameterExists(ParameterManager::defaultComponentId, name)) {
        return 0;
    }
    Fact *fact = parameters->getParameter(ParameterManager::defaultComponentId, name);
    return fact ? fact->rawValue() : QVariant(0);
}

inline bool exists(const Vehicle *vehicle, const QString &name, int componentId = ParameterManager::defaultComponentId)
{
    ParameterManager *parameters = vehicle ? vehicle->parameterManager() : nullptr;
    return parameters && parameters->parameterExists(componentId, name);
}

} // namespace PX4ParameterRead

inline int px4IntParam(const Vehicle *vehicle, const QString &name)
{
    return PX4ParameterRead::rawValue(vehicle, name).toInt();
}

inline float px4FloatParam(const Vehicle *vehicle, const QString &name)
{
    return PX4ParameterRead::rawValue(vehicle, name).toFloat();
}
