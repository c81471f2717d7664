import QtQuick

import ZVR
import Zelvaro.Controls

// The vehicle's onboard files; the file browser is not part of this version yet.
Item {
    property var vehicleComponent: null

    ZVRLabel {
        objectName: "onboardFilesUnavailable"
        anchors.centerIn: parent
        text: qsTr("Onboard file browsing is not available in this version.")
    }
}
