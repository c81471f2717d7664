import QtQuick

import Zelvaro
import Zelvaro.Controls

// The flight mode as a combo box.
ZVRComboBox {
    id: _root
    property bool showIndicator: true
    property var activeVehicle: Zelvaro.multiVehicleManager ? (Zelvaro.multiVehicleManager.activeVehicle ?? null) : null

    alternateText: activeVehicle ? (activeVehicle.flightMode ?? "") : ""
    model: activeVehicle ? (activeVehicle.flightModes ?? []) : []
    font.pointSize: ScreenTools.mediumFontPointSize
    sizeToContents: true
    currentIndex: -1

    onActivated: (index) => {
        if (activeVehicle) {
            activeVehicle.flightMode = textAt(index)
        }
        currentIndex = -1
    }
}
