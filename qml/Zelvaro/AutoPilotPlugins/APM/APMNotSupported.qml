import QtQuick

import ZVR
import Zelvaro.Controls

// The page of a setup component that this vehicle type does not offer.
Item {
    property var vehicleComponent: null

    ZVRLabel {
        objectName: "notSupportedLabel"
        anchors.centerIn: parent
        text: qsTr("Not supported")
    }
}
