#include "ZVRMAVLink.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMetaType>
#include <QtQml/QQmlEngine>

ZVR_LOGGING_CATEGORY(ZVRMAVLinkLog, "MAVLink.ZVRMAVLink")

namespace {

// Parser and sender state of each MAVLink channel, handed to the C library.
mavlink_status_t s_channelStatus[MAVLINK_COMM_NUM_BUFFERS] = {};

const QHash<uint8_t, QString> &componentNames()
{
    static const QHash<uint8_t, QString> names = [] {
        QHash<uint8_t, QString> table;
        table.insert(1, QStringLiteral("Autopilot"));
        for (int id = 100; id <= 105; ++id) {
            table.insert(static_cast<uint8_t>(id), QStringLiteral("Camera%1").arg(id - 99));
        }
        for (int id = 140; id <= 153; ++id) {
            table.insert(static_cast<uint8_t>(id), QStringLiteral("Servo%1").arg(id - 139));
        }
        table.insert(154, QStringLiteral("Gimbal1"));
        table.insert(156, QStringLiteral("ADSB"));
        table.insert(157, QStringLiteral("OSD"));
        table.insert(160, QStringLiteral("FLARM"));
        for (int id = 171; id <= 175; ++id) {
            table.insert(static_cast<uint8_t>(id), QStringLiteral("Gimbal%1").arg(id - 169));
        }
        table.insert(191, QStringLiteral("Onboard Computer"));
        for (int id = 200; id <= 202; ++id) {
            table.insert(static_cast<uint8_t>(id), QStringLiteral("IMU%1").arg(id - 199));
        }
        table.insert(220, QStringLiteral("GPS1"));
        table.insert(221, QStringLiteral("GPS2"));
        return table;
    }();
    return names;
}

// Built during static initialisation, like the category registration above.
[[maybe_unused]] const auto &s_componentNamesAtStartup = componentNames();

struct MavTypeInfo {
    const char *description;
    ZVRMAVLinkTypes::VehicleClass_t vehicleClass;
};

// Indexed by MAV_TYPE 0 to 27.
const MavTypeInfo s_mavTypes[] = {
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Generic micro air vehicle"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Fixed wing aircraft"), ZVRMAVLinkTypes::VehicleClassFixedWing},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Quadrotor"), ZVRMAVLinkTypes::VehicleClassMultiRotor},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Coaxial helicopter"), ZVRMAVLinkTypes::VehicleClassMultiRotor},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Normal helicopter with tail rotor."), ZVRMAVLinkTypes::VehicleClassMultiRotor},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Ground installation"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Operator control unit / ground control station"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Airship, controlled"), ZVRMAVLinkTypes::VehicleClassAirship},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Free balloon, uncontrolled"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Rocket"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Ground rover"), ZVRMAVLinkTypes::VehicleClassRoverBoat},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Surface vessel, boat, ship"), ZVRMAVLinkTypes::VehicleClassRoverBoat},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Submarine"), ZVRMAVLinkTypes::VehicleClassSub},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Hexarotor"), ZVRMAVLinkTypes::VehicleClassMultiRotor},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Octorotor"), ZVRMAVLinkTypes::VehicleClassMultiRotor},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "trirotor"), ZVRMAVLinkTypes::VehicleClassMultiRotor},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Flapping wing"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Kite"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Onboard companion controller"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Two-rotor VTOL using control surfaces in vertical operation in addition. Tailsitter"), ZVRMAVLinkTypes::VehicleClassVTOL},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Quad-rotor VTOL using a V-shaped quad config in vertical operation. Tailsitter"), ZVRMAVLinkTypes::VehicleClassVTOL},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Tiltrotor VTOL"), ZVRMAVLinkTypes::VehicleClassVTOL},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "VTOL Fixedrotor"), ZVRMAVLinkTypes::VehicleClassVTOL},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "VTOL Tailsitter"), ZVRMAVLinkTypes::VehicleClassVTOL},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "VTOL Tiltwing"), ZVRMAVLinkTypes::VehicleClassVTOL},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "VTOL reserved 5"), ZVRMAVLinkTypes::VehicleClassVTOL},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Onboard gimbal"), ZVRMAVLinkTypes::VehicleClassGeneric},
    {QT_TRANSLATE_NOOP("MAV_TYPE", "Onboard ADSB peripheral"), ZVRMAVLinkTypes::VehicleClassGeneric},
};
constexpr int s_mavTypeCount = sizeof(s_mavTypes) / sizeof(s_mavTypes[0]);
constexpr int s_mavTypeSpacecraft = 45;

// Indexed by bit number 0 to 30.
const char *const s_sensorNames[] = {
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Gyro"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Accelerometer"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Magnetometer"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Absolute pressure"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Differential pressure"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "GPS"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Optical flow"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Computer vision position"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Laser based position"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "External ground truth"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Angular rate control"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Attitude stabilization"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Yaw position"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Z/altitude control"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "X/Y position control"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Motor outputs / control"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "RC receiver"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Gyro 2"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Accelerometer 2"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Magnetometer 2"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "GeoFence"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "AHRS"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Terrain"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Motors reversed"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Logging"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Battery"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Proximity"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Satellite Communication"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Pre-Arm Check"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Avoidance/collision prevention"),
    QT_TRANSLATE_NOOP("MAVLink SYS_STATUS_SENSOR value", "Propulsion"),
};
constexpr int s_sensorNameCount = sizeof(s_sensorNames) / sizeof(s_sensorNames[0]);

} // namespace

// Replaces the C library's weak default, so every part of the program shares these records.
mavlink_status_t *mavlink_get_channel_status(uint8_t chan)
{
    if (chan < MAVLINK_COMM_NUM_BUFFERS) {
        return &s_channelStatus[chan];
    }
    qCWarning(ZVRMAVLinkLog).noquote() << "mavlink_status_t *mavlink_get_channel_status(uint8_t)"
                                       << "Invalid Channel Number:" << chan;
    return nullptr;
}

ZVRMAVLink::ZVRMAVLink(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<mavlink_message_t>("mavlink_message_t");
    qRegisterMetaType<GRIPPER_ACTIONS>("GRIPPER_ACTIONS");
}

void ZVRMAVLink::registerQmlTypes()
{
    qmlRegisterSingletonType<ZVRMAVLink>("ZVR", 1, 0, "MAVLink", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new ZVRMAVLink();
    });
}

QList<ZVRMAVLink::VehicleClass_t> ZVRMAVLink::allVehicleClasses()
{
    // Thread-safe one-time construction; callers share the implicitly shared copy.
    static const QList<VehicleClass_t> classes = {
        VehicleClassFixedWing, VehicleClassRoverBoat, VehicleClassSub,
        VehicleClassMultiRotor, VehicleClassVTOL, VehicleClassGeneric,
    };
    return classes;
}

ZVRMAVLink::VehicleClass_t ZVRMAVLink::vehicleTypeFromString(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed == QLatin1String("Fixed Wing")) {
        return VehicleClassFixedWing;
    }
    if (trimmed == QLatin1String("Rover-Boat") || trimmed == QLatin1String("Rover")) {
        return VehicleClassRoverBoat;
    }
    if (trimmed == QLatin1String("Sub")) {
        return VehicleClassSub;
    }
    if (trimmed == QLatin1String("Multi-Rotor")) {
        return VehicleClassMultiRotor;
    }
    return VehicleClassGeneric;
}

uint8_t ZVRMAVLink::firmwareVersionTypeFromString(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed == QLatin1String("dev")) {
        return FIRMWARE_VERSION_TYPE_DEV;
    }
    if (trimmed == QLatin1String("alpha")) {
        return FIRMWARE_VERSION_TYPE_ALPHA;
    }
    if (trimmed == QLatin1String("beta")) {
        return FIRMWARE_VERSION_TYPE_BETA;
    }
    if (trimmed == QLatin1String("rc")) {
        return FIRMWARE_VERSION_TYPE_RC;
    }
    return FIRMWARE_VERSION_TYPE_OFFICIAL;
}

QString ZVRMAVLink::mavResultToString(uint8_t result)
{
    switch (result) {
    case 0: return QStringLiteral("MAV_RESULT_ACCEPTED");
    case 1: return QStringLiteral("MAV_RESULT_TEMPORARILY_REJECTED");
    case 2: return QStringLiteral("MAV_RESULT_DENIED");
    case 3: return QStringLiteral("MAV_RESULT_UNSUPPORTED");
    case 4: return QStringLiteral("MAV_RESULT_FAILED");
    case 5: return QStringLiteral("MAV_RESULT_IN_PROGRESS");
    default: return QStringLiteral("MAV_RESULT unknown %1").arg(result);
    }
}

QString ZVRMAVLink::mavTypeToString(MAV_TYPE type)
{
    const int value = static_cast<int>(type);
    if (value >= 0 && value < s_mavTypeCount) {
        return QCoreApplication::translate("MAV_TYPE", s_mavTypes[value].description);
    }
    if (value == s_mavTypeSpacecraft) {
        return QCoreApplication::translate("MAV_TYPE", "Spacecraft, orbiter");
    }
    return QStringLiteral("MAV_TYPE_UNKNOWN");
}

QString ZVRMAVLink::mavSysStatusSensorToString(MAV_SYS_STATUS_SENSOR sensor)
{
    const quint32 value = static_cast<quint32>(sensor);
    // Exactly one of the named bits.
    if (value != 0 && (value & (value - 1)) == 0) {
        for (int bit = 0; bit < s_sensorNameCount; ++bit) {
            if (value == (1u << bit)) {
                return QCoreApplication::translate("MAVLink SYS_STATUS_SENSOR value", s_sensorNames[bit]);
            }
        }
    }
    qWarning() << "ZVRMAVLink::mavSysStatusSensorToString: Unknown sensor" << value;
    return QCoreApplication::translate("MAVLink unknown SYS_STATUS_SENSOR value", "Unknown sensor");
}

QString ZVRMAVLink::compIdToString(uint8_t compId)
{
    const QString name = componentNames().value(compId, QStringLiteral("Unknown"));
    return QStringLiteral("%1 (%2)").arg(name).arg(compId);
}

ZVRMAVLink::VehicleClass_t ZVRMAVLink::vehicleClassFromMavType(MAV_TYPE type)
{
    const int value = static_cast<int>(type);
    if (value >= 0 && value < s_mavTypeCount) {
        return s_mavTypes[value].vehicleClass;
    }
    if (value == s_mavTypeSpacecraft) {
        return VehicleClassSpacecraft;
    }
    return VehicleClassGeneric;
}

QString ZVRMAVLink::vehicleClassDisplayName(VehicleClass_t vehicleClass)
{
    switch (vehicleClass) {
    case VehicleClassFixedWing: return QStringLiteral("Fixed Wing");
    case VehicleClassMultiRotor: return QStringLiteral("Multi-Rotor");
    case VehicleClassAirship: return QStringLiteral("Airship");
    case VehicleClassRoverBoat: return QStringLiteral("Rover-Boat");
    case VehicleClassSub: return QStringLiteral("Sub");
    case VehicleClassVTOL: return QStringLiteral("VTOL");
    case VehicleClassSpacecraft: return QStringLiteral("Spacecraft");
    default: return QStringLiteral("Generic");
    }
}

QString ZVRMAVLink::vehicleClassKeyName(VehicleClass_t vehicleClass)
{
    switch (vehicleClass) {
    case VehicleClassFixedWing: return QStringLiteral("FixedWing");
    case VehicleClassMultiRotor: return QStringLiteral("MultiRotor");
    case VehicleClassAirship: return QStringLiteral("Airship");
    case VehicleClassRoverBoat: return QStringLiteral("RoverBoat");
    case VehicleClassSub: return QStringLiteral("Sub");
    case VehicleClassVTOL: return QStringLiteral("VTOL");
    case VehicleClassSpacecraft: return QStringLiteral("Spacecraft");
    default: return QStringLiteral("Generic");
    }
}

ZVRMAVLink::FirmwareClass_t ZVRMAVLink::firmwareClassFromAutopilot(MAV_AUTOPILOT autopilot)
{
    switch (static_cast<int>(autopilot)) {
    case FirmwareClassPX4: return FirmwareClassPX4;
    case FirmwareClassArduPilot: return FirmwareClassArduPilot;
    default: return FirmwareClassGeneric;
    }
}

QString ZVRMAVLink::firmwareClassName(FirmwareClass_t firmwareClass)
{
    switch (firmwareClass) {
    case FirmwareClassPX4: return QStringLiteral("PX4 Pro");
    case FirmwareClassArduPilot: return QStringLiteral("ArduPilot");
    case FirmwareClassGeneric: return QStringLiteral("Generic");
    default: return QStringLiteral("Unknown");
    }
}

#include "moc_ZVRMAVLink.cpp"
