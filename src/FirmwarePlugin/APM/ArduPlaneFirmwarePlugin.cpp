#include "ArduPlaneFirmwarePlugin.h"

FirmwarePlugin::FirmwareParameterMajorVersionRemap ArduPlaneFirmwarePlugin::_remapParamName;

ArduPlaneFirmwarePlugin::ArduPlaneFirmwarePlugin(QObject *parent)
    : APMFirmwarePlugin(parent)
    , _stabilizeName(tr("Stabilize"))
    , _loiterName(tr("Loiter"))
    , _takeoffName(tr("Takeoff"))
{
    static FlightModeList modes = _flightModeTable(staticMetaObject, {
        {0, QT_TR_NOOP("Manual")},
        {1, QT_TR_NOOP("Circle")},
        {2, QT_TR_NOOP("Stabilize")},
        {3, QT_TR_NOOP("Training")},
        {4, QT_TR_NOOP("Acro")},
        {5, QT_TR_NOOP("FBW A")},
        {6, QT_TR_NOOP("FBW B")},
        {7, QT_TR_NOOP("Cruise")},
        {8, QT_TR_NOOP("Autotune")},
        {10, QT_TR_NOOP("Auto")},
        {11, QT_TR_NOOP("RTL")},
        {12, QT_TR_NOOP("Loiter")},
        {13, QT_TR_NOOP("Takeoff")},
        {14, QT_TR_NOOP("Avoid ADSB")},
        {15, QT_TR_NOOP("Guided")},
        {16, QT_TR_NOOP("Initializing"), false},
        {17, QT_TR_NOOP("QuadPlane Stabilize")},
        {18, QT_TR_NOOP("QuadPlane Hover")},
        {19, QT_TR_NOOP("QuadPlane Loiter")},
        {20, QT_TR_NOOP("QuadPlane Land")},
        {21, QT_TR_NOOP("QuadPlane RTL")},
        {22, QT_TR_NOOP("QuadPlane AutoTune")},
        {23, QT_TR_NOOP("QuadPlane Acro")},
        {24, QT_TR_NOOP("Thermal")},
        {25, QT_TR_NOOP("Loiter to QLand")},
        {26, QT_TR_NOOP("Autoland")},
    });
    updateAvailableFlightModes(modes);

    static const bool remapBuilt = [] {
        FirmwareParameterNameRemap &minor5 = _remapParamName[4][5];
        minor5.insert(QStringLiteral("AIRSPEED_MIN"), QStringLiteral("ARSPD_FBW_MIN"));
        minor5.insert(QStringLiteral("AIRSPEED_MAX"), QStringLiteral("ARSPD_FBW_MAX"));
        minor5.insert(QStringLiteral("RTL_ALTITUDE"), QStringLiteral("ALT_HOLD_RTL"));

        FirmwareParameterNameRemap &minor7 = _remapParamName[4][7];
        const char *const pairs[][2] = {
            {"Q_A_ANGLE_MAX", "Q_ANGLE_MAX"},         {"Q_A_ACC_R_MAX", "Q_A_ACCEL_R_MAX"},
            {"Q_A_ACC_P_MAX", "Q_A_ACCEL_P_MAX"},     {"Q_A_ACC_Y_MAX", "Q_A_ACCEL_Y_MAX"},
            {"Q_A_RATE_WPY_MAX", "Q_A_SLEW_YAW"},     {"Q_LOIT_SPEED_MS", "Q_LOIT_SPEED"},
            {"Q_LOIT_ACC_MAX_M", "Q_LOIT_ACC_MAX"},   {"Q_LOIT_BRK_ACC_M", "Q_LOIT_BRK_ACCEL"},
            {"Q_LOIT_BRK_JRK_M", "Q_LOIT_BRK_JERK"},  {"Q_PILOT_SPD_UP", "Q_PILOT_SPEED_UP"},
            {"Q_PILOT_SPD_DN", "Q_PILOT_SPEED_DN"},   {"Q_PILOT_TKO_ALT_M", "Q_PILOT_TKOFF_ALT"},
            {"Q_P_NE_VEL_P", "Q_P_VELXY_P"},          {"Q_P_NE_VEL_I", "Q_P_VELXY_I"},
            {"Q_P_NE_VEL_D", "Q_P_VELXY_D"},          {"Q_P_NE_VEL_IMAX", "Q_P_VELXY_IMAX"},
            {"Q_P_NE_VEL_FLTE", "Q_P_VELXY_FLTE"},    {"Q_P_NE_VEL_FLTD", "Q_P_VELXY_FLTD"},
            {"Q_P_NE_VEL_FF", "Q_P_VELXY_FF"},        {"Q_P_D_VEL_P", "Q_P_VELZ_P"},
            {"Q_P_D_VEL_I", "Q_P_VELZ_I"},            {"Q_P_D_VEL_D", "Q_P_VELZ_D"},
            {"Q_P_D_VEL_IMAX", "Q_P_VELZ_IMAX"},      {"Q_P_D_VEL_FLTE", "Q_P_VELZ_FLTE"},
            {"Q_P_D_VEL_FF", "Q_P_VELZ_FF"},          {"Q_P_D_ACC_P", "Q_P_ACCZ_P"},
            {"Q_P_D_ACC_I", "Q_P_ACCZ_I"},            {"Q_P_D_ACC_D", "Q_P_ACCZ_D"},
            {"Q_P_D_ACC_IMAX", "Q_P_ACCZ_IMAX"},      {"Q_P_D_ACC_FLTD", "Q_P_ACCZ_FLTD"},
            {"Q_P_D_ACC_FLTE", "Q_P_ACCZ_FLTE"},      {"Q_P_D_ACC_FLTT", "Q_P_ACCZ_FLTT"},
            {"Q_P_D_ACC_FF", "Q_P_ACCZ_FF"},          {"Q_P_D_ACC_SMAX", "Q_P_ACCZ_SMAX"},
            {"Q_WP_ACC", "Q_WP_ACCEL"},               {"Q_WP_ACC_CNR", "Q_WP_ACCEL_C"},
            {"Q_WP_ACC_Z", "Q_WP_ACCEL_Z"},           {"Q_WP_RADIUS_M", "Q_WP_RADIUS"},
            {"Q_WP_SPD", "Q_WP_SPEED"},               {"Q_WP_SPD_DN", "Q_WP_SPEED_DN"},
            {"Q_WP_SPD_UP", "Q_WP_SPEED_UP"},         {"EK3_FLOW_MAX", "EK3_MAX_FLOW"},
            {"ARMING_SKIPCHK", "ARMING_CHECK"},
        };
        for (const auto &pair : pairs) {
            minor7.insert(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]));
        }
        return true;
    }();
    Q_UNUSED(remapBuilt);
}

QString ArduPlaneFirmwarePlugin::pauseFlightMode() const { return _customModeNames.value(12, _loiterName); }
QString ArduPlaneFirmwarePlugin::takeOffFlightMode() const { return _customModeNames.value(13, _takeoffName); }
QString ArduPlaneFirmwarePlugin::stabilizedFlightMode() const { return _customModeNames.value(2, _stabilizeName); }

int ArduPlaneFirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    return majorVersionNumber == 4 ? 7 : -1;
}

QString ArduPlaneFirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/APM/Plane.OfflineEditing.params");
}

QString ArduPlaneFirmwarePlugin::autoDisarmParameter(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral("LAND_DISARMDELAY");
}

void ArduPlaneFirmwarePlugin::updateAvailableFlightModes(FlightModeList &flightModeList)
{
    // Every Plane mode counts for both kinds; the menu's hidden-modes setting narrows them.
    _updateFlightModeKinds(flightModeList, true);
}

uint32_t ArduPlaneFirmwarePlugin::_convertToCustomFlightModeEnum(uint32_t val) const
{
    switch (val) {
    case 3:
        return 10;
    case 4:
        return 15;
    case 6:
    case 21: // a Plane returns home the one way
        return 11;
    default:
        return 0xFFFFFFFF;
    }
}

#include "moc_ArduPlaneFirmwarePlugin.cpp"
