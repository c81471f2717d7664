#pragma once

#include <QtCore/QObject>

#include <mavlink.h>

class Vehicle;

// One MAVLink camera of a vehicle, made from its CAMERA_INFORMATION.
class VehicleCameraControl : public QObject
{
    Q_OBJECT

public:
    VehicleCameraControl(const mavlink_camera_information_t *info, Vehicle *vehicle, int compID, QObject *parent = nullptr);
    ~VehicleCameraControl() override;

    Vehicle *vehicle() const { return _vehicle; }
    int compID() const { return _compID; }
    // A copy: the caller's message may be gone once the control exists.
    const mavlink_camera_information_t &info() const { return _info; }

private:
    Vehicle *_vehicle = nullptr;
    int _compID = 0;
    mavlink_camera_information_t _info{};
};
