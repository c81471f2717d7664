#include "VehicleServiceFactories.h"

namespace {
// Set on the main thread before the first vehicle and read only by vehicles made there.
VehicleServiceFactories::Factory s_cameraManagerFactory;
VehicleServiceFactories::Factory s_gimbalControllerFactory;

QObject *createWithFactory(const VehicleServiceFactories::Factory &factory, Vehicle *vehicle)
{
    return factory ? factory(vehicle) : nullptr;
}
}

void VehicleServiceFactories::setCameraManagerFactory(Factory factory)
{
    s_cameraManagerFactory = std::move(factory);
}

void VehicleServiceFactories::setGimbalControllerFactory(Factory factory)
{
    s_gimbalControllerFactory = std::move(factory);
}

QObject *VehicleServiceFactories::createCameraManager(Vehicle *vehicle)
{
    return createWithFactory(s_cameraManagerFactory, vehicle);
}

QObject *VehicleServiceFactories::createGimbalController(Vehicle *vehicle)
{
    return createWithFactory(s_gimbalControllerFactory, vehicle);
}
