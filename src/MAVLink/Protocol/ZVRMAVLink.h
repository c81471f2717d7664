#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <mavlink.h>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ZVRMAVLinkLog)

// Types shared by everything that groups vehicles by class or firmware.
class ZVRMAVLinkTypes
{
public:
    // A MAV_TYPE value standing for a whole class of vehicles.
    typedef int VehicleClass_t;
    static constexpr VehicleClass_t VehicleClassGeneric = 0;
    static constexpr VehicleClass_t VehicleClassFixedWing = 1;
    static constexpr VehicleClass_t VehicleClassMultiRotor = 2;
    static constexpr VehicleClass_t VehicleClassAirship = 7;
    static constexpr VehicleClass_t VehicleClassRoverBoat = 10;
    static constexpr VehicleClass_t VehicleClassSub = 12;
    static constexpr VehicleClass_t VehicleClassVTOL = 20;
    static constexpr VehicleClass_t VehicleClassSpacecraft = 45;

    // A MAV_AUTOPILOT value standing for a firmware family.
    typedef int FirmwareClass_t;
    static constexpr FirmwareClass_t FirmwareClassGeneric = 0;
    static constexpr FirmwareClass_t FirmwareClassArduPilot = 3;
    static constexpr FirmwareClass_t FirmwareClassPX4 = 12;
};

// Helper types and name tables around the MAVLink C library. Everything is
// static; an instance exists only as the QML singleton "MAVLink".
class ZVRMAVLink : public QObject, public ZVRMAVLinkTypes
{
    Q_OBJECT

public:
    enum CalibrationType {
        CalibrationNone = 0,
        CalibrationRadio,
        CalibrationGyro,
        CalibrationMag,
        CalibrationAccel,
        CalibrationLevel,
        CalibrationEsc,
        CalibrationCopyTrims,
        CalibrationAPMCompassMot,
        CalibrationAPMPressureAirspeed,
        CalibrationAPMPreFlight,
        CalibrationPX4Airspeed,
        CalibrationPX4Pressure,
        CalibrationAPMAccelSimple,
    };
    Q_ENUM(CalibrationType)

    explicit ZVRMAVLink(QObject *parent = nullptr);

    // Registers the singleton "MAVLink" in the QML module "ZVR"; call once before QML loads.
    static void registerQmlTypes();

    static QList<VehicleClass_t> allVehicleClasses();
    static VehicleClass_t vehicleTypeFromString(const QString &name);
    static uint8_t firmwareVersionTypeFromString(const QString &text);
    static QString mavResultToString(uint8_t result);
    static QString mavTypeToString(MAV_TYPE type);
    static QString mavSysStatusSensorToString(MAV_SYS_STATUS_SENSOR sensor);
    static QString compIdToString(uint8_t compId);
    static VehicleClass_t vehicleClassFromMavType(MAV_TYPE type);
    static QString vehicleClassDisplayName(VehicleClass_t vehicleClass);
    static QString vehicleClassKeyName(VehicleClass_t vehicleClass);
    static FirmwareClass_t firmwareClassFromAutopilot(MAV_AUTOPILOT autopilot);
    static QString firmwareClassName(FirmwareClass_t firmwareClass);
};

