#pragma once

#include "ZVRMAVLink.h"

#include <QtCore/QtNumeric>

#include <functional>

class AppSettings;
class MissionSettingsItem;
class PlanViewSettings;
class QmlObjectListModel;
class Vehicle;

// The flight state and statistics of a mission, accumulated item by item. Each item is also
// handed the state in force before it executes.
struct MissionFlightStatus_t {
    double maxTelemetry = 0.0;
    double totalDistance = 0.0;
    double plannedDistance = 0.0;
    double totalTime = 0.0;
    double hoverDistance = 0.0;
    double hoverTime = 0.0;
    double cruiseDistance = 0.0;
    double cruiseTime = 0.0;
    int batteryCapacityMah = 0; // 0: no battery estimate
    double hoverCurrent = 0.0;
    double cruiseCurrent = 0.0;
    double usableAmpMinutes = 0.0;
    double hoverAmpMinutes = 0.0;
    double cruiseAmpMinutes = 0.0;
    int batteryChangePoint = -1; // -1: not supported, 0: not needed
    int batteriesRequired = -1;  // -1: not supported
    double vehicleYaw = qQNaN();
    double gimbalYaw = qQNaN();
    double gimbalPitch = qQNaN();
    ZVRMAVLink::VehicleClass_t vtolMode = ZVRMAVLink::VehicleClassFixedWing;
    double cruiseSpeed = 0.0;
    double hoverSpeed = 0.0;
    double currentSpeed = 0.0;
};

// Distances, times, battery estimate and altitude range of a mission, and the per-item leg
// values the plan view shows. Plain and main-thread only: the owner reads the results after
// each call.
class MissionFlightStatusCalculator
{
public:
    // Fills capacity (mAh), hover and cruise current (A); the firmware plugin by default.
    using BatteryDataSource = std::function<void(Vehicle *vehicle, int &mAh, double &hoverAmps, double &cruiseAmps)>;

    void reset(Vehicle *controllerVehicle, Vehicle *managerVehicle, bool vtolTakeoff);
    void recalc(QmlObjectListModel *visualItems, MissionSettingsItem *settingsItem, Vehicle *controllerVehicle,
                Vehicle *managerVehicle, AppSettings *appSettings, PlanViewSettings *planViewSettings,
                bool vtolTakeoff);

    // Tests stand in for a firmware that reports battery data.
    void setBatteryDataSource(BatteryDataSource source) { _batteryDataSource = std::move(source); }

    static bool isMultiRotorType(int mavType);
    static bool isVTOLType(int mavType);

    MissionFlightStatus_t status;
    double minAMSLAltitude = qQNaN();
    double maxAMSLAltitude = qQNaN();

private:
    bool _hoverMode(Vehicle *controllerVehicle) const;
    void _addTimeDistance(Vehicle *controllerVehicle, double hoverTime, double cruiseTime, double extraTime,
                          double distance, int sequenceNumber);
    void _addExtraTime(Vehicle *controllerVehicle, double extraTime);
    void _updateBatteries(int sequenceNumber);
    void _takeAltitude(double altitude);

    BatteryDataSource _batteryDataSource;
};
