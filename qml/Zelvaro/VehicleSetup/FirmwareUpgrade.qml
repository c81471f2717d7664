import QtQuick

import ZVR
import Zelvaro.Controls

// Flashing firmware to a connected board; the flasher is not part of this version yet.
Item {
    property var vehicleComponent: null

    ZVRLabel {
        objectName: "firmwareUpgradeUnavailable"
        anchors.centerIn: parent
        text: qsTr("Firmware upgrade is not available in this version.")
    }
}
