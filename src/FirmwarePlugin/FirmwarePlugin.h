#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <mavlink.h>

class AutoPilotPlugin;
class Autotune;
class FactGroup;
class FactMetaData;
class Vehicle;
class ZVRCameraManager;

// One flight mode as the firmware or the vehicle reports it.
struct FirmwareFlightMode
{
    QString modeName;
    uint8_t standardMode = 0;  // MAV_STANDARD_MODE
    uint32_t custom_mode = 0;
    bool canBeSet = true;
    bool advanced = false;
    bool fixedWing = true;
    bool multiRotor = true;
};
using FlightModeList = QList<FirmwareFlightMode>;

// What the firmware plugin keeps per vehicle; the vehicle holds one.
class FirmwarePluginInstanceData : public QObject
{
    Q_OBJECT

public:
    enum class CommandSupport_t { Supported, Unsupported, Unknown };

    explicit FirmwarePluginInstanceData(QObject *parent = nullptr);

    // What the firmware is known to support, independent of what acknowledgements taught.
    virtual CommandSupport_t commandSupport(MAV_CMD command) const;

    // Learned from acknowledgements (the command queue reads and writes it).
    QMap<MAV_CMD, CommandSupport_t> _commandSupport;
};

// The firmware-specific behaviour of vehicles. This base is the generic firmware; the
// PX4 and ArduPilot plugins derive from it. Plugins are shared by every vehicle of
// their firmware and owned by the FirmwarePluginManager.
class FirmwarePlugin : public QObject
{
    Q_OBJECT

public:
    explicit FirmwarePlugin(QObject *parent = nullptr);
    ~FirmwarePlugin() override;

    // A new per-vehicle record; the caller owns it.
    virtual FirmwarePluginInstanceData *createInstanceData(QObject *parent) const;

    // A new setup plugin for the vehicle, or null when the firmware has none.
    virtual AutoPilotPlugin *autopilotPlugin(Vehicle *vehicle);
    virtual void initializeVehicle(Vehicle *vehicle);
    virtual void adjustMetaData(MAV_TYPE vehicleType, FactMetaData *metaData);
    // May change the message; false drops it.
    virtual bool adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message);
    // May change an outgoing message just before it is sent.
    virtual void adjustOutgoingMavlinkMessageThreadSafe(Vehicle *vehicle, mavlink_message_t *message);
    virtual bool isGuidedMode(const Vehicle *vehicle) const;
    virtual bool mulirotorSpeedLimitsAvailable(Vehicle *vehicle);
    virtual bool fixedWingAirSpeedLimitsAvailable(Vehicle *vehicle);
    virtual void sendHomePositionToVehicle();
    virtual QList<MAV_CMD> supportedMissionCommands(int vehicleClass);
    virtual QString getHobbsMeter(Vehicle *vehicle);
    virtual ZVRCameraManager *createCameraManager(Vehicle *vehicle);
    virtual const QMap<QString, FactGroup *> &factGroups();

    virtual QString flightMode(uint8_t base_mode, uint32_t custom_mode) const;
    virtual uint32_t highLatencyCustomModeTo32Bits(uint16_t hlCustomMode) const;
    virtual void checkIfIsLatestStable(Vehicle *vehicle) const;
    virtual Autotune *createAutotune(Vehicle *vehicle) const;
    virtual void updateAvailableFlightModes(FlightModeList &flightModeList);

    // The defaults create objects of the vehicle's own layer, which sits above the plugins
    // and installs these factories before it asks for them; without one, nothing is created.
    struct DefaultObjectFactories
    {
        Autotune *(*autotune)(Vehicle *vehicle) = nullptr;
    };
    static void setDefaultObjectFactories(const DefaultObjectFactories &factories);

    // The flight modes the vehicle reported, in its order.
    const FlightModeList &availableFlightModes() const { return _flightModeList; }

signals:
    void toolIndicatorsChanged();

protected:
    // Which vehicle classes a reported mode applies to; each firmware decides.
    virtual void _setModeEnumToModeStringMapping(FirmwareFlightMode &mode) const;

    FlightModeList _flightModeList;
    QMap<uint32_t, QString> _customModeNames;

private:
    QMap<QString, FactGroup *> _noFactGroups;
};
