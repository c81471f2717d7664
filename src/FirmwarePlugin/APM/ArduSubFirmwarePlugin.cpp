#include "ArduSubFirmwarePlugin.h"

#include "APMSubmarineFactGroup.h"
#include "Fact.h"
#include "FactMetaData.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <algorithm>
#include <cstring>

ZVR_LOGGING_CATEGORY(ArduSubFirmwarePluginLog, "FirmwarePlugin.ArduSubFirmwarePlugin")

FirmwarePlugin::FirmwareParameterMajorVersionRemap ArduSubFirmwarePlugin::_remapParamName;

const QList<APMFirmwarePlugin::FlightModeRow> &ArduSubFirmwarePlugin::flightModeRows()
{
    static const QList<FlightModeRow> rows{
        {19, QT_TR_NOOP("Manual")},           {0, QT_TR_NOOP("Stabilize")}, {1, QT_TR_NOOP("Acro")},
        {2, QT_TR_NOOP("Depth Hold")},        {3, QT_TR_NOOP("Auto")},      {4, QT_TR_NOOP("Guided")},
        {7, QT_TR_NOOP("Circle")},            {9, QT_TR_NOOP("Surface")},   {16, QT_TR_NOOP("Position Hold")},
        {20, QT_TR_NOOP("Motor Detection"), false}, {21, QT_TR_NOOP("Surftrak")},
    };
    return rows;
}

ArduSubFirmwarePlugin::ArduSubFirmwarePlugin(QObject *parent)
    : APMFirmwarePlugin(parent)
    , _stabilizeName(tr("Stabilize"))
    , _motorDetectionName(tr("Motor Detection"))
    , _subFactGroup(new APMSubmarineFactGroup(this))
{
    static FlightModeList modes = _flightModeTable(staticMetaObject, flightModeRows());
    updateAvailableFlightModes(modes);

    static const bool remapBuilt = [] {
        FirmwareParameterNameRemap &minor7 = _remapParamName[4][7];
        const char *const pairs[][2] = {
            {"PSC_NE_VEL_P", "PSC_VELXY_P"},       {"PSC_NE_VEL_I", "PSC_VELXY_I"},
            {"PSC_NE_VEL_D", "PSC_VELXY_D"},       {"PSC_NE_VEL_IMAX", "PSC_VELXY_IMAX"},
            {"PSC_NE_VEL_FLTE", "PSC_VELXY_FLTE"}, {"PSC_NE_VEL_FLTD", "PSC_VELXY_FLTD"},
            {"PSC_NE_VEL_FF", "PSC_VELXY_FF"},     {"PSC_D_VEL_P", "PSC_VELZ_P"},
            {"PSC_D_VEL_I", "PSC_VELZ_I"},         {"PSC_D_VEL_D", "PSC_VELZ_D"},
            {"PSC_D_VEL_IMAX", "PSC_VELZ_IMAX"},   {"PSC_D_VEL_FLTE", "PSC_VELZ_FLTE"},
            {"PSC_D_VEL_FF", "PSC_VELZ_FF"},       {"PSC_D_ACC_P", "PSC_ACCZ_P"},
            {"PSC_D_ACC_I", "PSC_ACCZ_I"},         {"PSC_D_ACC_D", "PSC_ACCZ_D"},
            {"PSC_D_ACC_IMAX", "PSC_ACCZ_IMAX"},   {"PSC_D_ACC_FLTD", "PSC_ACCZ_FLTD"},
            {"PSC_D_ACC_FLTE", "PSC_ACCZ_FLTE"},   {"PSC_D_ACC_FLTT", "PSC_ACCZ_FLTT"},
            {"PSC_D_ACC_FF", "PSC_ACCZ_FF"},       {"PSC_D_ACC_SMAX", "PSC_ACCZ_SMAX"},
            {"PSC_NE_POS_P", "PSC_POSXY_P"},       {"PSC_D_POS_P", "PSC_POSZ_P"},
            {"WP_ACC", "WPNAV_ACCEL"},             {"WP_ACC_CNR", "WPNAV_ACCEL_C"},
            {"WP_ACC_Z", "WPNAV_ACCEL_Z"},         {"WP_RADIUS_M", "WPNAV_RADIUS"},
            {"WP_SPD", "WPNAV_SPEED"},             {"WP_SPD_DN", "WPNAV_SPEED_DN"},
            {"WP_SPD_UP", "WPNAV_SPEED_UP"},       {"ATC_ACC_R_MAX", "ATC_ACCEL_R_MAX"},
            {"ATC_ACC_P_MAX", "ATC_ACCEL_P_MAX"},  {"ATC_ACC_Y_MAX", "ATC_ACCEL_Y_MAX"},
            {"ATC_RATE_WPY_MAX", "ATC_SLEW_YAW"},  {"CIRCLE_RADIUS_M", "CIRCLE_RADIUS"},
            {"EK3_FLOW_MAX", "EK3_MAX_FLOW"},      {"ARMING_SKIPCHK", "ARMING_CHECK"},
        };
        for (const auto &pair : pairs) {
            minor7.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        }
        return true;
    }();
    Q_UNUSED(remapBuilt);

    _factGroups.insert(QStringLiteral("apmSubInfo"), _subFactGroup);

    _factShortDescriptionMap = {
        {QStringLiteral("altitudeRelative"), QStringLiteral("Depth")},
        {QStringLiteral("flightTime"), QStringLiteral("Dive Time")},
        {QStringLiteral("altitudeAMSL"), QString()},
        {QStringLiteral("hobbs"), QString()},
        {QStringLiteral("airSpeed"), QString()},
    };
}

FirmwarePluginInstanceData *ArduSubFirmwarePlugin::createInstanceData(QObject *parent) const
{
    return FirmwarePlugin::createInstanceData(parent);
}

bool ArduSubFirmwarePlugin::isCapable(const Vehicle *vehicle, FirmwareCapabilities capabilities)
{
    Q_UNUSED(vehicle);
    return static_cast<int>(capabilities) < OrbitModeCapability;
}

QString ArduSubFirmwarePlugin::motorDetectionFlightMode() const
{
    return _customModeNames.value(20, _motorDetectionName);
}

QString ArduSubFirmwarePlugin::stabilizedFlightMode() const
{
    return _customModeNames.value(0, _stabilizeName);
}

bool ArduSubFirmwarePlugin::supportsNegativeThrust(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return true;
}

int ArduSubFirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    return majorVersionNumber == 4 ? 7 : -1;
}

QString ArduSubFirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/APM/Sub.OfflineEditing.params");
}

QString ArduSubFirmwarePlugin::vehicleImageOpaque(const Vehicle *vehicle) const
{
    Q_UNUSED(vehicle);
    return QStringLiteral("/qmlimages/subVehicleArrowOpaque.png");
}

QString ArduSubFirmwarePlugin::vehicleImageOutline(const Vehicle *vehicle) const
{
    return vehicleImageOpaque(vehicle);
}

void ArduSubFirmwarePlugin::adjustMetaData(MAV_TYPE vehicleType, FactMetaData *metaData)
{
    Q_UNUSED(vehicleType);
    if (!metaData) {
        return;
    }
    const auto description = _factShortDescriptionMap.constFind(metaData->name());
    if (description != _factShortDescriptionMap.constEnd()) {
        metaData->setShortDescription(description.value());
    }
}

void ArduSubFirmwarePlugin::updateAvailableFlightModes(FlightModeList &flightModeList)
{
    _updateFlightModeKinds(flightModeList, false);
}

uint32_t ArduSubFirmwarePlugin::_convertToCustomFlightModeEnum(uint32_t val) const
{
    return val == 3 || val == 4 ? val : 0xFFFFFFFF;
}

void ArduSubFirmwarePlugin::initializeStreamRates(Vehicle *vehicle)
{
    // Fixed rates whatever the stream settings say, asked for once.
    const QList<QPair<MAV_DATA_STREAM, uint16_t>> streams = {
        {MAV_DATA_STREAM_RAW_SENSORS, 2}, {MAV_DATA_STREAM_EXTENDED_STATUS, 2}, {MAV_DATA_STREAM_RC_CHANNELS, 2},
        {MAV_DATA_STREAM_POSITION, 3},    {MAV_DATA_STREAM_EXTRA1, 20},         {MAV_DATA_STREAM_EXTRA2, 10},
        {MAV_DATA_STREAM_EXTRA3, 3},
    };
    for (const auto &stream : streams) {
        vehicle->requestDataStream(stream.first, stream.second, true);
    }
}

bool ArduSubFirmwarePlugin::adjustIncomingMavlinkMessage(Vehicle *vehicle, mavlink_message_t *message)
{
    switch (message->msgid) {
    case MAVLINK_MSG_ID_RANGEFINDER:
        _handleRangefinder(message);
        break;
    case MAVLINK_MSG_ID_NAMED_VALUE_FLOAT:
        _handleNamedValueFloat(message);
        break;
    default:
        break;
    }
    return APMFirmwarePlugin::adjustIncomingMavlinkMessage(vehicle, message);
}

void ArduSubFirmwarePlugin::_handleRangefinder(const mavlink_message_t *message)
{
    // A truncated frame reads its missing bytes as zero.
    char payload[8] = {};
    std::memcpy(payload, _MAV_PAYLOAD(message), std::min<size_t>(message->len, sizeof(payload)));
    float distance;
    std::memcpy(&distance, payload, sizeof(distance));
    _subFactGroup->rangefinderDistance()->setRawValue(distance);
}

void ArduSubFirmwarePlugin::_handleNamedValueFloat(const mavlink_message_t *message)
{
    // Two zero bytes past the 18 of the payload end a 10-character name.
    char payload[20] = {};
    std::memcpy(payload, _MAV_PAYLOAD(message), std::min<size_t>(message->len, 18));
    float value;
    std::memcpy(&value, payload + 4, sizeof(value));
    const QString name = QString::fromUtf8(payload + 8);

    struct Entry
    {
        const char *name;
        const char *fact;
        bool percent;
    };
    static const Entry entries[] = {
        {"CamTilt", "cameraTilt", true},   {"TetherTrn", "tetherTurns", false}, {"Lights1", "lights1", true},
        {"Lights2", "lights2", true},      {"PilotGain", "pilotGain", true},    {"InputHold", "inputHold", false},
        {"RollPitch", "rollPitchToggle", false}, {"RFTarget", "rangefinderTarget", false},
    };
    for (const Entry &entry : entries) {
        if (name == QLatin1String(entry.name)) {
            const float raw = entry.percent ? value * 100.0f : value;
            _subFactGroup->getFact(QString::fromLatin1(entry.fact))->setRawValue(raw);
            return;
        }
    }
}

#include "moc_ArduSubFirmwarePlugin.cpp"
