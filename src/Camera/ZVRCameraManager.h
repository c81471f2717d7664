#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

class MavlinkCameraControlInterface;
class QmlObjectListModel;
class Vehicle;

// Finds and dispatches to a vehicle's cameras, and says which one the views show.
// Discovery arrives with the camera subsystem; until then cameras come only through
// addCamera.
class ZVRCameraManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("MavlinkCameraControlInterface.h")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(QmlObjectListModel *cameras READ cameras NOTIFY camerasChanged)
    Q_PROPERTY(QStringList cameraLabels READ cameraLabels NOTIFY cameraLabelsChanged)
    Q_PROPERTY(MavlinkCameraControlInterface *currentCameraInstance READ currentCameraInstance NOTIFY currentCameraChanged)
    Q_PROPERTY(int currentCamera READ currentCamera WRITE setCurrentCamera NOTIFY currentCameraChanged)

public:
    explicit ZVRCameraManager(Vehicle *vehicle, QObject *parent = nullptr);
    ~ZVRCameraManager() override;

    Vehicle *vehicle() const { return _vehicle; }
    // The built-in catalogue of known cameras, one CameraMetaData* per entry, read once
    // for the whole process and shared by every manager.
    QVariantList cameraList() const;

    QmlObjectListModel *cameras() const { return _cameras; }
    QStringList cameraLabels() const { return _cameraLabels; }
    int currentCamera() const { return _currentCamera; }
    // Out-of-range and negative indices are ignored.
    void setCurrentCamera(int index);
    // Null while there is no camera.
    MavlinkCameraControlInterface *currentCameraInstance() const;

    // Takes ownership; the camera goes to the end of the list.
    void addCamera(MavlinkCameraControlInterface *camera);

signals:
    void camerasChanged();
    void cameraLabelsChanged();
    void currentCameraChanged();
    void streamChanged();

private:
    Vehicle *_vehicle = nullptr;
    QmlObjectListModel *_cameras = nullptr;
    QStringList _cameraLabels;
    int _currentCamera = 0;

    static QVariantList _cameraList;
};
