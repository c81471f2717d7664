#include "VehicleIdentity.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <iterator>

QString VehicleIdentity::firmwareTypeString(MAV_AUTOPILOT firmwareType)
{
    switch (static_cast<int>(firmwareType)) {
    case MAV_AUTOPILOT_PX4:
        return QCoreApplication::translate("Firmware Class", "PX4 Pro");
    case MAV_AUTOPILOT_ARDUPILOTMEGA:
        return QCoreApplication::translate("Firmware Class", "ArduPilot");
    case MAV_AUTOPILOT_GENERIC:
        return QCoreApplication::translate("Firmware Class", "Generic");
    default:
        return QCoreApplication::translate("Firmware Class", "Unknown");
    }
}

// An official release has no word: a version line then ends in its separating blank.
QString VehicleIdentity::firmwareVersionTypeString(int firmwareVersionType)
{
    switch (firmwareVersionType) {
    case FIRMWARE_VERSION_TYPE_DEV:
        return QStringLiteral("dev");
    case FIRMWARE_VERSION_TYPE_ALPHA:
        return QStringLiteral("alpha");
    case FIRMWARE_VERSION_TYPE_BETA:
        return QStringLiteral("beta");
    case FIRMWARE_VERSION_TYPE_RC:
        return QStringLiteral("rc");
    default:
        return QString();
    }
}

QString VehicleIdentity::uidString(uint64_t uid)
{
    QStringList bytes;
    for (int i = 0; i < 8; ++i) {
        bytes.append(QStringLiteral("%1").arg((uid >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    }
    return bytes.join(QLatin1Char(':'));
}

int VehicleIdentity::motorCountFor(MAV_TYPE vehicleType, uint8_t submarineFrameConfig)
{
    switch (static_cast<int>(vehicleType)) {
    case MAV_TYPE_QUADROTOR:
    case MAV_TYPE_VTOL_TAILSITTER_QUADROTOR:
        return 4;
    case MAV_TYPE_HELICOPTER:
        return 1;
    case MAV_TYPE_HEXAROTOR:
        return 6;
    case MAV_TYPE_OCTOROTOR:
    case 45:
        return 8;
    case MAV_TYPE_TRICOPTER:
        return 3;
    case MAV_TYPE_VTOL_TAILSITTER_DUOROTOR:
        return 2;
    case MAV_TYPE_SUBMARINE: {
        static constexpr int kSubMotors[] = {6, 6, 8, 8, 3, 4, 5, 8};
        return submarineFrameConfig < std::size(kSubMotors) ? kSubMotors[submarineFrameConfig] : -1;
    }
    default:
        return -1;
    }
}

bool VehicleIdentity::isMultiRotorType(MAV_TYPE vehicleType)
{
    switch (vehicleType) {
    case MAV_TYPE_QUADROTOR:
    case MAV_TYPE_COAXIAL:
    case MAV_TYPE_HELICOPTER:
    case MAV_TYPE_HEXAROTOR:
    case MAV_TYPE_OCTOROTOR:
    case MAV_TYPE_TRICOPTER:
        return true;
    default:
        return false;
    }
}

QString VehicleIdentity::vehicleClassInternalNameFor(MAV_TYPE vehicleType)
{
    if (isMultiRotorType(vehicleType)) {
        return QStringLiteral("MultiRotor");
    }
    const int type = static_cast<int>(vehicleType);
    switch (type) {
    case MAV_TYPE_FIXED_WING:
        return QStringLiteral("FixedWing");
    case MAV_TYPE_AIRSHIP:
        return QStringLiteral("Airship");
    case MAV_TYPE_GROUND_ROVER:
    case MAV_TYPE_SURFACE_BOAT:
        return QStringLiteral("RoverBoat");
    case MAV_TYPE_SUBMARINE:
        return QStringLiteral("Sub");
    case 45:
        return QStringLiteral("Spacecraft");
    default:
        break;
    }
    if (type >= MAV_TYPE_VTOL_TAILSITTER_DUOROTOR && type <= 25) {
        return QStringLiteral("VTOL");
    }
    return QStringLiteral("Generic");
}
