import QtQuick

import Zelvaro
import Zelvaro.Controls

// Arming as a combo box; the guided actions confirm and carry out the request.
ZVRComboBox {
    id: _root
    property bool showIndicator: true
    property var mainWindow
    property var activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null

    alternateText: activeVehicle && activeVehicle.armed ? qsTr("Armed") : qsTr("Disarmed")
    model: [qsTr("Arm"), qsTr("Disarm")]
    currentIndex: -1

    onActivated: (index) => {
        if (mainWindow) {
            if (index === 0) {
                mainWindow.armVehicleRequest()
            } else {
                mainWindow.disarmVehicleRequest()
            }
        }
        currentIndex = -1
    }
}
