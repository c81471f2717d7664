#pragma once

#include <QtCore/QObject>
#include <QtCore/QVariantList>

class Vehicle;

// Finds and dispatches to a vehicle's cameras. Discovery arrives with the camera
// subsystem; until then a vehicle has no cameras.
class ZVRCameraManager : public QObject
{
    Q_OBJECT

public:
    explicit ZVRCameraManager(Vehicle *vehicle, QObject *parent = nullptr);
    ~ZVRCameraManager() override;

    Vehicle *vehicle() const { return _vehicle; }
    // The built-in catalogue of known cameras, one CameraMetaData* per entry, read once
    // for the whole process and shared by every manager.
    QVariantList cameraList() const;

private:
    Vehicle *_vehicle = nullptr;

    static QVariantList _cameraList;
};
