import QtQuick

import ZVR
import Zelvaro
import Zelvaro.Controls

// The last image the vehicle's optical flow sensor sent.
Item {
    id: _root

    property var vehicleComponent: null

    readonly property var _activeVehicle: Zelvaro.multiVehicleManager ? Zelvaro.multiVehicleManager.activeVehicle : null

    Image {
        objectName: "opticalFlowImage"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height)
        height: width
        fillMode: Image.PreserveAspectFit
        cache: false
        source: _root._activeVehicle && _root._activeVehicle.flowImageIndex > 0
                ? "image://ZVRImages/" + _root._activeVehicle.id + "/" + _root._activeVehicle.flowImageIndex : ""
    }
}
