import QtQuick

import Zelvaro

// The camera capture panel of the active vehicle's current camera; hidden while the vehicle
// has no camera.
Item {
    id: _root
    width: childrenRect.width
    height: childrenRect.height

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null
    readonly property var _cameraManager: _activeVehicle && _activeVehicle.cameraManager ? _activeVehicle.cameraManager : null
    readonly property var _camera: _cameraManager ? _cameraManager.currentCameraInstance : null

    visible: !!_camera
}
