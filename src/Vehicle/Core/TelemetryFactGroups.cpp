#include "TelemetryFactGroups.h"

#include "BatteryFactGroupListModel.h"
#include "EscStatusFactGroupListModel.h"
#include "MAVLinkStreamConfig.h"
#include "RadioStatusFactGroup.h"
#include "TerrainFactGroup.h"
#include "Vehicle.h"
#include "VehicleClockFactGroup.h"
#include "VehicleDistanceSensorFactGroup.h"
#include "VehicleEFIFactGroup.h"
#include "VehicleEKFStatusFactGroup.h"
#include "VehicleEstimatorStatusFactGroup.h"
#include "VehicleGPS2FactGroup.h"
#include "VehicleGPSAggregateFactGroup.h"
#include "VehicleGPSFactGroup.h"
#include "VehicleGeneratorFactGroup.h"
#include "VehicleHygrometerFactGroup.h"
#include "VehicleLocalPositionFactGroup.h"
#include "VehicleLocalPositionSetpointFactGroup.h"
#include "VehicleRPMFactGroup.h"
#include "VehicleSetpointFactGroup.h"
#include "VehicleTemperatureFactGroup.h"
#include "VehicleVibrationFactGroup.h"
#include "VehicleWindFactGroup.h"

TelemetryFactGroups::TelemetryFactGroups(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
    auto *gps = new VehicleGPSFactGroup(vehicle);
    auto *gps2 = new VehicleGPS2FactGroup(vehicle);
    auto *gpsAggregate = new VehicleGPSAggregateFactGroup(vehicle);
    _gps = gps;
    _gps2 = gps2;
    _gpsAggregate = gpsAggregate;
    _wind = new VehicleWindFactGroup(vehicle);
    _vibration = new VehicleVibrationFactGroup(vehicle);
    _temperature = new VehicleTemperatureFactGroup(vehicle);
    _clock = new VehicleClockFactGroup(vehicle);
    _setpoint = new VehicleSetpointFactGroup(vehicle);
    _distanceSensor = new VehicleDistanceSensorFactGroup(vehicle);
    _localPosition = new VehicleLocalPositionFactGroup(vehicle);
    _localPositionSetpoint = new VehicleLocalPositionSetpointFactGroup(vehicle);
    _estimatorStatus = new VehicleEstimatorStatusFactGroup(vehicle);
    _ekfStatus = new VehicleEKFStatusFactGroup(vehicle);
    _hygrometer = new VehicleHygrometerFactGroup(vehicle);
    _generator = new VehicleGeneratorFactGroup(vehicle);
    _efi = new VehicleEFIFactGroup(vehicle);
    _rpm = new VehicleRPMFactGroup(vehicle);
    _terrain = new TerrainFactGroup(vehicle);
    _radioStatus = new RadioStatusFactGroup(vehicle);
    _batteries = new BatteryFactGroupListModel(vehicle);
    _escs = new EscStatusFactGroupListModel(vehicle);

    vehicle->addTelemetryFactGroup(_gps, QStringLiteral("gps"));
    vehicle->addTelemetryFactGroup(_gps2, QStringLiteral("gps2"));
    vehicle->addTelemetryFactGroup(_gpsAggregate, QStringLiteral("gpsAggregate"));
    vehicle->addTelemetryFactGroup(_wind, QStringLiteral("wind"));
    vehicle->addTelemetryFactGroup(_vibration, QStringLiteral("vibration"));
    vehicle->addTelemetryFactGroup(_temperature, QStringLiteral("temperature"));
    vehicle->addTelemetryFactGroup(_clock, QStringLiteral("clock"));
    vehicle->addTelemetryFactGroup(_setpoint, QStringLiteral("setpoint"));
    vehicle->addTelemetryFactGroup(_distanceSensor, QStringLiteral("distanceSensor"));
    vehicle->addTelemetryFactGroup(_localPosition, QStringLiteral("localPosition"));
    vehicle->addTelemetryFactGroup(_localPositionSetpoint, QStringLiteral("localPositionSetpoint"));
    vehicle->addTelemetryFactGroup(_estimatorStatus, QStringLiteral("estimatorStatus"));
    vehicle->addTelemetryFactGroup(_ekfStatus, QStringLiteral("ekfStatus"));
    vehicle->addTelemetryFactGroup(_hygrometer, QStringLiteral("hygrometer"));
    vehicle->addTelemetryFactGroup(_generator, QStringLiteral("generator"));
    vehicle->addTelemetryFactGroup(_efi, QStringLiteral("efi"));
    vehicle->addTelemetryFactGroup(_rpm, QStringLiteral("rpm"));
    vehicle->addTelemetryFactGroup(_terrain, QStringLiteral("terrain"));
    vehicle->addTelemetryFactGroup(_radioStatus, QStringLiteral("radioStatus"));

    gpsAggregate->bindToGps(gps, gps2);

    _mavlinkStreamConfig = std::make_unique<MAVLinkStreamConfig>(
        [vehicle](int messageId, int intervalUs, MAVLinkStreamConfig::ResultHandler onResult) {
            vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_SET_MESSAGE_INTERVAL)
                                     .params(messageId, intervalUs)
                                     .quiet()
                                     .onResult([onResult = std::move(onResult)](const VehicleCommandResult &) {
                                         if (onResult) {
                                             onResult();
                                         }
                                     }));
        });
}

TelemetryFactGroups::~TelemetryFactGroups() = default;

QmlObjectListModel *TelemetryFactGroups::batteries() const
{
    return _batteries;
}

QmlObjectListModel *TelemetryFactGroups::escs() const
{
    return _escs;
}

void TelemetryFactGroups::setPIDTuningTelemetryMode(int mode)
{
    const bool liveUpdates = mode != Vehicle::ModeDisabled;
    _setpoint->setLiveUpdates(liveUpdates);
    _localPosition->setLiveUpdates(liveUpdates);
    _localPositionSetpoint->setLiveUpdates(liveUpdates);

    switch (mode) {
    case Vehicle::ModeDisabled:
        _mavlinkStreamConfig->restoreAllDefaults();
        break;
    case Vehicle::ModeRateAndAttitude:
        _mavlinkStreamConfig->setHighRateRateAndAttitude();
        break;
    case Vehicle::ModeVelocityAndPosition:
        _mavlinkStreamConfig->setHighRateVelAndPos();
        break;
    case Vehicle::ModeAltitudeAndAirspeed:
        _mavlinkStreamConfig->setHighRateAltAirspeed();
        break;
    default:
        break;
    }
}

#include "moc_TelemetryFactGroups.cpp"
