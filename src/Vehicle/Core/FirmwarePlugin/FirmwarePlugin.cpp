#include "FirmwarePlugin.h"

#include "AppMessages.h"
#include "Autotune.h"
#include "ParameterMetaData.h"
#include "Vehicle.h"
#include "ZVRAppClock.h"
#include "ZVRCompression.h"
#include "ZVRFileDownload.h"
#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtCore/QVersionNumber>

#include <algorithm>
#include <limits>

ZVR_LOGGING_CATEGORY(FirmwarePluginLog, "FirmwarePlugin.FirmwarePlugin")

namespace {
// Spacing of the validated waits' polls.
int s_validateSleepMSecs = 100;
constexpr int kArmValidateTries = 15;
constexpr int kModeValidateAttempts = 3;
constexpr int kModeValidateTriesPerAttempt = 13;

// Made before any translator exists and kept, so it is shown as written.
const QString s_guidedModeNotSupported = QStringLiteral("Guided mode not supported by Vehicle.");

// Tests switch the latest-firmware download off: it would reach the firmware's server.
bool s_latestStableCheckEnabled = true;
}

FirmwarePluginInstanceData::FirmwarePluginInstanceData(QObject *parent)
    : QObject(parent)
{
}

FirmwarePluginInstanceData::CommandSupport_t FirmwarePluginInstanceData::commandSupport(MAV_CMD command) const
{
    Q_UNUSED(command);
    return CommandSupport_t::Unknown;
}

FirmwarePlugin::FirmwarePlugin(QObject *parent)
    : QObject(parent)
{
    qCDebug(FirmwarePluginLog) << this;
}

FirmwarePlugin::~FirmwarePlugin() = default;

FirmwarePluginInstanceData *FirmwarePlugin::createInstanceData(QObject *parent) const
{
    return new FirmwarePluginInstanceData(parent);
}

AutoPilotPlugin *FirmwarePlugin::autopilotPlugin(Vehicle *vehicle)
{
    const VehicleServices &services = vehicle->services();
    return services.genericSetupPlugin ? services.genericSetupPlugin(vehicle) : nullptr;
}

void FirmwarePlugin::initializeVehicle(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
}

bool FirmwarePlugin::isCapable(const Vehicle *vehicle, FirmwareCapabilities capability)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(capability);
    return false;
}

QStringList FirmwarePlugin::flightModes(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return {};
}

QString FirmwarePlugin::flightMode(uint8_t base_mode, uint32_t custom_mode) const
{
    if (base_mode == 0) {
        return QStringLiteral("PreFlight");
    }
    if (base_mode & MAV_MODE_FLAG_CUSTOM_MODE_ENABLED) {
        const auto it = _customModeNames.constFind(custom_mode);
        if (it != _customModeNames.constEnd()) {
            return it.value();
        }
        return QStringLiteral("Custom:0x%1").arg(custom_mode, 0, 16);
    }
    // The words keep their leading space even when nothing precedes them.
    QString name;
    if (base_mode & MAV_MODE_FLAG_MANUAL_INPUT_ENABLED) {
        name += QStringLiteral("Manual");
    }
    if (base_mode & MAV_MODE_FLAG_STABILIZE_ENABLED) {
        name += QStringLiteral(" Stabilize");
    }
    if (base_mode & MAV_MODE_FLAG_GUIDED_ENABLED) {
        name += QStringLiteral(" Guided");
    }
    if (base_mode & MAV_MODE_FLAG_AUTO_ENABLED) {
        name += QStringLiteral(" Auto");
    }
    if (base_mode & MAV_MODE_FLAG_TEST_ENABLED) {
        name += QStringLiteral(" Test");
    }
    return name;
}

bool FirmwarePlugin::setFlightMode(const QString &flightMode, uint8_t *base_mode, uint32_t *custom_mode)
{
    Q_UNUSED(base_mode);
    Q_UNUSED(custom_mode);
    Q_UNUSED(flightMode);
    qCWarning(FirmwarePluginLog) << "FirmwarePlugin::setFlightMode called on base class, not supported";
    return false;
}

bool FirmwarePlugin::supportsDoSetModeCommand() const { return false; }
QString FirmwarePlugin::pauseFlightMode() const { return {}; }
QString FirmwarePlugin::missionFlightMode() const { return {}; }
QString FirmwarePlugin::rtlFlightMode() const { return {}; }
QString FirmwarePlugin::smartRTLFlightMode() const { return {}; }
bool FirmwarePlugin::supportsSmartRTL() const { return false; }
QString FirmwarePlugin::landFlightMode() const { return {}; }
QString FirmwarePlugin::takeOffFlightMode() const { return {}; }
QString FirmwarePlugin::motorDetectionFlightMode() const { return {}; }
QString FirmwarePlugin::stabilizedFlightMode() const { return {}; }
QString FirmwarePlugin::takeControlFlightMode() const { return {}; }

bool FirmwarePlugin::isGuidedMode(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return false;
}

QString FirmwarePlugin::gotoFlightMode() const { return {}; }
QString FirmwarePlugin::followFlightMode() const { return {}; }

void FirmwarePlugin::setGuidedMode(Vehicle *vehicle, bool guidedMode)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(guidedMode);
    _guidedModeNotSupported();
}

void FirmwarePlugin::pauseVehicle(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    _guidedModeNotSupported();
}

void FirmwarePlugin::guidedModeRTL(Vehicle *vehicle, bool smartRTL)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(smartRTL);
    _guidedModeNotSupported();
}

void FirmwarePlugin::guidedModeLand(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    _guidedModeNotSupported();
}

void FirmwarePlugin::guidedModeTakeoff(Vehicle *vehicle, double takeoffAltRel)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(takeoffAltRel);
    _guidedModeNotSupported();
}

void FirmwarePlugin::guidedModeChangeHeading(Vehicle *vehicle, const QGeoCoordinate &headingCoord)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(headingCoord);
    _guidedModeNotSupported();
}

double FirmwarePlugin::minimumTakeoffAltitudeMeters(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return 3.048; // ten feet
}

double FirmwarePlugin::maximumHorizontalSpeedMultirotorMetersSecond(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return std::numeric_limits<double>::quiet_NaN();
}

double FirmwarePlugin::maximumEquivalentAirspeed(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return std::numeric_limits<double>::quiet_NaN();
}

double FirmwarePlugin::minimumEquivalentAirspeed(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return std::numeric_limits<double>::quiet_NaN();
}

bool FirmwarePlugin::hasGripper(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return false;
}

bool FirmwarePlugin::mulirotorSpeedLimitsAvailable(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return false;
}

bool FirmwarePlugin::fixedWingAirSpeedLimitsAvailable(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return false;
}

void FirmwarePlugin::startTakeoff(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    _guidedModeNotSupported();
}

void FirmwarePlugin::startMission(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    _guidedModeNotSupported();
}

bool FirmwarePlugin::guidedModeGotoLocation(Vehicle *vehicle, const QGeoCoordinate &gotoCoord, double forwardFlightLoiterRadius)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(gotoCoord);
    Q_UNUSED(forwardFlightLoiterRadius);
    _guidedModeNotSupported();
    return false;
}

void FirmwarePlugin::guidedModeChangeAltitude(Vehicle *vehicle, double altitudeChange, bool pauseVehicle)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(altitudeChange);
    Q_UNUSED(pauseVehicle);
    _guidedModeNotSupported();
}

void FirmwarePlugin::guidedModeChangeGroundSpeedMetersSecond(Vehicle *vehicle, double groundspeed)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(groundspeed);
    _guidedModeNotSupported();
}

void FirmwarePlugin::guidedModeChangeEquivalentAirspeedMetersSecond(Vehicle *vehicle, double airspeed)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(airspeed);
    _guidedModeNotSupported();
}

bool FirmwarePlugin::supportsThrottleModeCenterZero() const { return true; }

bool FirmwarePlugin::supportsNegativeThrust(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return false;
}

bool FirmwarePlugin::supportsRadio() const { return true; }
bool FirmwarePlugin::supportsJSButton() const { return false; }
bool FirmwarePlugin::supportsMotorInterference() const { return true; }

bool FirmwarePlugin::adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(message);
    return true;
}

void FirmwarePlugin::adjustOutgoingMavlinkMessageThreadSafe(Vehicle *vehicle, LinkInterface *outgoingLink, mavlink_message_t *message)
{
    Q_UNUSED(vehicle);
    Q_UNUSED(outgoingLink);
    Q_UNUSED(message);
}

bool FirmwarePlugin::sendHomePositionToVehicle() const { return false; }

QList<MAV_CMD> FirmwarePlugin::supportedMissionCommands(ZVRMAVLink::VehicleClass_t vehicleClass)
{
    Q_UNUSED(vehicleClass);
    return {};
}

QString FirmwarePlugin::_missionCommandOverridesFile(const QString &prefix, ZVRMAVLink::VehicleClass_t vehicleClass)
{
    static const QHash<ZVRMAVLink::VehicleClass_t, QString> classNames = {
        {ZVRMAVLink::VehicleClassGeneric, QStringLiteral("Common")},
        {ZVRMAVLink::VehicleClassFixedWing, QStringLiteral("FixedWing")},
        {ZVRMAVLink::VehicleClassMultiRotor, QStringLiteral("MultiRotor")},
        {ZVRMAVLink::VehicleClassRoverBoat, QStringLiteral("Rover")},
        {ZVRMAVLink::VehicleClassSub, QStringLiteral("Sub")},
        {ZVRMAVLink::VehicleClassVTOL, QStringLiteral("VTOL")},
    };
    const auto found = classNames.constFind(vehicleClass);
    return found == classNames.constEnd() ? QString()
                                          : QStringLiteral(":/json/%1MavCmdInfo%2.json").arg(prefix, found.value());
}

QString FirmwarePlugin::missionCommandOverrides(ZVRMAVLink::VehicleClass_t vehicleClass) const
{
    const QString file = _missionCommandOverridesFile(QString(), vehicleClass);
    if (file.isEmpty()) {
        qCWarning(FirmwarePluginLog) << "FirmwarePlugin::missionCommandOverrides called with bad VehicleClass_t:" << vehicleClass;
    }
    return file;
}

const FirmwarePlugin::FirmwareParameterMajorVersionRemap &FirmwarePlugin::paramNameRemapMajorVersionMap() const
{
    static const FirmwareParameterMajorVersionRemap noRemap;
    return noRemap;
}

int FirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    Q_UNUSED(majorVersionNumber);
    return -1;
}

QString FirmwarePlugin::remapParamNameToVersion(const QString &paramName, int majorVersion, int minorVersion) const
{
    if (majorVersion == -1) {
        return paramName;
    }
    const FirmwareParameterMajorVersionRemap &majorMap = paramNameRemapMajorVersionMap();
    if (!majorMap.contains(majorVersion)) {
        qCDebug(FirmwarePluginLog) << "remapParamNameToVersion: no major version mapping";
        return paramName;
    }
    const FirmwareParameterMinorVersionRemap &minorMap = majorMap[majorVersion];
    // Each minor release maps its new names to the ones before it; walk back to the vehicle's.
    QString currentName = paramName;
    for (int currentMinor = remapParamNameHigestMinorVersionNumber(majorVersion); currentMinor > minorVersion;
         --currentMinor) {
        const auto entry = minorMap.constFind(currentMinor);
        if (entry != minorMap.constEnd() && entry->contains(currentName)) {
            const QString mapped = entry->value(currentName);
            qCDebug(FirmwarePluginLog) << "remapParamNameToVersion: remapped currentMinor:from:to" << currentMinor
                                       << currentName << mapped;
            currentName = mapped;
        }
    }
    return currentName;
}

bool FirmwarePlugin::multiRotorCoaxialMotors(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return false;
}

bool FirmwarePlugin::multiRotorXConfig(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return false;
}

QString FirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return {};
}

QString FirmwarePlugin::vehicleImageOpaque(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return QStringLiteral("/qmlimages/vehicleArrowOpaque.svg");
}

QString FirmwarePlugin::vehicleImageOutline(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return QStringLiteral("/qmlimages/vehicleArrowOutline.svg");
}

QVariant FirmwarePlugin::expandedToolbarIndicatorSource(const Vehicle *vehicle, const QString &indicatorName) const
{
    Q_UNUSED(vehicle);
    Q_UNUSED(indicatorName);
    return {};
}

const QVariantList &FirmwarePlugin::toolIndicators(const Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    if (_toolIndicatorList.isEmpty()) {
        static const char *const sources[] = {
            "qrc:/qml/Zelvaro/Toolbar/VehicleGPSIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/GPSResilienceIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/TelemetryRSSIIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/RCRSSIIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/BatteryIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/RemoteIDIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/GimbalIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/EscIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/JoystickIndicator.qml",
            "qrc:/qml/Zelvaro/Toolbar/MultiVehicleSelector.qml",
        };
        for (const char *source : sources) {
            _toolIndicatorList.append(QVariant::fromValue(QUrl::fromUserInput(QString::fromLatin1(source))));
        }
    }
    return _toolIndicatorList;
}

QObject *FirmwarePlugin::createCameraManager(Vehicle *vehicle)
{
    const VehicleServices &services = vehicle->services();
    return services.cameraManager ? services.cameraManager(vehicle) : nullptr;
}

const QMap<QString, FactGroup *> *FirmwarePlugin::factGroups()
{
    return nullptr;
}

bool FirmwarePlugin::batteryConsumptionData(Vehicle *vehicle, int &mAhBattery, double &hoverAmps, double &cruiseAmps) const
{
    Q_UNUSED(vehicle);
    mAhBattery = 0;
    hoverAmps = 0;
    cruiseAmps = 0;
    return false;
}

QString FirmwarePlugin::autoDisarmParameter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return {};
}

bool FirmwarePlugin::hasGimbal(Vehicle *vehicle, bool &rollSupported, bool &pitchSupported, bool &yawSupported)
{
    Q_UNUSED(vehicle);
    rollSupported = false;
    pitchSupported = false;
    yawSupported = false;
    return false;
}

uint32_t FirmwarePlugin::highLatencyCustomModeTo32Bits(uint16_t hlCustomMode) const
{
    return hlCustomMode;
}

void FirmwarePlugin::checkIfIsLatestStable(Vehicle *vehicle) const
{
    if (!s_latestStableCheckEnabled) {
        return;
    }
    const QString versionFile = _getLatestVersionFileUrl(vehicle);
    if (versionFile.isEmpty()) {
        return;
    }
    const auto known = _latestVersionChecks.find(versionFile);
    if (known != _latestVersionChecks.end()) {
        if (known->finished) {
            _answerLatestVersionCheck(versionFile, vehicle);
        } else {
            known->waiting.append(vehicle);
        }
        return;
    }
    qCDebug(FirmwarePluginLog) << "Downloading" << versionFile;

    // The plugin outlives its vehicles: the download serves every vehicle of this firmware
    // and kind, and goes with the plugin if the plugin goes first.
    auto *download = new ZVRFileDownload(const_cast<FirmwarePlugin *>(this));
    LatestVersionCheck &check = _latestVersionChecks[versionFile];
    check.waiting.append(vehicle);
    connect(download, &ZVRFileDownload::finished, this,
            [this, versionFile, download](bool success, const QString &localFile, const QString &errorMessage) {
                LatestVersionCheck &check = _latestVersionChecks[versionFile];
                check.finished = true;
                if (success) {
                    qCDebug(FirmwarePluginLog) << "Download complete" << versionFile << localFile;
                    QFile file(localFile);
                    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                        check.text = QString::fromUtf8(file.readAll());
                    } else {
                        qCWarning(FirmwarePluginLog) << "Error opening downloaded version file.";
                    }
                    file.close();
                    QFile::remove(localFile);
                } else if (!errorMessage.isEmpty()) {
                    qCDebug(FirmwarePluginLog) << "Failed to download the latest fw version file. Error:" << errorMessage;
                }
                const QList<QPointer<const Vehicle>> waiting = std::exchange(check.waiting, {});
                for (const QPointer<const Vehicle> &vehicle : waiting) {
                    if (vehicle) {
                        _answerLatestVersionCheck(versionFile, vehicle);
                    }
                }
                download->deleteLater();
            });
    if (!download->start(versionFile)) {
        // Nothing to fetch from there; a later vehicle need not try again.
        check.finished = true;
        check.waiting.clear();
        download->deleteLater();
    }
}

void FirmwarePlugin::_answerLatestVersionCheck(const QString &remoteFile, const Vehicle *vehicle) const
{
    const LatestVersionCheck &check = _latestVersionChecks[remoteFile];
    if (check.text) {
        _latestVersionTextReceived(remoteFile, *check.text, vehicle);
    }
}

qint64 FirmwarePlugin::_msecsSinceStart()
{
    // FOLLOW_TARGET timestamps count from program start.
    return ZVRAppClock::msecsSinceStart();
}

void FirmwarePlugin::setLatestStableCheckEnabled(bool enabled)
{
    s_latestStableCheckEnabled = enabled;
}

int FirmwarePlugin::versionCompare(const Vehicle *vehicle, const QString &compare) const
{
    const QStringList parts = compare.split(QLatin1Char('.'));
    if (parts.size() != 3) {
        qCWarning(FirmwarePluginLog) << "Error parsing version number: wrong format";
        return -1;
    }
    // A part that is no number (or too large for an int) counts as 0.
    const int major = parts.at(0).toInt();
    const int minor = parts.at(1).toInt();
    const int patch = parts.at(2).toInt();
    const int vehicleMajor = vehicle->firmwareMajorVersion();
    const int vehicleMinor = vehicle->firmwareMinorVersion();
    const int vehiclePatch = vehicle->firmwarePatchVersion();

    if (vehicleMajor == major && vehicleMinor == minor && vehiclePatch == patch) {
        return 0;
    }
    if (vehicleMajor > major || (vehicleMajor == major && vehicleMinor > minor)
        || (vehicleMajor == major && vehicleMinor == minor && vehiclePatch > patch)) {
        return 1;
    }
    return -1;
}

void FirmwarePlugin::adjustMetaData(MAV_TYPE vehicleType, FactMetaData *metaData)
{
    Q_UNUSED(vehicleType);
    Q_UNUSED(metaData);
}

void FirmwarePlugin::sendGCSMotionReport(Vehicle *vehicle, const FollowMe::GCSMotionReport &motionReport, uint8_t estimationCapabilities)
{
    if (vehicle) {
        sendFollowTarget(*vehicle, motionReport, estimationCapabilities);
    }
}

void FirmwarePlugin::sendFollowTarget(VehicleServiceHost &host, const FollowMe::GCSMotionReport &motionReport,
                                      uint8_t estimationCapabilities)
{
    mavlink_follow_target_t follow{};
    follow.timestamp = static_cast<uint64_t>(_msecsSinceStart());
    follow.custom_state = 0;
    follow.lat = motionReport.lat_int;
    follow.lon = motionReport.lon_int;
    follow.alt = static_cast<float>(motionReport.altMetersAMSL);
    follow.vel[0] = static_cast<float>(motionReport.vxMetersPerSec);
    follow.vel[1] = static_cast<float>(motionReport.vyMetersPerSec);
    follow.vel[2] = 0;  // the vehicle keeps its own vertical speed
    follow.position_cov[0] = static_cast<float>(motionReport.pos_std_dev[0]);
    follow.position_cov[1] = 0;
    follow.position_cov[2] = static_cast<float>(motionReport.pos_std_dev[2]);
    follow.est_capabilities = estimationCapabilities;

    // No primary link: nothing is sent and nothing is said.
    (void)host.sendMessage([&follow](uint8_t systemId, uint8_t, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_follow_target_encode_chan(systemId, MAV_COMP_ID_MISSIONPLANNER, channel, out, &follow);
        });
}

QString FirmwarePlugin::getHobbsMeter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral("Not Supported");
}

QString FirmwarePlugin::spokenStatusText(const QString &statusText) const
{
    return statusText;
}

Autotune *FirmwarePlugin::createAutotune(Vehicle *vehicle) const
{
    return new Autotune(vehicle);
}

void FirmwarePlugin::updateAvailableFlightModes(FlightModeList &flightModeList)
{
    _updateFlightModeList(flightModeList);
}

QString FirmwarePlugin::untranslatedFlightModeName(const QString &flightMode) const
{
    for (const FirmwareFlightMode &mode : std::as_const(_flightModeList)) {
        if (mode.modeName == flightMode) {
            return mode.untranslatedName.isEmpty() ? mode.modeName : mode.untranslatedName;
        }
    }
    return flightMode;
}

void FirmwarePlugin::_updateFlightModeList(const FlightModeList &flightModeList)
{
    _flightModeList.clear();
    _customModeNames.clear();
    for (const FirmwareFlightMode &mode : flightModeList) {
        _customModeNames.insert(mode.customMode, mode.modeName);
        const bool known = std::any_of(_flightModeList.cbegin(), _flightModeList.cend(),
                                       [&mode](const FirmwareFlightMode &entry) { return entry.customMode == mode.customMode; });
        if (known) {
            qCDebug(FirmwarePluginLog) << "Flight Mode:" << mode.modeName << " Custom Mode:" << mode.customMode
                                       << " already exists, not adding again.";
            continue;
        }
        _flightModeList.append(mode);
    }
    for (const FirmwareFlightMode &mode : std::as_const(_flightModeList)) {
        qCDebug(FirmwarePluginLog) << "Flight Mode:" << mode.modeName << " Custom Mode:" << mode.customMode;
    }
}

void FirmwarePlugin::setValidateSleepMSecs(int msecs)
{
    s_validateSleepMSecs = msecs;
}

int FirmwarePlugin::validateSleepMSecs()
{
    return s_validateSleepMSecs;
}

// One poll of the waits: sleep, then let the vehicle's messages in (user input excluded).
static void validateSleep()
{
    QThread::msleep(static_cast<unsigned long>(FirmwarePlugin::validateSleepMSecs()));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool FirmwarePlugin::_armVehicleAndValidate(Vehicle *vehicle) const
{
    // The event loop runs during the wait, so the vehicle may be removed and deleted in it.
    const QPointer<Vehicle> guard(vehicle);
    if (!guard) {
        return false;
    }
    if (guard->armed()) {
        return true;
    }
    guard->sendCommand(VehicleCommand::commandLong(MAV_CMD_COMPONENT_ARM_DISARM).params(1).quiet());
    for (int i = 0; i < kArmValidateTries; i++) {
        if (!guard) {
            return false;
        }
        if (guard->armed()) {
            return true;
        }
        validateSleep();
    }
    return false;
}

bool FirmwarePlugin::_setFlightModeAndValidate(Vehicle *vehicle, const QString &flightMode) const
{
    const QPointer<Vehicle> guard(vehicle);
    const auto reached = [this, &guard, &flightMode] {
        return this->flightMode(guard->baseMode(), guard->customMode()) == flightMode;
    };
    if (!guard) {
        return false;
    }
    if (reached()) {
        return true;
    }
    for (int attempt = 0; attempt < kModeValidateAttempts; attempt++) {
        guard->setFlightMode(flightMode);
        for (int i = 0; i < kModeValidateTriesPerAttempt; i++) {
            if (!guard) {
                return false;
            }
            if (reached()) {
                return true;
            }
            validateSleep();
        }
        if (!guard) {
            return false;
        }
    }
    return false;
}

QString FirmwarePlugin::_internalParameterMetaDataFile(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return {};
}

ZVRMAVLink::FirmwareClass_t FirmwarePlugin::_firmwareClass() const
{
    return ZVRMAVLink::FirmwareClassGeneric;
}

ParameterMetaData *FirmwarePlugin::_createParameterMetaData()
{
    return nullptr;
}

QString FirmwarePlugin::_getLatestVersionFileUrl(Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return {};
}

void FirmwarePlugin::_latestVersionTextReceived(const QString &remoteFile, const QString &versionText,
                                                const Vehicle *vehicle) const
{
    qCDebug(FirmwarePluginLog) << "Looking for version number...";
    const QRegularExpression versionExpression(_versionRegex());
    const QRegularExpressionMatch match = versionExpression.match(versionText);
    if (!match.hasMatch()) {
        qCWarning(FirmwarePluginLog) << "Unable to parse version info from file" << remoteFile;
        return;
    }
    const QString latest = match.captured(1);
    qCDebug(FirmwarePluginLog) << "Latest stable version = " << latest;

    // A capture that is not three numbers says nothing about the vehicle: no notice, rather
    // than telling a user on a release that it is out of date.
    static const QRegularExpression threeNumbers(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"));
    if (!threeNumbers.match(latest).hasMatch()) {
        qCWarning(FirmwarePluginLog) << "Error parsing version number: wrong format" << latest;
        return;
    }

    if (vehicle->firmwareVersionType() == FIRMWARE_VERSION_TYPE_OFFICIAL && versionCompare(vehicle, latest) < 0) {
        const QString currentVersion = QStringLiteral("%1.%2.%3")
                                           .arg(vehicle->firmwareMajorVersion())
                                           .arg(vehicle->firmwareMinorVersion())
                                           .arg(vehicle->firmwarePatchVersion());
        const QString notice = tr("Vehicle is not running latest stable firmware! Running %1, latest stable is %2.")
                                   .arg(currentVersion, latest);
        // A fleet on the same release hears it once.
        const auto check = _latestVersionChecks.find(remoteFile);
        if (check != _latestVersionChecks.end()) {
            if (check->noticesShown.contains(notice)) {
                return;
            }
            check->noticesShown.insert(notice);
        }
        AppMessages::showAppMessage(notice);
    }
}

QString FirmwarePlugin::_versionRegex() const
{
    return {};
}

uint32_t FirmwarePlugin::_convertToCustomFlightModeEnum(uint32_t val) const
{
    return val;
}

QString FirmwarePlugin::guidedModeNotSupportedText()
{
    return s_guidedModeNotSupported;
}

void FirmwarePlugin::_guidedModeNotSupported()
{
    AppMessages::showAppMessage(s_guidedModeNotSupported);
}


// ---- Parameter metadata: the compiled-in file or a newer cached one of the same major

namespace {

const QString kCachedMetaDataPrefix = QStringLiteral("ParameterFactMetaData");

} // namespace

QString FirmwarePlugin::parameterMetaDataCacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/ParameterMetaData");
}

ParameterMetaData *FirmwarePlugin::loadParameterMetaData(const Vehicle *vehicle)
{
    ParameterMetaData *metaData = _createParameterMetaData();
    if (!metaData) {
        if (_firmwareClass() != ZVRMAVLink::FirmwareClassGeneric) {
            qCWarning(FirmwarePluginLog) << "No parameter metadata parser for firmware plugin" << this;
        } else {
            qCDebug(FirmwarePluginLog) << "No parameter metadata parser for firmware plugin" << this
                                       << "(expected for generic firmware)";
        }
        return nullptr;
    }
    const QString file = _firmwareClass() != ZVRMAVLink::FirmwareClassGeneric ? _cachedParameterMetaDataFile(vehicle)
                                                                               : _internalParameterMetaDataFile(vehicle);
    if (!file.isEmpty()) {
        metaData->loadParameterFactMetaDataFile(file);
    }
    return metaData;
}

QString FirmwarePlugin::_cachedParameterMetaDataFile(const Vehicle *vehicle) const
{
    const QString internalFile = _internalParameterMetaDataFile(vehicle);
    QVersionNumber internalVersion = ParameterMetaData::versionFromFileName(internalFile);
    if (internalVersion.isNull() && !internalFile.isEmpty()) {
        internalVersion = ParameterMetaData::versionFromMetaDataFile(internalFile);
    }
    if (internalVersion.isNull()) {
        qCDebug(FirmwarePluginLog) << "Using internal parameter metadata:" << internalFile;
        return internalFile;
    }

    const QDir cacheDir(parameterMetaDataCacheDir());
    const QStringList names = cacheDir.entryList(
        {QStringLiteral("%1_%2.*.json").arg(kCachedMetaDataPrefix).arg(_firmwareClass())}, QDir::Files, QDir::NoSort);
    QVersionNumber bestVersion;
    QString bestFile;
    for (const QString &name : names) {
        const QVersionNumber version = ParameterMetaData::versionFromFileName(name);
        if (version.isNull() || version.majorVersion() != internalVersion.majorVersion()) {
            continue;
        }
        // An equal version does not replace the earlier candidate.
        if (bestFile.isEmpty() || version > bestVersion) {
            bestVersion = version;
            bestFile = cacheDir.filePath(name);
        }
    }
    if (bestFile.isEmpty()) {
        qCDebug(FirmwarePluginLog) << "No cached parameter metadata found, using internal:" << internalFile;
        return internalFile;
    }
    if (bestVersion <= internalVersion) {
        qCDebug(FirmwarePluginLog) << "Internal metadata" << internalVersion << ">=  cache" << bestVersion
                                   << "— using internal:" << internalFile;
        return internalFile;
    }
    qCDebug(FirmwarePluginLog) << "Using cached parameter metadata" << bestVersion << ":" << bestFile;
    return bestFile;
}

void FirmwarePlugin::cacheParameterMetaDataFile(const QString &metaDataFile)
{
    if (_firmwareClass() == ZVRMAVLink::FirmwareClassGeneric) {
        return;
    }
    QString errorString;
    const QByteArray bytes = ZVRCompression::readFile(metaDataFile, &errorString);
    if (bytes.isEmpty()) {
        qCWarning(FirmwarePluginLog) << "Cannot cache parameter metadata: failed to read" << metaDataFile << errorString;
        return;
    }
    bool parsed = false;
    QVersionNumber version = ParameterMetaData::versionFromJsonData(bytes, &parsed);
    if (!parsed) {
        qCDebug(FirmwarePluginLog) << "Skipping cache of non-JSON parameter metadata:" << metaDataFile;
        return;
    }
    if (version.isNull()) {
        version = QVersionNumber(1, 0);
    }

    // The name is made of numbers only, so nothing in the file chooses where it is written.
    QDir cacheDir(parameterMetaDataCacheDir());
    (void) cacheDir.mkpath(QStringLiteral("."));
    const QStringList sameMajor = cacheDir.entryList(
        {QStringLiteral("%1_%2.%3.*.json").arg(kCachedMetaDataPrefix).arg(_firmwareClass()).arg(version.majorVersion())},
        QDir::Files);
    for (const QString &name : sameMajor) {
        const QVersionNumber cached = ParameterMetaData::versionFromFileName(name);
        if (!cached.isNull() && cached > version) {
            return;
        }
    }

    const QString target = cacheDir.filePath(QStringLiteral("%1_%2.%3.%4.json")
                                                 .arg(kCachedMetaDataPrefix)
                                                 .arg(_firmwareClass())
                                                 .arg(version.majorVersion())
                                                 .arg(version.minorVersion()));
    if (!ZVRFileHelper::atomicWrite(target, bytes)) {
        qCWarning(FirmwarePluginLog) << "Failed to cache parameter metadata to" << target;
        return;
    }
    for (const QString &name : sameMajor) {
        if (cacheDir.filePath(name) != target && !cacheDir.remove(name)) {
            qCWarning(FirmwarePluginLog) << "Failed to remove old cache file:" << name;
        }
    }
}

#include "moc_FirmwarePlugin.cpp"
