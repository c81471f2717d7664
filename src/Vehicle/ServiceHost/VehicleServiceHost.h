#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

#include <mavlink.h>

#include "MAVLinkMessageEncoder.h"

#include "VehicleCommand.h"
#include "VehicleLinkFacts.h"
#include "VehicleTypes.h"

class ParameterMetaData;
class QGeoCoordinate;
class QJsonDocument;
class QObject;
class QString;

// What a vehicle's services (parameters, plan transfer, file transfer and component
// metadata, logs) may use of the vehicle they serve: who it is, sending and receiving its
// messages, commands and message requests. The vehicle implements it; a service holds
// this rather than the vehicle class, so it builds and is tested without the rest of the
// vehicle, and the vehicle core stays free of the services' insides.
class VehicleServiceHost : public VehicleTypes, public MAVLinkMessageSender
{
public:
    virtual ~VehicleServiceHost();

    // The vehicle as an object: parent of a service's objects and context of its connections.
    virtual QObject *hostObject() = 0;

    // Identity and capabilities.
    virtual int id() const = 0;
    virtual int defaultComponentId() const = 0;
    virtual MAV_AUTOPILOT firmwareType() const = 0;
    virtual MAV_TYPE vehicleType() const = 0;
    virtual bool isOfflineEditingVehicle() const = 0;
    virtual int firmwareMajorVersion() const = 0;
    virtual int firmwareMinorVersion() const = 0;
    virtual int firmwarePatchVersion() const = 0;
    virtual uint64_t capabilityBits() const = 0;
    // True once the bits came from the vehicle rather than being assumed.
    virtual bool capabilitiesReported() const = 0;

    using LinkFacts = VehicleLinkFacts;
    virtual LinkFacts primaryLinkFacts() const = 0;

    // Sending: the one way out for a message of our own is sendMessage (of
    // MAVLinkMessageSender), on the primary link: the callback packs it with our system id,
    // component id and the link's channel. Callable from any thread; false, without calling
    // the callback, when there is no link or it is not connected.
    using MessageEncoder = MAVLinkMessageEncoder;
    // Our own system and component ids, those sendMessage fills in: tell messages addressed
    // to us from those for another ground station.
    virtual uint8_t ourSystemId() const = 0;
    virtual uint8_t ourComponentId() const = 0;

    // The one way in: the messages of one id from this vehicle's system, in arrival order,
    // after the vehicle's own handling of each, until the context object is destroyed.
    using MessageHandler = std::function<void(const mavlink_message_t &message)>;
    virtual void subscribeMessage(int messageId, QObject *context, MessageHandler handler) = 0;

    // Commands and message requests, with retries and acknowledgements by the vehicle's queue.
    virtual void sendCommand(const VehicleCommand &command) = 0;
    virtual void requestMessage(RequestMessageResultHandler resultHandler, void *resultHandlerData, int compId,
                                int messageId, float param1 = 0.0f, float param2 = 0.0f, float param3 = 0.0f,
                                float param4 = 0.0f, float param5 = 0.0f) = 0;

    // The parameter manager's needs.
    virtual QString firmwareVersionTypeString() const = 0;
    virtual QString gitHash() const = 0;
    // A parameter name as the vehicle's firmware version knows it: newer releases rename
    // parameters, and callers ask by the newest name.
    virtual QString parameterNameForFirmwareVersion(const QString &paramName) const = 0;
    // The firmware's parameter set for editing plans without a vehicle; empty when none.
    virtual QString offlineEditingParamFile() = 0;
    virtual void setOfflineEditingDefaultComponentId(int defaultComponentId) = 0;
    // All parameters are in and about to be announced ready: the vehicle's setup checks them first.
    virtual void parametersAboutToBeReady() = 0;
    // True when more vehicles are connected, so that messages name this one.
    virtual bool isOneOfSeveralVehicles() const = 0;
    // What the component metadata hands to, or asks of, the vehicle's other parts. By default
    // there is nothing to load and nowhere to hand to.
    // The firmware's own parameter metadata, new for the caller to own; null when it has none.
    virtual ParameterMetaData *loadFirmwareParameterMetaData();
    // A component's events definitions file, for the vehicle's events (empty path: none).
    virtual void setEventsMetadata(uint8_t compId, const QString &path);
    // The actuator metadata file and its content, for the vehicle's actuators.
    virtual void loadActuatorMetadata(const QString &fileName, const QJsonDocument &document);
    // What plan transfer and the mission command catalogue ask of the vehicle's firmware and
    // home position. By default: no, nothing, every command.
    // The firmware keeps the home position as item 0 of the mission.
    virtual bool homeIsMissionItemZero() const;
    // ArduPilot's item 0, read back outside a transfer: the vehicle's home position.
    virtual void setHomePositionFromMission(const QGeoCoordinate &home);
    // The vehicle flies its mission now: its flight mode is the firmware's mission mode.
    virtual bool flyingMission() const;
    // The mission commands the vehicle's firmware supports for a vehicle class; empty: every one.
    virtual QList<MAV_CMD> supportedMissionCommands(int vehicleClass) const;

    bool px4Firmware() const { return firmwareType() == MAV_AUTOPILOT_PX4; }
    bool apmFirmware() const { return firmwareType() == MAV_AUTOPILOT_ARDUPILOTMEGA; }
};
