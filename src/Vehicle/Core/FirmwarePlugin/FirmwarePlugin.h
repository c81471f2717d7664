#pragma once

#include <QtCore/QList>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <optional>

#include <mavlink.h>

#include "FollowMe.h"
#include "VehicleServiceHost.h"
#include "ZVRMAVLink.h"

class AutoPilotPlugin;
class Autotune;
class FactGroup;
class FactMetaData;
class LinkInterface;
class ParameterMetaData;
class QGeoCoordinate;
class Vehicle;

// One flight mode as the firmware or the vehicle reports it.
struct FirmwareFlightMode
{
    QString modeName;
    uint8_t standardMode = 0;  // MAV_STANDARD_MODE
    uint32_t customMode = 0;
    bool canBeSet = true;
    bool advanced = false;
    bool fixedWing = true;
    bool multiRotor = true;
    // The name in no language, as the hidden-modes settings store it; empty: modeName.
    QString untranslatedName;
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
// PX4 and ArduPilot plugins derive from it. One plugin serves every vehicle of its kind
// and lives as long as the process, so nothing per vehicle is kept here.
class FirmwarePlugin : public QObject
{
    Q_OBJECT

public:
    enum FirmwareCapabilities {
        SetFlightModeCapability = 1 << 0,
        PauseVehicleCapability = 1 << 1,
        GuidedModeCapability = 1 << 2,
        OrbitModeCapability = 1 << 3,
        TakeoffVehicleCapability = 1 << 4,
        ROIModeCapability = 1 << 5,
        ChangeHeadingCapability = 1 << 6,
        GuidedTakeoffCapability = 1 << 7,
    };

    // Rename tables: major version -> minor version -> new name -> name before that minor.
    using FirmwareParameterNameRemap = QMap<QString, QString>;
    using FirmwareParameterMinorVersionRemap = QMap<int, FirmwareParameterNameRemap>;
    using FirmwareParameterMajorVersionRemap = QMap<int, FirmwareParameterMinorVersionRemap>;

    explicit FirmwarePlugin(QObject *parent = nullptr);
    ~FirmwarePlugin() override;

    // A new per-vehicle record; the caller owns it.
    virtual FirmwarePluginInstanceData *createInstanceData(QObject *parent) const;

    // A new setup plugin for the vehicle, or null; the vehicle takes it as a child. This
    // default asks the generic setup plugin's factory.
    virtual AutoPilotPlugin *autopilotPlugin(Vehicle *vehicle);
    virtual void initializeVehicle(Vehicle *vehicle);
    virtual bool isCapable(const Vehicle *vehicle, FirmwareCapabilities capability);
    virtual QStringList flightModes(Vehicle *vehicle);
    virtual QString flightMode(uint8_t base_mode, uint32_t custom_mode) const;
    virtual bool setFlightMode(const QString &flightMode, uint8_t *base_mode, uint32_t *custom_mode);
    virtual bool supportsDoSetModeCommand() const;
    virtual QString pauseFlightMode() const;
    virtual QString missionFlightMode() const;
    virtual QString rtlFlightMode() const;
    virtual QString smartRTLFlightMode() const;
    virtual bool supportsSmartRTL() const;
    virtual QString landFlightMode() const;
    virtual QString takeOffFlightMode() const;
    virtual QString motorDetectionFlightMode() const;
    virtual QString stabilizedFlightMode() const;
    virtual QString takeControlFlightMode() const;
    virtual bool isGuidedMode(const Vehicle *vehicle) const;
    virtual QString gotoFlightMode() const;
    virtual QString followFlightMode() const;
    virtual void setGuidedMode(Vehicle *vehicle, bool guidedMode);
    virtual void pauseVehicle(Vehicle *vehicle);
    virtual void guidedModeRTL(Vehicle *vehicle, bool smartRTL);
    virtual void guidedModeLand(Vehicle *vehicle);
    virtual void guidedModeTakeoff(Vehicle *vehicle, double takeoffAltRel);
    virtual void guidedModeChangeHeading(Vehicle *vehicle, const QGeoCoordinate &headingCoord);
    virtual double minimumTakeoffAltitudeMeters(Vehicle *vehicle);
    virtual double maximumHorizontalSpeedMultirotorMetersSecond(Vehicle *vehicle);
    virtual double maximumEquivalentAirspeed(Vehicle *vehicle);
    virtual double minimumEquivalentAirspeed(Vehicle *vehicle);
    virtual bool hasGripper(const Vehicle *vehicle) const;
    virtual bool mulirotorSpeedLimitsAvailable(Vehicle *vehicle);
    virtual bool fixedWingAirSpeedLimitsAvailable(Vehicle *vehicle);
    virtual void startTakeoff(Vehicle *vehicle);
    virtual void startMission(Vehicle *vehicle);
    virtual bool guidedModeGotoLocation(Vehicle *vehicle, const QGeoCoordinate &gotoCoord, double forwardFlightLoiterRadius = 0.0);
    virtual void guidedModeChangeAltitude(Vehicle *vehicle, double altitudeChange, bool pauseVehicle);
    virtual void guidedModeChangeGroundSpeedMetersSecond(Vehicle *vehicle, double groundspeed);
    virtual void guidedModeChangeEquivalentAirspeedMetersSecond(Vehicle *vehicle, double airspeed);
    virtual bool supportsThrottleModeCenterZero() const;
    virtual bool supportsNegativeThrust(Vehicle *vehicle);
    virtual bool supportsRadio() const;
    virtual bool supportsJSButton() const;
    virtual bool supportsMotorInterference() const;
    // May change the message; false drops it.
    virtual bool adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message);
    // May change an outgoing message just before it is sent. Runs on the sending thread:
    // an override that touches shared state locks it.
    virtual void adjustOutgoingMavlinkMessageThreadSafe(Vehicle *vehicle, LinkInterface *outgoingLink, mavlink_message_t *message);
    // True keeps the home position as item 0 of an uploaded mission.
    virtual bool sendHomePositionToVehicle() const;
    virtual QList<MAV_CMD> supportedMissionCommands(ZVRMAVLink::VehicleClass_t vehicleClass);
    virtual QString missionCommandOverrides(ZVRMAVLink::VehicleClass_t vehicleClass) const;
    virtual const FirmwareParameterMajorVersionRemap &paramNameRemapMajorVersionMap() const;
    virtual int remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const;
    // The name a firmware of this version has for a parameter asked for by its newest name.
    QString remapParamNameToVersion(const QString &paramName, int majorVersion, int minorVersion) const;
    virtual bool multiRotorCoaxialMotors(Vehicle *vehicle);
    virtual bool multiRotorXConfig(Vehicle *vehicle);
    virtual QString offlineEditingParamFile(Vehicle *vehicle);
    virtual QString vehicleImageOpaque(const Vehicle *vehicle) const;
    virtual QString vehicleImageOutline(const Vehicle *vehicle) const;
    virtual QVariant expandedToolbarIndicatorSource(const Vehicle *vehicle, const QString &indicatorName) const;
    virtual const QVariantList &toolIndicators(const Vehicle *vehicle);
    // A new camera manager for the vehicle, the one its services make (VehicleServices); the
    // vehicle takes it as a child.
    virtual QObject *createCameraManager(Vehicle *vehicle);
    // Null: the plugin adds no fact groups.
    virtual const QMap<QString, FactGroup *> *factGroups();
    virtual bool batteryConsumptionData(Vehicle *vehicle, int &mAhBattery, double &hoverAmps, double &cruiseAmps) const;
    virtual QString autoDisarmParameter(Vehicle *vehicle);
    virtual bool hasGimbal(Vehicle *vehicle, bool &rollSupported, bool &pitchSupported, bool &yawSupported);
    virtual uint32_t highLatencyCustomModeTo32Bits(uint16_t hlCustomMode) const;
    // Fetches the plugin's latest-version file and tells the user when an official release
    // is older than it. Each file is fetched once a run: the vehicles asking for it meanwhile
    // and afterwards are answered from that one download (or its failure).
    virtual void checkIfIsLatestStable(Vehicle *vehicle) const;
    // 1 when the vehicle's firmware is newer than "major.minor.patch", 0 when equal, -1 when
    // older or when the text is not three parts.
    int versionCompare(const Vehicle *vehicle, const QString &compare) const;
    // Tests switch the download off; the vehicles they connect would otherwise reach out.
    static void setLatestStableCheckEnabled(bool enabled);
    virtual void adjustMetaData(MAV_TYPE vehicleType, FactMetaData *metaData);
    virtual void sendGCSMotionReport(Vehicle *vehicle, const FollowMe::GCSMotionReport &motionReport, uint8_t estimationCapabilities);
    virtual QString getHobbsMeter(Vehicle *vehicle);
    virtual QString spokenStatusText(const QString &statusText) const;
    virtual Autotune *createAutotune(Vehicle *vehicle) const;
    virtual void updateAvailableFlightModes(FlightModeList &flightModeList);
    // ---- Parameter metadata: the compiled-in file or a newer cached one of the same major
    // A new, loaded metadata parser owned by the caller; null when the firmware has none.
    ParameterMetaData *loadParameterMetaData(const Vehicle *vehicle);
    // Stores a metadata file (from a firmware image) in the cache under its version.
    void cacheParameterMetaDataFile(const QString &metaDataFile);
    // "ParameterMetaData" in the application's cache location.
    static QString parameterMetaDataCacheDir();

    virtual QString _internalParameterMetaDataFile(const Vehicle *vehicle) const;
    virtual ZVRMAVLink::FirmwareClass_t _firmwareClass() const;
    // A new metadata parser, owned by the caller; null when the firmware has none.
    virtual ParameterMetaData *_createParameterMetaData();
    virtual QString _getLatestVersionFileUrl(Vehicle *vehicle) const;
    // Compares the vehicle's release with the version the latest-version file names.
    void _latestVersionTextReceived(const QString &remoteFile, const QString &versionText, const Vehicle *vehicle) const;
    virtual QString _versionRegex() const;
    virtual uint32_t _convertToCustomFlightModeEnum(uint32_t val) const;
    QString _cachedParameterMetaDataFile(const Vehicle *vehicle) const;

    // The generic FOLLOW_TARGET of a ground motion report, sent through the host; without a
    // live link nothing is sent and nothing is said.
    static void sendFollowTarget(VehicleServiceHost &host, const FollowMe::GCSMotionReport &motionReport,
                                 uint8_t estimationCapabilities);

    // The text every unsupported guided action shows.
    static QString guidedModeNotSupportedText();

    // The flight-mode table, one entry per custom mode in the order first added.
    const FlightModeList &availableFlightModes() const { return _flightModeList; }
    // The untranslated name of a mode of the table, given its name as shown; a name the
    // table lacks is returned as it is.
    QString untranslatedFlightModeName(const QString &flightMode) const;

    // Replaces the flight-mode table and the custom-mode names: the first entry of a custom
    // mode stays in the table, the last one names it.
    void _updateFlightModeList(const FlightModeList &flightModeList);

    // Arms and waits (15 x 100 ms) until the vehicle reports armed. Runs the event loop
    // meanwhile; false at once when the vehicle goes away during the wait.
    bool _armVehicleAndValidate(Vehicle *vehicle) const;
    // Asks for the mode up to three times, 13 x 100 ms each, until the vehicle reports it.
    // Runs the event loop meanwhile; false at once when the vehicle goes away.
    bool _setFlightModeAndValidate(Vehicle *vehicle, const QString &flightMode) const;

    // Spacing of the waits' polls (100 ms); tests shorten it.
    static void setValidateSleepMSecs(int msecs);
    static int validateSleepMSecs();

signals:
    void toolIndicatorsChanged();

protected:
    // ":/json/<prefix>MavCmdInfo<Class>.json", the command-description file of a vehicle class;
    // empty for a class that has none.
    static QString _missionCommandOverridesFile(const QString &prefix, ZVRMAVLink::VehicleClass_t vehicleClass);
    // Milliseconds since the program started, the time base of the positions sent to vehicles.
    static qint64 _msecsSinceStart();
    // Tells the user the action is not supported; sends nothing.
    static void _guidedModeNotSupported();

    FlightModeList _flightModeList;
    QMap<uint32_t, QString> _customModeNames;
    QVariantList _toolIndicatorList;

private:
    // One latest-version file, by its address.
    struct LatestVersionCheck
    {
        bool finished = false;
        std::optional<QString> text;            // the file's text; none when it could not be had
        QList<QPointer<const Vehicle>> waiting; // asked while the download ran
        QSet<QString> noticesShown;             // a notice the same for many vehicles is shown once
    };
    void _answerLatestVersionCheck(const QString &remoteFile, const Vehicle *vehicle) const;
    mutable QHash<QString, LatestVersionCheck> _latestVersionChecks;
};
