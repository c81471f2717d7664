#pragma once

#include <QtCore/QObject>

#include <functional>

class Vehicle;

// How a vehicle makes the services that live in components above it (the camera manager,
// the gimbal controller): each component registers its factory once at start-up, on the main
// thread before the first vehicle, so the vehicle includes none of their headers. Without a
// registration the vehicle has no such service. Users reach the service's own type through
// the component (ZVRCameraManager::of, GimbalController::of), which checks it.
class VehicleServiceFactories
{
public:
    // Makes the service of one vehicle; the vehicle takes the result as a child.
    using Factory = std::function<QObject *(Vehicle *vehicle)>;

    static void setCameraManagerFactory(Factory factory);
    static void setGimbalControllerFactory(Factory factory);

    // Null when no factory is registered.
    static QObject *createCameraManager(Vehicle *vehicle);
    static QObject *createGimbalController(Vehicle *vehicle);
};
