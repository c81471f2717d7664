#include "ArduCopterFirmwarePlugin.h"

#include "Fact.h"
#include "ParameterManager.h"
#include "Vehicle.h"

FirmwarePlugin::FirmwareParameterMajorVersionRemap ArduCopterFirmwarePlugin::_remapParamName;
int ArduCopterFirmwarePlugin::s_staticTableBuilds = 0;

ArduCopterFirmwarePlugin::ArduCopterFirmwarePlugin(QObject *parent)
    : APMFirmwarePlugin(parent)
    , _stabilizeName(tr("Stabilize"))
    , _landName(tr("Land"))
    , _loiterName(tr("Loiter"))
    , _brakeName(tr("Brake"))
    , _followName(tr("Follow"))
{
    static FlightModeList modes = _flightModeTable(staticMetaObject, {
        {0, QT_TR_NOOP("Stabilize")},  {1, QT_TR_NOOP("Acro")},           {2, QT_TR_NOOP("Altitude Hold")},
        {3, QT_TR_NOOP("Auto")},       {4, QT_TR_NOOP("Guided")},         {5, QT_TR_NOOP("Loiter")},
        {6, QT_TR_NOOP("RTL")},        {7, QT_TR_NOOP("Circle")},         {9, QT_TR_NOOP("Land")},
        {11, QT_TR_NOOP("Drift")},     {13, QT_TR_NOOP("Sport")},         {14, QT_TR_NOOP("Flip")},
        {15, QT_TR_NOOP("Autotune")},  {16, QT_TR_NOOP("Position Hold")}, {17, QT_TR_NOOP("Brake")},
        {18, QT_TR_NOOP("Throw")},     {19, QT_TR_NOOP("Avoid ADSB")},    {20, QT_TR_NOOP("Guided No GPS")},
        {21, QT_TR_NOOP("Smart RTL")}, {22, QT_TR_NOOP("Flow Hold")},     {23, QT_TR_NOOP("Follow")},
        {24, QT_TR_NOOP("ZigZag")},    {25, QT_TR_NOOP("SystemID")},      {26, QT_TR_NOOP("AutoRotate")},
        {27, QT_TR_NOOP("AutoRTL")},   {28, QT_TR_NOOP("Turtle")},
    });
    updateAvailableFlightModes(modes);

    static const bool remapBuilt = [] {
        s_staticTableBuilds++;
        FirmwareParameterNameRemap &remap = _remapParamName[4][7];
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
            {"WP_SPD_UP", "WPNAV_SPEED_UP"},       {"RTL_ALT_M", "RTL_ALT"},
            {"RTL_SPEED_MS", "RTL_SPEED"},         {"RTL_ALT_FINAL_M", "RTL_ALT_FINAL"},
            {"RTL_CLIMB_MIN_M", "RTL_CLIMB_MIN"},  {"LAND_SPD_MS", "LAND_SPEED"},
            {"LAND_SPD_HIGH_MS", "LAND_SPEED_HIGH"}, {"LAND_ALT_LOW_M", "LAND_ALT_LOW"},
            {"LOIT_SPEED_MS", "LOIT_SPEED"},       {"LOIT_ACC_MAX_M", "LOIT_ACC_MAX"},
            {"LOIT_BRK_ACC_M", "LOIT_BRK_ACCEL"},  {"LOIT_BRK_JRK_M", "LOIT_BRK_JERK"},
            {"PILOT_ACC_Z", "PILOT_ACCEL_Z"},      {"PILOT_SPD_UP", "PILOT_SPEED_UP"},
            {"PILOT_SPD_DN", "PILOT_SPEED_DN"},    {"PILOT_TKO_ALT_M", "PILOT_TKOFF_ALT"},
            {"ATC_ANGLE_MAX", "ANGLE_MAX"},        {"ATC_ACC_R_MAX", "ATC_ACCEL_R_MAX"},
            {"ATC_ACC_P_MAX", "ATC_ACCEL_P_MAX"},  {"ATC_ACC_Y_MAX", "ATC_ACCEL_Y_MAX"},
            {"ATC_RATE_WPY_MAX", "ATC_SLEW_YAW"},  {"CIRCLE_RADIUS_M", "CIRCLE_RADIUS"},
            {"PHLD_BRK_ANGLE", "PHLD_BRAKE_ANGLE"}, {"PHLD_BRK_RATE", "PHLD_BRAKE_RATE"},
            {"EK3_FLOW_MAX", "EK3_MAX_FLOW"},
        };
        for (const auto &pair : pairs) {
            remap.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        }
        return true;
    }();
    Q_UNUSED(remapBuilt);
}

QString ArduCopterFirmwarePlugin::pauseFlightMode() const { return _customModeNames.value(17, _brakeName); }
QString ArduCopterFirmwarePlugin::landFlightMode() const { return _customModeNames.value(9, _landName); }
QString ArduCopterFirmwarePlugin::stabilizedFlightMode() const { return _customModeNames.value(0, _stabilizeName); }
QString ArduCopterFirmwarePlugin::takeControlFlightMode() const { return _customModeNames.value(5, _loiterName); }
QString ArduCopterFirmwarePlugin::followFlightMode() const { return _customModeNames.value(23, _followName); }

void ArduCopterFirmwarePlugin::guidedModeLand(Vehicle *vehicle)
{
    (void) _setFlightModeAndValidate(vehicle, landFlightMode());
}

int ArduCopterFirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    return majorVersionNumber == 4 ? 7 : -1;
}

bool ArduCopterFirmwarePlugin::multiRotorXConfig(Vehicle *vehicle)
{
    // Asked first, so a vehicle without FRAME is not reported as missing a parameter.
    ParameterManager *parameters = vehicle->parameterManager();
    const QString name = QStringLiteral("FRAME");
    return parameters->parameterExists(-1, name) && parameters->getParameter(-1, name)->rawValue().toInt() != 0;
}

QString ArduCopterFirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/APM/Copter.OfflineEditing.params");
}

QString ArduCopterFirmwarePlugin::autoDisarmParameter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral("DISARM_DELAY");
}

void ArduCopterFirmwarePlugin::updateAvailableFlightModes(FlightModeList &flightModeList)
{
    _updateFlightModeKinds(flightModeList, false);
}

uint32_t ArduCopterFirmwarePlugin::_convertToCustomFlightModeEnum(uint32_t val) const
{
    switch (val) {
    case 3:
    case 4:
    case 6:
    case 21:
        return val;
    default:
        return 0xFFFFFFFF;
    }
}

#include "moc_ArduCopterFirmwarePlugin.cpp"
