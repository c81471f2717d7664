#pragma once

#include <QtCore/QString>

#include <functional>

class AutoPilotPlugin;
class QObject;
class Vehicle;

// A vehicle's services that live in components above the vehicle core, and what the core
// asks of those components. The application fills one at start and hands it to the
// multi-vehicle manager, which gives it to every vehicle it makes and to plan editing's
// vehicles. A vehicle makes its services from it in its constructor, in the order below, and
// they go with it as its children. One left empty: the vehicle has no such service or does
// nothing.
struct VehicleServices
{
    // 1. The gimbal controller: before the cameras, which may ask for the gimbals.
    std::function<QObject *(Vehicle *vehicle)> gimbalController;
    // 2. The camera manager, which the firmware plugin may replace (createCameraManager).
    std::function<QObject *(Vehicle *vehicle)> cameraManager;
    // 3. The setup plugin of a link vehicle whose firmware plugin has none of its own.
    std::function<AutoPilotPlugin *(Vehicle *vehicle)> genericSetupPlugin;

    // Loads a plan file and uploads it to the vehicle (Vehicle::sendPlan).
    std::function<void(Vehicle *vehicle, const QString &planFile)> sendPlan;
    // Stops the video shown (on disarm, when the video settings ask for it).
    std::function<void()> stopVideo;
};
