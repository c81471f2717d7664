#pragma once

#include <QtPositioning/QGeoCoordinate>

#include <functional>

// What plan transfer asks of its vehicle beyond VehicleServiceHost. The firmware plugin and
// the home position belong to the vehicle core above, which installs how to answer these for
// a vehicle (PlanManager::setHooksProvider) before it makes a manager. One left empty answers
// false or does nothing.
struct PlanTransferHooks
{
    // The firmware keeps the home position as item 0 of the mission.
    std::function<bool()> homeIsMissionItemZero;
    // ArduPilot's item 0, read back outside a transfer: the vehicle's home position.
    std::function<void(const QGeoCoordinate &home)> setHomePosition;
    // The vehicle flies its mission now: its flight mode is the firmware's mission mode.
    std::function<bool()> flyingMission;
};
