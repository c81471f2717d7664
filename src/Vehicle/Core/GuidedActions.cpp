#include "GuidedActions.h"

#include "AppMessages.h"
#include "FactMetaData.h"
#include "FirmwarePlugin.h"
#include "FlyViewSettings.h"
#include "LinkInterface.h"
#include "SettingsManager.h"
#include "TerrainQueryCoordinator.h"
#include "Vehicle.h"
#include "ZVRIntegerConversion.h"
#include "ZVRLoggingCategory.h"
#include "ZVRNaN.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include <cmath>
#include <limits>

ZVR_DECLARE_LOGGING_CATEGORY(VehicleLog)

GuidedActions::GuidedActions(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
{
}

void GuidedActions::_refuseAction(const QString &text)
{
    AppMessages::showAppMessage(text, QString());
}

bool GuidedActions::_guidedModeCapable() const
{
    if (!_vehicle->firmwarePlugin()->isCapable(_vehicle, FirmwarePlugin::GuidedModeCapability)) {
        _refuseAction(FirmwarePlugin::guidedModeNotSupportedText());
        return false;
    }
    return true;
}

void GuidedActions::guidedModeRTL(bool smartRTL)
{
    if (_guidedModeCapable()) {
        _vehicle->firmwarePlugin()->guidedModeRTL(_vehicle, smartRTL);
    }
}

void GuidedActions::guidedModeLand()
{
    if (_guidedModeCapable()) {
        _vehicle->firmwarePlugin()->guidedModeLand(_vehicle);
    }
}

void GuidedActions::guidedModeTakeoff(double altitudeRelative)
{
    if (_guidedModeCapable()) {
        _vehicle->firmwarePlugin()->guidedModeTakeoff(_vehicle, altitudeRelative);
    }
}

bool GuidedActions::guidedModeGotoLocation(const QGeoCoordinate &gotoCoord, double forwardFlightLoiterRadius)
{
    if (!_guidedModeCapable()) {
        return false;
    }
    const QGeoCoordinate coordinate = _vehicle->coordinate();
    if (!coordinate.isValid() || !gotoCoord.isValid()) {
        return false;
    }
    const double maxDistance =
        SettingsManager::instance()->flyViewSettings()->maxGoToLocationDistance()->rawValue().toDouble();
    if (coordinate.distanceTo(gotoCoord) > maxDistance) {
        const double maxInUserUnits =
            FactMetaData::metersToAppSettingsHorizontalDistanceUnits(maxDistance).toDouble();
        _refuseAction(QStringLiteral("New location is too far. Must be less than %1 %2.")
                          .arg(static_cast<qlonglong>(std::round(maxInUserUnits)))
                          .arg(FactMetaData::appSettingsHorizontalDistanceUnitsString()));
        return false;
    }
    return _vehicle->firmwarePlugin()->guidedModeGotoLocation(_vehicle, gotoCoord, forwardFlightLoiterRadius);
}

void GuidedActions::guidedModeChangeAltitude(double altitudeChange, bool pauseVehicle)
{
    if (_guidedModeCapable()) {
        _vehicle->firmwarePlugin()->guidedModeChangeAltitude(_vehicle, altitudeChange, pauseVehicle);
    }
}

void GuidedActions::guidedModeChangeGroundSpeedMetersSecond(double groundspeed)
{
    if (_guidedModeCapable()) {
        _vehicle->firmwarePlugin()->guidedModeChangeGroundSpeedMetersSecond(_vehicle, groundspeed);
    }
}

void GuidedActions::guidedModeChangeEquivalentAirspeedMetersSecond(double airspeed)
{
    if (_guidedModeCapable()) {
        _vehicle->firmwarePlugin()->guidedModeChangeEquivalentAirspeedMetersSecond(_vehicle, airspeed);
    }
}

void GuidedActions::guidedModeChangeHeading(const QGeoCoordinate &headingCoord)
{
    if (!_vehicle->firmwarePlugin()->isCapable(_vehicle, FirmwarePlugin::ChangeHeadingCapability)) {
        // The vehicle's text, in its translation context.
        _refuseAction(QCoreApplication::translate("Vehicle", "Change Heading not supported by Vehicle."));
        return;
    }
    _vehicle->firmwarePlugin()->guidedModeChangeHeading(_vehicle, headingCoord);
}

void GuidedActions::pauseVehicle()
{
    if (!_vehicle->firmwarePlugin()->isCapable(_vehicle, FirmwarePlugin::PauseVehicleCapability)) {
        _refuseAction(QStringLiteral("Pause not supported by vehicle."));
        return;
    }
    _vehicle->firmwarePlugin()->pauseVehicle(_vehicle);
}

void GuidedActions::guidedModeOrbit(const QGeoCoordinate &centerCoord, double radius, double amslAltitude)
{
    if (!_vehicle->firmwarePlugin()->isCapable(_vehicle, FirmwarePlugin::OrbitModeCapability)) {
        _refuseAction(QStringLiteral("Orbit mode not supported by Vehicle."));
        return;
    }
    constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
    constexpr float kOrbitYawUnchanged = 5.0f; // ORBIT_YAW_BEHAVIOUR_UNCHANGED
    _vehicle->sendCommand(VehicleCommand::commandIntWhenSupported(MAV_CMD_DO_ORBIT, MAV_FRAME_GLOBAL)
                              .params(radius, kNaNf, kOrbitYawUnchanged, kNaNf, centerCoord.latitude(),
                                      centerCoord.longitude(), amslAltitude));
}

void GuidedActions::guidedModeROI(const QGeoCoordinate &centerCoord)
{
    if (!centerCoord.isValid()) {
        return;
    }
    if (!_vehicle->firmwarePlugin()->isCapable(_vehicle, FirmwarePlugin::ROIModeCapability)) {
        _refuseAction(QStringLiteral("ROI mode not supported by Vehicle."));
        return;
    }
    if (_vehicle->px4Firmware()) {
        // The terrain height there is looked up first; the coordinator sends when it has it.
        _vehicle->terrainQueryCoordinator()->roiWithTerrain(centerCoord);
        emit roiCoordChanged(centerCoord);
        return;
    }
    // Beyond any altitude a region of interest can have; NaN is passed on as "unknown".
    const double altitude = centerCoord.altitude();
    if (altitude >= 83000.0 || altitude <= -83000.0) {
        return;
    }
    _vehicle->terrainQueryCoordinator()->sendROICommand(centerCoord, MAV_FRAME_GLOBAL_RELATIVE_ALT,
                                                        static_cast<float>(altitude));
    emit roiCoordChanged(centerCoord);
}

void GuidedActions::stopGuidedModeROI()
{
    if (!_vehicle->firmwarePlugin()->isCapable(_vehicle, FirmwarePlugin::ROIModeCapability)) {
        _refuseAction(QStringLiteral("ROI mode not supported by Vehicle."));
        return;
    }
    constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
    _vehicle->sendCommand(VehicleCommand::commandIntWhenSupported(MAV_CMD_DO_SET_ROI_NONE, MAV_FRAME_GLOBAL)
                              .params(kNaNf, kNaNf, kNaNf, kNaNf, ZVR::kNaN, ZVR::kNaN, kNaNf));
}

void GuidedActions::setCurrentMissionSequence(int seq)
{
    // Firmware whose missions lack the home item counts one lower.
    if (!_vehicle->firmwarePlugin()->sendHomePositionToVehicle()) {
        seq--;
    }
    const uint16_t sequence = static_cast<uint16_t>(seq);
    // The queue may run the fallback after this vehicle is gone.
    const QPointer<Vehicle> guard(_vehicle);
    const auto setCurrentByMessage = [guard, sequence] {
        if (!guard) {
            return;
        }
        const std::shared_ptr<LinkInterface> sharedLink = guard->primaryLink();
        if (!sharedLink) {
            qCDebug(VehicleLog) << "setCurrentMissionSequence: primary link gone!";
            return;
        }
        // The vehicle was made from its first heartbeat, whose component is the default one.
        guard->sendMessageOnLink(
            sharedLink.get(), [&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
                mavlink_msg_mission_set_current_pack_chan(systemId, ourComponentId, channel, out,
                                                          static_cast<uint8_t>(guard->id()),
                                                          static_cast<uint8_t>(guard->defaultComponentId()), sequence);
            });
    };
    _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_SET_MISSION_CURRENT)
                              .params(sequence)
                              .orIfUnsupported(setCurrentByMessage));
}

void GuidedActions::setEstimatorOrigin(const QGeoCoordinate &centerCoord)
{
    const QPointer<Vehicle> guard(_vehicle);
    const auto setOriginByMessage = [guard, centerCoord] {
        if (!guard) {
            return;
        }
        const std::shared_ptr<LinkInterface> sharedLink = guard->primaryLink();
        if (!sharedLink) {
            qCDebug(VehicleLog) << "setEstimatorOrigin: primary link gone!";
            return;
        }
        guard->sendMessageOnLink(
            sharedLink.get(), [&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
                mavlink_msg_set_gps_global_origin_pack_chan(
                    systemId, ourComponentId, channel, out, static_cast<uint8_t>(guard->id()),
                    ZVRIntegerConversion::truncatedInt32(centerCoord.latitude() * 1e7),
                    ZVRIntegerConversion::truncatedInt32(centerCoord.longitude() * 1e7),
                    ZVRIntegerConversion::truncatedInt32(centerCoord.altitude() * 1000.0), 0 /* time_usec */);
            });
    };
    _vehicle->sendCommand(VehicleCommand::commandInt(MAV_CMD_DO_SET_GLOBAL_ORIGIN, MAV_FRAME_GLOBAL)
                              .params(0, 0, 0, 0, centerCoord.latitude(), centerCoord.longitude(),
                                      centerCoord.altitude())
                              .quiet()
                              .orIfUnsupported(setOriginByMessage));
}

#include "moc_GuidedActions.cpp"
