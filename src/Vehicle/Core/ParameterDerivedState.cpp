#include "ParameterDerivedState.h"

#include "Fact.h"
#include "FirmwarePlugin.h"
#include "InitialConnectStateMachine.h"
#include "ParameterManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

ParameterDerivedState::ParameterDerivedState(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    connect(vehicle->parameterManager(), &ParameterManager::parametersReadyChanged, this,
            &ParameterDerivedState::_parametersReady);
}

bool ParameterDerivedState::arduPilotArmingNotRequired() const
{
    const QString name = QStringLiteral("ARMING_REQUIRE");
    ParameterManager *parameterManager = _vehicle->parameterManager();
    const int componentId = _vehicle->defaultComponentId();
    return parameterManager->parameterExists(componentId, name)
           && parameterManager->getParameter(componentId, name)->rawValue().toInt() == 0;
}

void ParameterDerivedState::_parametersReady(bool parametersReady)
{
    qCDebug(VehicleLog) << "_parametersReady" << parametersReady;

    // While the connect sequence runs it sends the time and sets up auto-disarm itself;
    // doing it here as well would do the once-only work twice.
    const InitialConnectStateMachine *connectSequence = _vehicle->initialConnectStateMachine();
    const bool connectSequenceRunning = connectSequence && connectSequence->isRunning();
    if (!connectSequenceRunning) {
        _vehicle->_sendZVRTimeToVehicle();
        _vehicle->_sendZVRTimeToVehicle();
    }
    if (parametersReady) {
        // Later "ready" reports (a parameter refresh) must not repeat the work.
        disconnect(_vehicle->parameterManager(), &ParameterManager::parametersReadyChanged, this,
                   &ParameterDerivedState::_parametersReady);
        if (!connectSequenceRunning && !_autoDisarmSignallingSetUp) {
            setupAutoDisarmSignalling();
        }
    }
    _haveMRSpeedLimits = _vehicle->firmwarePlugin()->mulirotorSpeedLimitsAvailable(_vehicle);
    _haveFWSpeedLimits = _vehicle->firmwarePlugin()->fixedWingAirSpeedLimitsAvailable(_vehicle);
    emit haveMRSpeedLimChanged();
    emit haveFWSpeedLimChanged();
}

void ParameterDerivedState::setupAutoDisarmSignalling()
{
    _autoDisarmSignallingSetUp = true;
    const QString name = _vehicle->firmwarePlugin()->autoDisarmParameter(_vehicle);
    ParameterManager *parameterManager = _vehicle->parameterManager();
    const int componentId = _vehicle->defaultComponentId();
    if (!name.isEmpty() && parameterManager->parameterExists(componentId, name)) {
        connect(parameterManager->getParameter(componentId, name), &Fact::rawValueChanged, this,
                &ParameterDerivedState::autoDisarmChanged);
        emit autoDisarmChanged();
    }
}

bool ParameterDerivedState::autoDisarm() const
{
    const QString name = _vehicle->firmwarePlugin()->autoDisarmParameter(_vehicle);
    ParameterManager *parameterManager = _vehicle->parameterManager();
    const int componentId = _vehicle->defaultComponentId();
    if (name.isEmpty() || !parameterManager->parameterExists(componentId, name)) {
        return false;
    }
    return parameterManager->getParameter(componentId, name)->rawValue().toDouble() > 0.0;
}

#include "moc_ParameterDerivedState.cpp"
